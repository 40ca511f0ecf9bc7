#pragma once
// The loaded language table: windows, their controls, the controls' handlers and each
// handler's texts in the chosen language, addressed by position only.

#include "app/TextId.h"

#include <QString>
#include <vector>

namespace lanewise {

struct EventHandlers {
    QString Name;
    std::vector<QString> Strings;
    // Paths of the picture files named by texts holding "}"; empty where a row names none
    // or its file is missing. The windows load the pictures themselves.
    std::vector<QString> Pictures;
};

struct ControlName {
    std::vector<EventHandlers> EventHandler;
    QString Name;
};

struct WindowName {
    std::vector<lanewise::ControlName> ControlName;
    QString Name;
};

using LanguageTree = std::vector<WindowName>;

// The text at a position. A position outside the table gives a visible placeholder,
// "[w.c.e.k]", and is logged once, so a missing text shows on screen instead of an empty
// caption.
QString languageText(const LanguageTree& table, TextId id);
QString missingTextPlaceholder(TextId id);
// Whether the table holds a text at the position.
bool hasLanguageText(const LanguageTree& table, TextId id);
// The picture path at a position; "" when there is none.
QString languagePicture(const LanguageTree& table, TextId id);

// The table of the running program, set by the application after every load. Lookups made
// before the first load give "" (no window that shows texts is open then).
void setActiveLanguageTree(const LanguageTree* table);
const LanguageTree* activeLanguageTree();
QString languageText(TextId id);
QString languagePicture(TextId id);

}  // namespace lanewise
