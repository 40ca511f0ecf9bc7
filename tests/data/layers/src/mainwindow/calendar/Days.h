#include "mainwindow/logview/Rows.h"
