#pragma once
// The language table of the build, read from the generated master language file by the
// program's own loader, for tests that need the texts the running program shows.

#include "app/LanguageTable.h"

namespace lanewise::testing {

enum class Language { English = 0, Deutsch = 1, Francais = 2, Espanol = 3 };

// The table of one language; empty when the build's file cannot be read.
LanguageTree builtLanguageTree(Language language = Language::English);

// Makes a table the running program's for the life of the object, then puts back the one
// that was active before.
class ActiveLanguage {
public:
    explicit ActiveLanguage(Language language = Language::English);
    explicit ActiveLanguage(LanguageTree tree);
    ~ActiveLanguage();
    ActiveLanguage(const ActiveLanguage&) = delete;
    ActiveLanguage& operator=(const ActiveLanguage&) = delete;

    const LanguageTree& tree() const { return tree_; }
    bool loaded() const { return !tree_.empty(); }

private:
    LanguageTree tree_;
    const LanguageTree* previous_;
};

}  // namespace lanewise::testing
