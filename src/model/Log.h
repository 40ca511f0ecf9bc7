#pragma once

#include "model/Set.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace lanewise {

// The stored sets of a log from slot 1 on, each with its number; empty slots are passed over.
// for (auto [n, set] : log.storedSets()) gives n and a set pointer that is never null.
template <typename SetT, typename Slots>
class StoredSets {
public:
    class iterator {
    public:
        iterator(Slots* table, std::size_t n) : slots_(table), n_(n) { skipEmpty(); }
        std::pair<int, SetT*> operator*() const { return {static_cast<int>(n_), &*(*slots_)[n_]}; }
        iterator& operator++() {
            ++n_;
            skipEmpty();
            return *this;
        }
        bool operator==(const iterator& other) const { return n_ == other.n_; }

    private:
        void skipEmpty() {
            while (n_ < slots_->size() && !(*slots_)[n_]) {
                ++n_;
            }
        }
        Slots* slots_;
        std::size_t n_;
    };
    explicit StoredSets(Slots& table) : slots_(&table) {}
    iterator begin() const { return iterator(slots_, 1); }
    iterator end() const { return iterator(slots_, std::max<std::size_t>(slots_->size(), 1)); }

private:
    Slots* slots_;
};

// One session. Its date is its place in the store, not a field.
struct Log {
    std::int32_t Calories = 0;
    QString LogTime;
    QString LogType;  // "Swim", "SwimHR", "Chrono", "HRChrono"
    durations::TotalDuration TotalDuration;
    std::int32_t TotalLengths = 0;
    std::int32_t User = 0;
    std::int32_t Version = 0;
    // Sets by number: slot 0 stays empty, sets are in slots 1..n; any slot may be absent.
    std::vector<std::optional<lanewise::Set>> setno;
    QString Edited;  // "New", "Edited", "Deleted"
    double mPool = 0.0;
    QString OriginalDuration;

    // Set n, or nullptr when n is outside the array or the slot is empty.
    lanewise::Set* set(int n);
    const lanewise::Set* set(int n) const;
    // The last valid set index (-1 when setno is empty), as the array's upper bound.
    int setUpperBound() const { return static_cast<int>(setno.size()) - 1; }
    // Appends a set after the last slot (slot 0 is kept empty) and returns it.
    lanewise::Set& addSet(lanewise::Set set = {});
    // Puts a set into slot n, growing the array with empty slots.
    lanewise::Set& putSet(int n, lanewise::Set set);
    using Slots = std::vector<std::optional<lanewise::Set>>;
    StoredSets<const lanewise::Set, const Slots> storedSets() const {
        return StoredSets<const lanewise::Set, const Slots>(setno);
    }
    StoredSets<lanewise::Set, Slots> storedSets() {
        return StoredSets<lanewise::Set, Slots>(setno);
    }
    // Whether any slot from 1 on holds a set.
    bool hasSets() const;
    // Whether set 1 exists and carries heart-rate samples.
    bool firstSetHasHeartRate() const;
    bool isDeleted() const;
    // Gives every lap its set's average strokes (AvgStrokes), which the laps' stroke rate and
    // efficiency are worked out from. Done wherever a log is built or read, so that what is
    // shown, sent and exported does not depend on which of them came first.
    void settleLapAvgStrokes();

    double Pool(bool metric) const;
    void setPool(double value, bool metric);
    double TotalDistance(bool metric) const;
    std::int32_t TotalDurationSecs() const;
    void setTotalDurationSecs(std::int32_t seconds);
    double CalK() const;

    bool operator==(const Log&) const = default;
};

// Visits each stored set of a log from slot 1 on; empty slots are passed over.
template <typename Visit>
void forEachSet(const Log& log, Visit visit) {
    for (auto [n, set] : log.storedSets()) {
        visit(*set);
    }
}

}  // namespace lanewise
