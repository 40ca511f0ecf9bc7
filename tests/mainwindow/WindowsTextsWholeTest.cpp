// Every window the program opens, in each of the four languages at its design size: each
// caption, label, group title, tab, button, check box, radio button, combo item and table
// heading shows whole, inside the window, clear of the others. Each page of a window's tab
// panels is looked at in turn, and every look is saved as a screenshot.
#include "support/AppFixture.h"
#include "support/TextsWhole.h"

#include "app/KeptAtStart.h"
#include "app/TextIds.h"
#include "diagnostics/Diagnostics.h"
#include "export/ExportProgressWindow.h"
#include "export/LapcloudExportWindow.h"
#include "export/online/LapcloudSettingsWindow.h"
#include "firmware/ProgressWindow.h"
#include "mainwindow/Window1.h"
#include "newsession/NewSession.h"
#include "platform/Files.h"
#include "platform/widgets/TabPanel.h"
#include "settings/HelpWindows.h"
#include "settings/SetUpWindow.h"
#include "settings/club/ClubHelpWindows.h"
#include "settings/club/ClubWindow.h"
#include "watch/WatchWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTime>
#include <functional>
#include <ostream>
#include <string>

namespace lanewise::testing {
namespace {

enum class Tongue { English, Deutsch, Francais, Espanol };

struct Tongues {
    Tongue tongue;
    const char* column;  // as the language file stores it
    const char* code;
};

constexpr Tongues kTongues[] = {{Tongue::English, "7", "en"},
                                {Tongue::Deutsch, "8", "de"},
                                {Tongue::Francais, "9", "fr"},
                                {Tongue::Espanol, "10", "es"}};

// How a window comes up from the main window, as a user brings it up.
struct Opening {
    const char* name;
    std::function<QWidget*(Window1&)> open;
};

// Lets the window's events run, as the fixture's flush does.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <class T>
QWidget* shown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qobject_cast<T*>(w)) {
            return w;
        }
    }
    return nullptr;
}

template <class T>
QWidget* command(Window1& w, const char* name) {
    w.runCommand(QString::fromLatin1(name));
    settle();
    return shown<T>();
}

// A progress window as an export shows it, at its widest figure.
template <class T>
QWidget* progress() {
    T* window = T::instance().show();
    window->showProgress(100);
    return window;
}

