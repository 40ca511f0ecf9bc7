#pragma once
// What the fuzz targets of the drawing code share: an offscreen application, which fonts and
// pictures need, the program's language table in each of its four languages, and the entry
// points that start the one and pick the other.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace lanewise::fuzz {

// Starts the application once, offscreen, with the data folders of its own; for
// LLVMFuzzerInitialize.
void startGui(int* argc, char*** argv);

// Makes one of the four languages' tables the active one (English, German, French,
// Spanish for 0 to 3; any other number counts from 0 again).
void useLanguage(unsigned language);

}  // namespace lanewise::fuzz

// A drawing target's entry points: the application started once, and each input's first
// byte picking the language before `draw` (a function of a FuzzedDataProvider&) reads the
// rest.
#define LANEWISE_DRAWING_FUZZ_TARGET(draw)                                              \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {                      \
        ::lanewise::fuzz::startGui(argc, argv);                                         \
        return 0;                                                                       \
    }                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        FuzzedDataProvider input(data, size);                                           \
        ::lanewise::fuzz::useLanguage(input.ConsumeIntegral<std::uint8_t>());           \
        draw(input);                                                                    \
        return 0;                                                                       \
    }
