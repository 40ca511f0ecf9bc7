#pragma once
// The walk of the exports that go through the whole store for the online service: years
// from 1990, days of the year, then each day's logs in their order, taking the current
// user's logs that pass the export's gates. The walk reads the store afresh at every step,
// since an upload's wait lets other handlers change it.

#include "model/Store.h"

#include <functional>

namespace lanewise::exports {

inline constexpr int kFirstOnlineYear = 1990;

enum class WalkGates {
    CurrentUser,            // the current user's logs that are not deleted
    CurrentUserNoHrChrono,  // the same without heart-rate stopwatch logs
};

bool passesGates(const Log& log, int userNumber, WalkGates gates);

// The number of logs the walk takes.
int countWalkedLogs(const Store& store, int userNumber, WalkGates gates);

// Gives each log the walk takes to visit, in store order, until visit returns false.
// Returns false when visit stopped the walk.
bool walkLogs(const Store& store, int userNumber, WalkGates gates,
              const std::function<bool(const LogPlace&)>& visit);

}  // namespace lanewise::exports
