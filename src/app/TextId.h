#pragma once
// The position of a text in the language table: window, control, handler and string, each
// counted from 0. The positions are generated from the source table under resources/language.

namespace lanewise {

struct TextId {
    int w = 0;
    int c = 0;
    int e = 0;
    int k = 0;
};

struct NamedTextId {
    const char* name;
    TextId id;
};

}  // namespace lanewise
