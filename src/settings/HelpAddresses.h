#pragma once
// The maker's web pages that the help windows open. Their addresses are settings on one
// maker's address, kept in the program's configuration file; until it is set, the default
// lies under a reserved domain that is never contacted.

#include <QString>
#include <QUrl>

namespace lanewise::settings {

inline constexpr const char* kMakerAddressName = "MakerAddress";
inline constexpr const char* kDefaultMakerAddress = "https://lanewise.example";

enum class HelpPage { Downloads, Contact, BatteryReplacement };

// The maker's address as configured, without a trailing "/".
QString makerAddress();
// A page's address: the maker's address followed by the page's path.
QString helpPageText(HelpPage page);
QUrl helpPageUrl(HelpPage page);

}  // namespace lanewise::settings
