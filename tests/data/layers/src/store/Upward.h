#include "shell/Top.h"
