#pragma once
// The updater's plain rules: comparing versions, the host of an address, the program's name
// from its executable and the expected length read from the feed.

#include <QString>
#include <cstdint>

namespace lanewise::updater {

// True when the second version is newer than the first. Every run of digits is one number;
// other characters only end runs; the shorter list counts as padded with zeros, and equal
// lists make the one with more numbers the newer. Runs too long for 32 bits compare by their
// full value.
bool VersionIsNewer(const QString& first, const QString& second);

// The part between the first "//" and the next "/" (port and user part kept); "" without "//".
QString findDomainName(const QString& address);

// The executable's file name less the first ".exe", ".app" and ".debug", case ignored.
QString appNameFromExecutable(const QString& fileName);

// The leading decimal number of the text (0 when there is none), held to the 32-bit range.
std::int32_t lengthFromText(const QString& text);

}  // namespace lanewise::updater
