// The two TCX exports: the selected log into a file the user names, and every log of the
// current user into a folder.
#include "export/ExportCommands.h"

#include "app/FileTypes.h"
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/ExportProgressWindow.h"
#include "export/LogFileName.h"
#include "export/tcx/TcxWriter.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/FileDialogs.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Waits.h"
#include "platform/widgets/ListBox.h"

#include <QDir>
#include <QFileInfo>

namespace lanewise::exports {

namespace {

// The export of all logs walks the store from this year on.
constexpr int kFirstYear = 1990;
// The pause before each log, which keeps the windows alive and lets Cancel through.
constexpr qint64 kPauseMicros = 2000;

bool toExport(const Log& log, int user) {
    return log.User == user && !log.isDeleted();
}

int countLogsToExport(const Store& store, int user) {
    int count = 0;
    for (int y = kFirstYear; y <= Store::kUpperBound; ++y) {
        const Year* year = store.year(y);
        if (!year) {
            continue;
        }
        for (int d = 0; d <= Year::kUpperBound; ++d) {
            if (const Day* day = year->day(d)) {
                for (const Log& log : day->logentry) {
                    count += toExport(log, user) ? 1 : 0;
                }
            }
        }
    }
    return count;
}

tcx::Document tcxDocument(const Log& log, const QDate& date, tcx::Style style, bool metric) {
    return tcx::write({&log, date, style, metric, tcx::programVersion()});
}

// Moves the main window to the log about to be written.
void showLog(Exports& x, int year, const QDateTime& localStart) {
    x.state.Year = year;
    x.state.drawlogdate = localStart;
    x.window.setScrollValue(localStart.date().month());
    x.steps.SelectLog();
    x.steps.DrawLogs();
}

// The log list's selected rows: one at most.
bool hasSelectedRow(ExportWindow& window) {
    ListBox* list = window.LogDetails();
    return list && list->listIndex() >= 0;
}

enum class Step { Next, Stop, Failed };

// One log of the export of all logs: the pause, the window test, the progress, then its
// file unless it has one. The store is read afresh after the pause, which lets other
// handlers change it.
Step exportOne(Exports& x, const LogPlace& place, const QString& folder, double stepPercent,
               double& percent, int& processed) {
    pause(kPauseMicros);
    TCXexportWindow* window = TCXexportWindow::instance().find();
    if (!window || !window->Open) {
        return Step::Stop;
    }
    const Log* log = x.state.yeararray.log(place);
    if (!log || !toExport(*log, x.state.UserNumber)) {
        return Step::Next;
    }
    const QDate date = tcx::placeDate(place.year, place.dayOfYear);
    // Named whatever the system's date form: a run under another form still finds the files
    // of the runs before, and no two logs but those of one day and start share a name.
    const QString name = exportnames::logStem(date, log->LogTime) + QStringLiteral(".TCX");
    ++processed;
    percent += stepPercent;
    window->showProgress(percent);

    // A log that has its file is passed over; the write below takes the name only while it
    // is free, so a file put there meanwhile is passed over as well, never replaced.
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path)) {
        return Step::Next;
    }
    const QString logTime = log->LogTime;
    const tcx::Document doc = tcxDocument(*log, date, tcx::Style::AllLogs, x.state.Metric);
    showLog(x, place.year, tcx::logStart(date, logTime).toLocalTime());
    qCDebug(lcLanewise).noquote() << QStringLiteral("drawlog sql ") +
                                         x.state.drawlogdate.toString(
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A log that gets no document gets no file: a head without laps is no document a reader
    // takes, and the file would mark the log as exported to every later run.
    switch (doc.status) {
        case tcx::Status::Written:
            break;
        case tcx::Status::UnknownType:
            MsgBox(QString::fromLatin1(kLogTypeUnknown), x.window.dialogParent());
            return Step::Next;
        case tcx::Status::NoSets:
        case tcx::Status::OpenWater:
            MsgBox(languageText(texts::TcxAllNoSets).arg(shortDate(date), logTime),
                   x.window.dialogParent());
            return Step::Next;
        case tcx::Status::BeyondWatch:
            MsgBox(languageText(texts::TcxAllBeyondWatch).arg(shortDate(date), logTime),
                   x.window.dialogParent());
            return Step::Next;
    }
    const WriteResult written = writeNewFile(path, doc.text);
    if (written.status == WriteStatus::NameTaken) {
        return Step::Next;
    }
    if (!written.ok()) {
        qCWarning(lcLanewise) << "TCX file not written:" << path << written.error;
        TCXexportWindow::instance().close();
        MsgBox(languageText(texts::TcxAllWriteFailed).arg(QDir::toNativeSeparators(path)),
               x.window.dialogParent());
        return Step::Failed;
    }
    qCDebug(lcLanewise) << "Exportdata TCX";
    return Step::Next;
}

}  // namespace

