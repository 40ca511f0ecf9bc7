#pragma once
// libgcrypt must be initialised once per process before any of its functions is used.

namespace lanewise {

// Initialises libgcrypt on first call (version check, no secure memory, initialisation
// finished); later calls only report the outcome. False when the library is older than the
// one the program was built against.
bool cryptoLibraryReady();

}  // namespace lanewise
