#include "calendar/Days.h"
