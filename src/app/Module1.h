#pragma once
// Small text helpers shared by the exporters and the import.

#include <QString>

namespace lanewise::Module1 {

// Replaces the character at a 1-based position with a replacement (which may be empty or
// longer than one character). A position outside the text leaves it unchanged and returns
// false, so the caller decides what that means.
bool ch(QString& text, int position, const QString& replacement);

}  // namespace lanewise::Module1
