#pragma once
// What the fuzz targets share: a data folder of their own, a failure that stops the run with
// its reason, the XML checks of the writers' output, and stores generated from the input.

#include "model/Store.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace lanewise::fuzz {

// Points the data and settings folders at a temporary folder (once per process), so no run
// touches a real home folder.
void useOwnFolders();

// Stops the run: libFuzzer keeps the input that got here.
[[noreturn]] void fail(const char* what, const QByteArray& detail = {});

// Whether the text is well-formed XML (one root, every tag closed, every entity known).
bool wellFormed(const QByteArray& document);

// Figures a watch can record, taken from the input: what the import, the downloads, the edit
// tables and the new-session window let into the store.
Store generatedStore(FuzzedDataProvider& input);

// Any figure the master log file can hold: every number a field reads (finite, often at the
// ends of its type's range), any duration text, sets in any slot, many of them. The charts
// and reports draw whatever the store holds.
Store extremeStore(FuzzedDataProvider& input);

// A finite double from the input, often one at the ends of the range or near 0.
double extremeDouble(FuzzedDataProvider& input);
// An Int32 from the input, often one at the ends of the range or near 0.
std::int32_t extremeInt(FuzzedDataProvider& input);
// Any 8 bytes as a double: NaN, infinities and denormals included.
double anyDouble(FuzzedDataProvider& input);

}  // namespace lanewise::fuzz
