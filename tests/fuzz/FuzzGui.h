#pragma once
// What the fuzz targets of the drawing code share: an offscreen application, which fonts and
// pictures need, and the program's language table in each of its four languages.

namespace lanewise::fuzz {

// Starts the application once, offscreen, with the data folders of its own; for
// LLVMFuzzerInitialize.
void startGui(int* argc, char*** argv);

// Makes one of the four languages' tables the active one (English, German, French,
// Spanish for 0 to 3; any other number counts from 0 again).
void useLanguage(unsigned language);

}  // namespace lanewise::fuzz
