#include "mainwindow/calendar/Days.h"
