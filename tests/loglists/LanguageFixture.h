#pragma once
// The generated master language file of the build, loaded by the program's own loader and
// made the running program's table, so that the rows carry the texts the program shows.

#include "app/LanguageTable.h"

namespace lanewise::fixtures {

// The table of one language (0 = English) of the build's master file; empty when the file
// cannot be read.
LanguageTree loadBuildLanguageTree(int language = 0);

// Makes the table the running program's for the life of the object.
class ActiveLanguage {
public:
    explicit ActiveLanguage(LanguageTree tree);
    ~ActiveLanguage();
    ActiveLanguage(const ActiveLanguage&) = delete;
    ActiveLanguage& operator=(const ActiveLanguage&) = delete;

    LanguageTree& tree() { return tree_; }

private:
    LanguageTree tree_;
    const LanguageTree* previous_;
};

}  // namespace lanewise::fixtures
