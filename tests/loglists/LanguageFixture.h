#pragma once
// Loads the generated master language file of the build into the running program's table,
// so that the rows carry the texts the program shows.

#include "app/LanguageTable.h"

namespace lanewise::fixtures {

// The table of the given language column (7 = English), read from the build's master file.
// Empty when the file cannot be read.
LanguageTree loadBuildLanguageTree(int column = 7);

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
