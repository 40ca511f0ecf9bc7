#pragma once
// The user actions driven from outside, on a build of the program run by path and watched
// through the X server (DrivenActions.cpp).

#include "useractions/UserActions.h"

#include <functional>
#include <map>
#include <string>

namespace lanewise::bench::useractions {

// The places found for each size, before the driven actions are registered.
std::map<Size, DrivenPlaces>& drivenPlaces();
// How many times each driven action is timed.
void setDrivenRounds(int rounds);
// The builds driven: `program` (this build's when empty) and an older one when named.
void addDrivenBuilds(const std::string& program, const std::string& oldProgram);
// Each action's driven rows at each size, `before` called first with the action's name and the
// size, for the rows that time the same action inside to run just before them.
void registerDriven(const std::function<void(const std::string&, Size)>& before);
// The driven figures beside the benchmark's own, and each build's peak resident size.
void printDrivenTable();
// Ends the driven programs.
void endDriven();

}  // namespace lanewise::bench::useractions
