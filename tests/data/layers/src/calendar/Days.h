#include "logview/Rows.h"