bool ToTcxSelectedLog(Exports& x) {
    QWidget* parent = x.window.dialogParent();
    const QDate shown = x.state.drawlogdate.date();
    const Day* day = x.state.yeararray.day(shown);
    if (!day) {
        MsgBox(languageText(texts::TcxSelectedNoDay), parent);
        return true;
    }
    if (!hasSelectedRow(x.window)) {
        if (day->logentry.size() > 1 &&
            askYesNo(languageText(texts::TcxSelectedQuestion), parent) != MessageAnswer::Yes) {
            if (parent) {
                parent->unsetCursor();
            }
            return false;
        }
        // Row 1 lies in the block of the first log shown; the log exported stays the one at
        // reallog, which the window shows.
        if (ListBox* list = x.window.LogDetails()) {
            list->setRowSelected(1, true);
        }
    }
    // The question let other handlers run: the day is read again.
    day = x.state.yeararray.day(shown);
    const Log* log = day ? day->log(x.state.reallog) : nullptr;
    if (log && tcx::refusesOpenWater(tcx::Style::SelectedLog, *log)) {
        MsgBox(QString::fromLatin1(kOpenWaterRefused), parent);
        return true;
    }
    if (!log || !hasSelectedRow(x.window)) {
        MsgBox(languageText(texts::TcxSelectedNoSelection), parent);
        return true;
    }

    // Built before the dialog, so that a log that cannot be written is not asked a name for.
    const tcx::Document doc = tcxDocument(*log, shown, tcx::Style::SelectedLog, x.state.Metric);
    switch (doc.status) {
        case tcx::Status::Written:
            break;
        case tcx::Status::UnknownType:
            MsgBox(QString::fromLatin1(kLogTypeUnknown), parent);
            return true;
        case tcx::Status::NoSets:
            MsgBox(languageText(texts::TcxSelectedNoSets), parent);
            return true;
        case tcx::Status::OpenWater:
            MsgBox(QString::fromLatin1(kOpenWaterRefused), parent);
            return true;
        case tcx::Status::BeyondWatch:
            MsgBox(languageText(texts::TcxSelectedBeyondWatch), parent);
            return true;
    }

    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filter = FileTypes1::TCXfiles().filter();
    request.suggestedName = exportnames::logFileStem(shown, log->LogTime) + QStringLiteral(".TCX");
    request.title = languageText(texts::TcxSelectedSaveTitle);
    request.prompt = languageText(texts::TcxSelectedSavePrompt);
    request.actionCaption = languageText(texts::TcxSelectedSaveButton);
    const auto path = showFileDialog(request, parent);
    if (!path) {
        return false;
    }

    TCXexportWindow::instance().show();
    const WriteResult written = replaceFile(*path, doc.text);
    if (written.ok()) {
        qCDebug(lcLanewise) << "Exportdata TCX";
    }
    TCXexportWindow::instance().close();
    if (!written.ok()) {
        qCWarning(lcLanewise) << "TCX file not written:" << *path << written.error;
        MsgBox(languageText(texts::TcxSelectedWriteFailed).arg(QDir::toNativeSeparators(*path)),
               parent);
        return true;
    }
    MsgBox(languageText(texts::TcxSelectedComplete), parent);
    return true;
}

bool TotcxAllnew(Exports& x) {
    QWidget* parent = x.window.dialogParent();
    if (askOkCancel(languageText(texts::TcxAllQuestion), parent) != MessageAnswer::Ok) {
        return false;
    }
    const Store& store = x.state.yeararray;
    const int count = countLogsToExport(store, x.state.UserNumber);
    qCDebug(lcLanewise) << "logcount:" << count;
    int processed = 0;
    if (count <= 0) {
        MsgBox(languageText(texts::TcxAllNoLogs), parent);
    } else {
        const auto folder = SelectFolder(languageText(texts::TcxAllFolderTitle),
                                         languageText(texts::TcxAllFolderPrompt),
                                         languageText(texts::TcxAllFolderButton), parent);
        if (!folder) {
            return false;
        }
        const double step = (1.0 / count) * 100.0;
        double percent = 0.0;
        TCXexportWindow::instance().show()->Open = true;
        // Every bound and slot is read again at each step: the pauses let other handlers
        // change the store.
        for (int y = kFirstYear; y <= Store::kUpperBound; ++y) {
            for (int d = 0; store.year(y) && d <= Year::kUpperBound; ++d) {
                for (int l = 0;; ++l) {
                    const Day* day = store.day(y, d);
                    const Log* log = day ? day->log(l) : nullptr;
                    if (!log) {
                        break;
                    }
                    if (!toExport(*log, x.state.UserNumber)) {
                        continue;
                    }
                    switch (exportOne(x, {y, d, l}, *folder, step, percent, processed)) {
                        case Step::Next:
                            break;
                        case Step::Stop:
                        case Step::Failed:
                            return false;
                    }
                }
            }
        }
    }
    TCXexportWindow::instance().close();
    if (processed == count) {
        MsgBox(languageText(texts::TcxAllComplete), parent);
    }
    return true;
}

}  // namespace lanewise::exports