// The message a start shows of the files kept aside by saves cut short, at its longest: as many
// named one by one as it names, the rest counted.
QWidget* keptAtStartMessage(Window1& w, const KeptAtStartTexts& texts, const QString& file) {
    QStringList kept;
    for (int n = 1; n <= kKeptNamed + 2; ++n) {
        kept << keptAsideName(dataFile(file), QDateTime(QDate(2024, 12, 30), QTime(23, 59, 58)), n);
    }
    auto* box = new QMessageBox(&w);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(keptAtStartText(kept, texts));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

const Opening kOpenings[] = {
    {"MasterLogKeptAtStart",
     [](Window1& w) {
         return keptAtStartMessage(w,
                                   {texts::MasterLogKeptAtStart, texts::MasterLogManyKeptAtStart,
                                    texts::MasterLogMoreKeptAtStart},
                                   QStringLiteral("MasterLog-Swimmer.csv"));
     }},
    {"UserFileKeptAtStart",
     [](Window1& w) {
         return keptAtStartMessage(w,
                                   {texts::UserFileKeptAtStart, texts::UserFileManyKeptAtStart,
                                    texts::UserFileMoreKeptAtStart},
                                   QStringLiteral("Users1-Swimmer.csv"));
     }},
    {"SetUpWindow", [](Window1& w) { return command<settings::SetUpWindow>(w, "SetUp"); }},
    {"LapcloudSettingsWindow",
     [](Window1& w) -> QWidget* {
         command<settings::SetUpWindow>(w, "SetUp");
         settings::SetUpWindow* setUp = w.setUpWindow();
         if (!setUp) {
             return nullptr;
         }
         setUp->control<QPushButton>(QStringLiteral("LapcloudSettings"))->click();
         settle();
         return w.accountWindow();
     }},
    {"HRzonesExplanationWin",
     [](Window1& w) -> QWidget* {
         command<settings::SetUpWindow>(w, "SetUp");
         settings::SetUpWindow* setUp = w.setUpWindow();
         if (!setUp) {
             return nullptr;
         }
         // The zones from a test swim: the calculate button opens the help window.
         setUp->control<QRadioButton>(QStringLiteral("ZonestestButton"))->setChecked(true);
         setUp->control<QPushButton>(QStringLiteral("ZoneCalculator"))->click();
         settle();
         return w.zonesExplanationWindow();
     }},
    {"WatchWindow", [](Window1& w) { return command<watch::WatchWindow>(w, "WatchSetUp"); }},
    {"ClubWindow", [](Window1& w) { return command<settings::club::ClubWindow>(w, "ClubSetup"); }},
    {"ClubHelpWin",
     [](Window1& w) { return command<settings::club::ClubHelpWin>(w, "ClubsWhatisclubmode"); }},
    {"Window4", [](Window1& w) { return command<settings::Window4>(w, "HelpQuickStart"); }},
    {"InfoWindow", [](Window1& w) { return command<settings::InfoWindow>(w, "Info"); }},
    {"Diagnostics", [](Window1& w) { return command<Diagnostics>(w, "HelpHRpodDiagnostics"); }},
    {"NewSession", [](Window1& w) { return command<newsession::NewSession>(w, "NewSess"); }},
    {"TCXexportWindow", [](Window1&) { return progress<TCXexportWindow>(); }},
    {"LapcloudExportWindow", [](Window1&) { return progress<LapcloudExportWindow>(); }},
    {"LapcloudExportWindow1", [](Window1&) { return progress<LapcloudExportWindow1>(); }},
    {"ProgressWindow",
     [](Window1&) -> QWidget* {
         firmware::ProgressWindow* window = firmware::ProgressWindow::instance().show();
         window->Event_Open();
         return window;
     }},
};

struct Case {
    const Opening* opening;
    const Tongues* tongue;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.opening->name << " in " << c.tongue->code;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Opening& opening : kOpenings) {
        for (const Tongues& tongue : kTongues) {
            cases.push_back({&opening, &tongue});
        }
    }
    return cases;
}

class WindowsTextsWhole : public AppFixture, public ::testing::WithParamInterface<Case> {
protected:
    Window1* openInLanguage() {
        storeLanguage(GetParam().tongue->column);
        app().Event_Open();
        flush();
        forgetMessages();
        return app().mainWindow();
    }

    // Looks at the window as it is, then at each further page of each of its tab panels.
    void lookAtEveryPage(QWidget* window) {
        const QString name = QStringLiteral("%1-%2").arg(QLatin1String(GetParam().opening->name),
                                                         QLatin1String(GetParam().tongue->code));
        look(window, name);
        int panelNumber = 0;
        for (TabPanel* panel : window->findChildren<TabPanel*>()) {
            ++panelNumber;
            if (!panel->isVisibleTo(window)) {
                continue;
            }
            const int first = panel->value();
            for (int page = 0; page < panel->tabCount(); ++page) {
                if (page == first) {
                    continue;
                }
                panel->setValue(page);
                flush();
                look(window,
                     QStringLiteral("%1-tabs%2-page%3").arg(name).arg(panelNumber).arg(page));
            }
            panel->setValue(first);
            flush();
        }
    }

    void look(QWidget* window, const QString& name) {
        flush();
        saveScreenshot(window, QStringLiteral("texts-") + name);
        expectTextsWhole(window, name);
    }
};

TEST_P(WindowsTextsWhole, ShowsEveryTextWhole) {
    Window1* w = openInLanguage();
    ASSERT_NE(w, nullptr);
    QWidget* window = GetParam().opening->open(*w);
    ASSERT_NE(window, nullptr) << GetParam().opening->name << " did not open";
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    lookAtEveryPage(window);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowsTextsWhole, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.opening->name) + "_" +
                                    info.param.tongue->code;
                         });

}  // namespace
}  // namespace lanewise::testing
