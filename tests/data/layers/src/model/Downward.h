#include "model/Store.h"
#include "platform/Text.h"
