#pragma once
// The user actions driven from outside, on a build of the program run by path and watched
// through the X server (DrivenActions.cpp).

#include "useractions/UserActions.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lanewise::bench::useractions {

// The places found for each size, before the driven actions are registered.
std::map<Size, DrivenPlaces>& drivenPlaces();
// How many times each driven action is timed.
void setDrivenRounds(int rounds);
// The builds driven: `program` (this build's when empty) and an older one when named.
void addDrivenBuilds(const std::string& program, const std::string& oldProgram);
// The same action timed inside, to the screen, on a window of the benchmark's own: its runs
// take turns with the driven programs' rounds, so that both are timed on the machine as it is
// at that moment.
class InsideTurns {
public:
    virtual ~InsideTurns() = default;
    // How many runs the action is timed in all.
    virtual int runs() const = 0;
    // Times the action `count` times more; the wall time of each run that counted, in seconds.
    virtual std::vector<double> take(int count) = 0;
    // Why its figures are not to be trusted, or empty.
    virtual std::string why() const = 0;
};
// The inside turns of an action at a size, null where there are none.
using InsideStart = std::function<std::unique_ptr<InsideTurns>(const std::string&, Size)>;
// Each action's driven row at each size: in each round the inside turns' share of their runs,
// then one driven run on each build. The names of the actions driven, at both sizes.
std::set<std::string> registerDriven(const InsideStart& inside);
// A user's sequence: every action in turn on one window, each after the one before as a user
// goes from one to the next (its own preparation first, untimed), round after round, timed
// inside on a window of the benchmark's own and on each build's program, one step after the
// other, so that no action finds the charts as its own row leaves them.
class InsideSequence {
public:
    virtual ~InsideSequence() = default;
    // Runs the action once more, after the last, timed or not; whether a timed run counted.
    virtual bool run(const std::string& action, bool timed) = 0;
    // Why its figures are not to be trusted, or empty.
    virtual std::string why() const = 0;
};
using SequenceStart = std::function<std::unique_ptr<InsideSequence>(Size)>;
// The name the sequence's figures of an action go by, inside and driven.
inline std::string inSequence(const std::string& action) {
    return "Sequence:" + action;
}
// The sequence's row at each size.
void registerSequence(const SequenceStart& inside);
// The driven figures beside the benchmark's own, and each build's peak resident size.
void printDrivenTable();
// The driven rows that missed their aims, in words.
void printDrivenMisses();
// Ends the driven programs.
void endDriven();

}  // namespace lanewise::bench::useractions
