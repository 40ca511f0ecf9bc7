/*
 * Turns the heart-rate samples of a log's first set into five zone limits. zonesFromTestSwim finds
 * the log, checks its kind and length, averages a fixed window of samples and passes that average
 * to zonesForAverage, which walks a table of bands. The average and the zones are filled in only
 * when the status becomes Ok, so a caller has to look at the status first.
 */
#include "settings/TestSwimZones.h"

#include "model/LogKinds.h"
#include "platform/Text.h"

namespace lanewise::settings {

namespace {

struct Band {
    double below;  // the band holds the averages under this bound (and from the last one up)
    std::array<double, 5> zones;
};

constexpr double kNoBound = 1e300;

// Bounds must stay in ascending order, because the lookup takes the first band whose bound lies
// above the average: 128 is not below 128, so it lands in the 132 row and gives 84 to 148.
constexpr Band kBands[] = {
    {128, {80, 96, 112, 128, 144}},        {132, {84, 100, 116, 132, 148}},
    {136, {88, 104, 120, 136, 152}},       {140.5, {91, 108, 124, 141, 157}},
    {144.5, {94, 111, 128, 145, 162}},     {149, {97, 114, 132, 149, 167}},
    {153, {99, 117, 135, 153, 171}},       {157.5, {102, 121, 139, 158, 176}},
    {161.5, {105, 124, 143, 162, 181}},    {166, {108, 127, 147, 166, 186}},
    {170, {110, 130, 150, 170, 190}},      {174.5, {113, 133, 154, 175, 195}},
    {178.5, {116, 137, 158, 179, 200}},    {183, {119, 140, 162, 183, 205}},
    {187, {121, 143, 165, 187, 209}},      {191.5, {124, 147, 169, 192, 214}},
    {195.5, {127, 151, 174, 196, 219}},    {199.5, {130, 153, 177, 200, 223}},
    {kNoBound, {132, 156, 180, 204, 228}},
};

}  // namespace

std::array<double, 5> zonesForAverage(double average) {
    for (const Band& band : kBands) {
        if (average < band.below) {
            return band.zones;
        }
    }
    return kBands[std::size(kBands) - 1].zones;
}

TestSwimZones zonesFromTestSwim(const Store& yeararray, const QDateTime& drawlogdate, int reallog) {
    TestSwimZones result;
    const Day* day = yeararray.day(drawlogdate.date());
    const Log* log = day ? day->log(reallog) : nullptr;
    if (!log) {
        result.status = TestSwimStatus::NoLog;
        return result;
    }
    result.status = TestSwimStatus::NotTestSwim;
    if (!hasKind(*log, LogKind::HRChrono) && !hasKind(*log, LogKind::SwimHR)) {
        return result;
    }
    // At least 181 samples also means that index 120, the last one averaged, exists.
    const Set* first = log->set(1);
    if (!first || static_cast<int>(first->HeartRate.size()) < kTestSwimSamples) {
        return result;
    }
    double sum = 0.0;
    for (int i = kFirstAveraged; i <= kLastAveraged; ++i) {
        sum += static_cast<double>(first->HeartRate[static_cast<std::size_t>(i)].HR);
    }
    // Both ends are averaged, hence the + 1: samples 101 to 120 are 20 values.
    result.average = sum / (kLastAveraged - kFirstAveraged + 1);
    result.zones = zonesForAverage(result.average);
    result.status = TestSwimStatus::Ok;
    return result;
}

}  // namespace lanewise::settings
