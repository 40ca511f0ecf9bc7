#pragma once
// Qt's own texts — the standard buttons of message boxes and button boxes, the file dialogs,
// Page Setup and Print — in the language in use, from the toolkit's translations that the
// system installs beside it.

#include <QString>
#include <memory>

class QTranslator;

namespace lanewise {

class ToolkitTexts {
public:
    ToolkitTexts();
    ~ToolkitTexts();
    ToolkitTexts(const ToolkitTexts&) = delete;
    ToolkitTexts& operator=(const ToolkitTexts&) = delete;

    // Puts the translation of the language code ("de", "fr"…) in place of the one installed
    // before; false when the system has none for it, and Qt's texts are then its English.
    bool use(const QString& code);
    // The language code in use; empty when none is installed.
    QString code() const { return code_; }

private:
    std::unique_ptr<QTranslator> translator_;
    QString code_;
};

}  // namespace lanewise
