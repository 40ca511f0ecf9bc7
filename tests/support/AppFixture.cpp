#include "support/AppFixture.h"

#include "app/LanguageFile.h"
#include "mainwindow/Window1.h"
#include "platform/Files.h"
#include "shell/MenuBarView.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace lanewise::testing {

void AppFixture::flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void AppFixture::closeAll() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            w->close();
        }
    }
    flush();
}

void AppFixture::SetUp() {
    closeAll();
    QDir(dataFolder()).removeRecursively();
    qputenv(kLanguageDirVariable, QByteArray(LANEWISE_RESOURCE_BUILD_DIR));
    setActiveLanguageTree(nullptr);
    app().state = AppState{};
    app().pictures = Pictures{};
    app().MenuBar1().removeMenu(QStringLiteral("LanguagesMenu"));
    entrySeam_ = setMessageSeam([this](const MessageRequest& request) {
        messages << request.text;
        return answer;
    });
}

void AppFixture::TearDown() {
    closeAll();
    setMessageSeam(std::move(entrySeam_));
    qunsetenv(kLanguageDirVariable);
}

Window1* AppFixture::openMainWindow() {
    storeLanguage("7");
    app().Event_Open();
    flush();
    return app().mainWindow();
}

void AppFixture::storeLanguage(const QByteArray& bytes) {
    ASSERT_TRUE(ensureDataFolder());
    QFile f(languageChoiceFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray AppFixture::storedLanguage() const {
    return readFileBytes(languageChoiceFile()).value_or("<none>");
}

void AppFixture::loseLanguageFile() {
    qputenv(kLanguageDirVariable, empty_.path().toLocal8Bit());
}

MenuBarView* menuBarOf(Window1* window) {
    return window ? qobject_cast<MenuBarView*>(window->menuBar()) : nullptr;
}

QAction* menuItem(Window1* window, const QString& name) {
    MenuBarView* bar = menuBarOf(window);
    return bar ? bar->action(name) : nullptr;
}

QString menuCaption(Window1* window, const QString& name) {
    if (!menuBarOf(window)) {
        return "<no window>";
    }
    QAction* a = menuItem(window, name);
    return a ? a->text() : "<no item>";
}

}  // namespace lanewise::testing
