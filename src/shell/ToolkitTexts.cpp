/*
 * Swaps the one translator that supplies Qt's own texts, and takes it out again at destruction.
 */
#include "shell/ToolkitTexts.h"

#include "platform/DebugLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lanewise {

ToolkitTexts::ToolkitTexts() = default;

ToolkitTexts::~ToolkitTexts() {
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

bool ToolkitTexts::use(const QString& code) {
    if (translator_ && code == code_) {
        return true;
    }
    // The old translator goes before the new one is looked for, so a failed load leaves none
    // installed and an empty code.
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
        code_.clear();
    }
    auto next = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (code.isEmpty() || !next->load(QStringLiteral("qtbase_") + code, folder)) {
        qCDebug(lcLanewise) << "no translation of Qt's texts for" << code << "in" << folder;
        return false;
    }
    // Qt keeps only the pointer, so the object must live on in translator_.
    QCoreApplication::installTranslator(next.get());
    translator_ = std::move(next);
    code_ = code;
    return true;
}

}  // namespace lanewise
