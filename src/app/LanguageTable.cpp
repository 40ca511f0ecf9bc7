/*
 * Looks up texts and picture paths in a language tree by a four-part position. handlerAt checks
 * the first three indexes, and each lookup then checks the last against its own list. The forms
 * without a table use the active tree and give an empty text when none is set.
 */
#include "app/LanguageTable.h"

#include "platform/DebugLog.h"

#include <QSet>
#include <mutex>

namespace lanewise {

namespace {

// Borrowed, not owned: the tree must stay alive and in place until another one or null is set.
const LanguageTree* g_active = nullptr;

const EventHandlers* handlerAt(const LanguageTree& table, TextId id) {
    if (id.w < 0 || id.w >= static_cast<int>(table.size())) {
        return nullptr;
    }
    const auto& controls = table[id.w].ControlName;
    if (id.c < 0 || id.c >= static_cast<int>(controls.size())) {
        return nullptr;
    }
    const auto& handlers = controls[id.c].EventHandler;
    if (id.e < 0 || id.e >= static_cast<int>(handlers.size())) {
        return nullptr;
    }
    return &handlers[id.e];
}

}  // namespace

bool hasLanguageText(const LanguageTree& table, TextId id) {
    const EventHandlers* h = handlerAt(table, id);
    return h && id.k >= 0 && id.k < static_cast<int>(h->Strings.size());
}

QString missingTextPlaceholder(TextId id) {
    return QStringLiteral("[%1.%2.%3.%4]").arg(id.w).arg(id.c).arg(id.e).arg(id.k);
}

QString languageText(const LanguageTree& table, TextId id) {
    if (!hasLanguageText(table, id)) {
        const QString placeholder = missingTextPlaceholder(id);
        // Charts ask for their texts on painting threads too.
        static std::mutex lock;
        // Kept across calls so that a text missing at every repaint is logged once; the lock
        // guards this set.
        static QSet<QString> logged;
        const std::lock_guard held(lock);
        if (!logged.contains(placeholder)) {
            logged.insert(placeholder);
            qCWarning(lcLanewise) << "no language text at" << placeholder;
        }
        return placeholder;
    }
    return handlerAt(table, id)->Strings[id.k];
}

QString languagePicture(const LanguageTree& table, TextId id) {
    const EventHandlers* h = handlerAt(table, id);
    // Pictures ends at the handler's last picture, so it can be shorter than Strings and needs its
    // own bound; a miss gives an empty path without a warning.
    if (!h || id.k < 0 || id.k >= static_cast<int>(h->Pictures.size())) {
        return {};
    }
    return h->Pictures[id.k];
}

void setActiveLanguageTree(const LanguageTree* table) {
    g_active = table;
}

const LanguageTree* activeLanguageTree() {
    return g_active;
}

QString languageText(TextId id) {
    return g_active ? languageText(*g_active, id) : QString();
}

QString languagePicture(TextId id) {
    return g_active ? languagePicture(*g_active, id) : QString();
}

}  // namespace lanewise
