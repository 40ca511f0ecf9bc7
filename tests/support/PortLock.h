#pragma once
// The lock a serial port's open takes. The serial port keeps one lock file per port name and
// refuses a port whose file a live process holds. A pseudo-terminal's number is given out again
// as soon as its last holder closes it, and a port closing in another process closes its
// terminal a moment before its lock file goes: a fresh pseudo-terminal can meet a lock that is
// not its own.

#include <QString>

namespace lanewise::testing {

// Whether a live process holds the lock of the port at that path. A lock left by a process that
// is gone counts as free, as it does for the port's open (which clears it).
bool portLockHeld(const QString& path);

}  // namespace lanewise::testing
