#pragma once
// The watch set-up window's core: what it decides, with no widget in sight. The window shows
// and the core decides; this is how the window uses it.
//
// - Form fields: a focus handler or a form reader turns the field's text into a whole number,
//   runs the field's check (checkAge, checkPoolLength, checkWeightkg, checkWeightlbs, checkLCD,
//   checkUserNo) and stores and shows Checked::value. noteCheck(app, c) sets isCorrect and, on
//   a failure, inValidVal; the window sets its error label and flag, errorPanel and the focus,
//   and on the first failure of a Save or SetWatch press shows checkMessage(field, verdict).
// - Vibration: changeLaps(distance, laps, pool, lapsEnabled, distanceEnabled) gives the
//   distance and laps to store and show; noteLaps(app, r) marks the press, and
//   lapsMessage(r.note) is the message to show when it is not empty. changeDistance follows a
//   changed pool length.
// - Weights and contrast: convertUnits(app, index) after a weight is stored; contrastStep to
//   show App.alarmLCD.LCD, contrastWord to store the step read back.
// - The watch: uploadWatch(link, app) and set_Watch(link, app), with the window's buttons
//   disabled while they run. readMessage and writeMessage give the one message to show, if any.
//   NoAnswer (the first word failed) is the outcome after which the window disables LoadWatch
//   and SetWatch. set_Watch's OutOfRange lists every value the form would not let through
//   (RangeFailure: page, field, side); the window shows the first one's page and reads it back,
//   so its checks fail there as on a press. outOfRange(app) gives the same list beforehand.
// - The file: userFileExists, replaceQuestion (asked before an existing file is replaced),
//   saveUserFile and saveMessage; readUserFile and loadMessage.

#include "watch/UserDataFile.h"
#include "watch/WatchChecks.h"
#include "watch/WatchTransfer.h"
#include "watch/WatchWords.h"
