// The main window's menu commands and the captions of its menu bar.
#include "mainwindow/Window1.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "diagnostics/Diagnostics.h"
#include "firmware/UpdateWatch.h"
#include "mainwindow/Window1Parts.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"

#include <QApplication>

namespace lanewise {

namespace {

// Pairs a menu item's name with a text id rather than a text, so the table can be constexpr while
// the wording is looked up when the captions are set.
struct MenuCaption {
    const char* item;
    TextId text;
};

// The order in which the open event captions the menu bar.
constexpr MenuCaption kMenuCaptions[] = {
    {"FileMenu", texts::MenuFile},
    {"Import", texts::MenuImportData},
    {"Export", texts::MenuExportData},
    {"ExportDataToFile", texts::MenuToFile},
    {"NewSess", texts::MenuNewSession},
    {"FileQuit", texts::MenuQuit},
    {"UploadMenu", texts::MenuUpload},
    {"Upload", texts::MenuUpload},
    {"ReportMenu", texts::MenuReports},
    {"GraphReport", texts::MenuGraphReport},
    {"LogReport", texts::MenuLogReport},
    {"SetUpMenu", texts::MenuSetUp},
    {"SetUp", texts::MenuSetUp},
    {"Clubs", texts::MenuClubs},
    {"ClubSetup", texts::MenuClubSetup},
    {"ClubsWhatisclubmode", texts::MenuWhatIsClubMode},
    {"Help", texts::MenuHelp},
    {"HelpHeartRate", texts::MenuHRandLive},
    {"UpdateWatch", texts::MenuFirmwareUpdate},
    {"HelpHRpodDiagnostics", texts::MenuPodDiagnostics},
    {"HelpUnits", texts::MenuUnitsExplanation},
    {"HelpQuickStart", texts::MenuQuickStart},
    {"Info", texts::MenuAbout},
    {"WatchSetUp", texts::MenuWatchSetUp},
    {"ExportDataLogtoLapcloud", texts::MenuExportLogToLapcloud},
    {"ExportDataTotcx", texts::MenuToTcx},
    {"ToTcxSelectedLog", texts::MenuSelectedLog},
};

}  // namespace

// Assigns the whole table, so a second call replaces it and adds no duplicates. The keys must
// equal the names given to runCommand. This list and kMenuCaptions are independent: Testmode has a
// handler but no caption there, ExportDataTotcx a caption but no handler, so a new command may
// need an entry in both.
void Window1::AddMenuHandlers() {
    handlers_ = {
        {QStringLiteral("Import"), &Window1::Import_Action},
        {QStringLiteral("ExportDataToFile"), &Window1::ExportDataToFile_Action},
        {QStringLiteral("ToTcxSelectedLog"), &Window1::ToTcxSelectedLog_Action},
        {QStringLiteral("ToTcxAllnew"), &Window1::TotcxAllnew_Action},
        {QStringLiteral("ExportDataLogtoLapcloud"), &Window1::ExportDataLogtoLapcloud_Action},
        {QStringLiteral("ExportDataAlltoLapcloud"), &Window1::ExportDataAlltoLapcloud_Action},
        {QStringLiteral("ExportDataToLapcloud"), &Window1::ExportDataToLapcloud_Action},
        {QStringLiteral("NewSess"), &Window1::NewSess_Action},
        {QStringLiteral("FileQuit"), &Window1::FileQuit_Action},
        {QStringLiteral("Upload"), &Window1::Upload_Action},
        {QStringLiteral("GraphReport"), &Window1::GraphReport_Action},
        {QStringLiteral("LogReport"), &Window1::LogReport_Action},
        {QStringLiteral("SetUp"), &Window1::SetUp_Action},
        {QStringLiteral("WatchSetUp"), &Window1::WatchSetUp_Action},
        {QStringLiteral("ClubSetup"), &Window1::ClubSetup_Action},
        {QStringLiteral("ClubsWhatisclubmode"), &Window1::ClubsWhatisclubmode_Action},
        {QStringLiteral("UpdateWatch"), &Window1::UpdateWatch_Action},
        {QStringLiteral("HelpHRpodDiagnostics"), &Window1::HelpHRpodDiagnostics_Action},
        {QStringLiteral("HelpUnits"), &Window1::HelpUnits_Action},
        {QStringLiteral("HelpQuickStart"), &Window1::HelpQuickStart_Action},
        {QStringLiteral("Info"), &Window1::Info_Action},
        {QStringLiteral("Testmode"), &Window1::Testmode_Action},
    };
}

// The single entry for menu commands by name. Nothing starts once the window is closing, and the
// handler's bool result is not used.
void Window1::runCommand(const QString& name) {
    if (guard_.isClosing()) {
        return;
    }
    // An unknown name gives a null member pointer and is ignored; with the table above,
    // HelpHeartRate is such a name.
    const auto handler = handlers_.value(name);
    if (handler) {
        // Marks the window busy until the end of this block, so the mark is lifted however the
        // handler ends.
        Busy busy(guard_);
        (this->*handler)();
    }
}

// Looks up every text anew, so calling it again after a change of language is enough to caption
// the menus afresh.
void Window1::setMenuCaptions() {
    for (const MenuCaption& caption : kMenuCaptions) {
        menus_.setCaption(QString::fromLatin1(caption.item), languageText(caption.text));
    }
}

// Three cases: PODCONNECT with Connected opens the heart rate upload, PODCONNECT alone opens the
// upload window, and without PODCONNECT the user gets a message, whatever Connected says. A
// callback that was not set makes its case do nothing.
bool Window1::Upload_Action() {
    if (state_.link.PODCONNECT && state_.link.Connected) {
        if (showHeartRateUpload_) {
            showHeartRateUpload_();
        }
    } else if (state_.link.PODCONNECT) {
        if (showUploadWindow_) {
            showUploadWindow_();
        }
    } else {
        MsgBox(languageText(texts::UploadNoPod), this);
    }
    return true;
}

bool Window1::FileQuit_Action() {
    // Every window closes first, so the main window leaves the pod safe.
    QApplication::closeAllWindows();
    // exit does not end the process on the spot: it tells the event loop to stop with code 0 and
    // then returns here, so the handler still finishes normally.
    QCoreApplication::exit(0);
    return true;
}

// The commands below belong to the parts of the program that build their windows and
// exports; each handler calls into them once they are there.
bool Window1::ExportDataToFile_Action() {
    // The bundle is built for each command rather than kept, so it is made from the day, log and
    // user in force when the command runs.
    exports::Exports x = exportsPart();
    return exports::ExportDataToFile(x);
}
bool Window1::ToTcxSelectedLog_Action() {
    exports::Exports x = exportsPart();
    return exports::ToTcxSelectedLog(x);
}
bool Window1::TotcxAllnew_Action() {
    exports::Exports x = exportsPart();
    return exports::TotcxAllnew(x);
}

// Joins the store, the link and the export settings with the window's parts and the window itself.
// It owns neither of the last two, so the result must not outlive the window.
downloads::HrDownload Window1::heartRateDownload() {
    return {{state_.yeararray, link_, state_.AutoExport, state_.Exportcomp, state_.exitexportbool,
             state_.rIvarEmailTrue},
            *parts_,
            *this};
}

// The common input of the export commands. Like the download bundle it refers back to the window,
// so it is for use within one command.
exports::Exports Window1::exportsPart() {
    return {{state_.yeararray, state_.Year, state_.drawlogdate, state_.reallog, state_.UserNumber,
             state_.Metric},
            *parts_,
            *this};
}
bool Window1::UpdateWatch_Action() {
    firmware::UpdateWatch_Action(link_, this);
    return true;
}

// Returns nothing, unlike the menu handlers, and so cannot be entered in the table of
// AddMenuHandlers.
void Window1::LoadAppButton_Action() {
    firmware::LoadAppButton_Action(link_, this);
}

bool Window1::HelpHRpodDiagnostics_Action() {
    // The diagnostics get a pointer to this window's own guard, the one runCommand consults, so
    // both work with the same busy and closing state.
    Diagnostics::open({link_, state_.BootLoaderBoolean, dataFolder(), &guard_});
    return true;
}

}  // namespace lanewise
