#pragma once
// The language table of the build, read from the generated master file, for tests that need
// the texts of one language in the running program.

#include "app/LanguageTable.h"

namespace lanewise::testing {

enum class Language { English = 0, Deutsch = 1, Francais = 2, Espanol = 3 };

LanguageTree buildLanguageTree(Language language);

// Makes a language the running program's table for the life of the object.
class ActiveLanguage {
public:
    explicit ActiveLanguage(Language language);
    ~ActiveLanguage();
    const LanguageTree& tree() const { return tree_; }

private:
    LanguageTree tree_;
};

}  // namespace lanewise::testing
