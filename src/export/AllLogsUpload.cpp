// The upload of every log of the current user to the online service: one workout document
// per log that has no upload marker yet, walked in store order.
#include "export/OnlineExportCommands.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/LapcloudExportWindow.h"
#include "export/OnlineExportSteps.h"
#include "export/OnlineWalk.h"
#include "export/online/OnlineAnswers.h"
#include "export/workout/WorkoutDates.h"
#include "export/workout/WorkoutDocument.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "store/StoreRule.h"

#include <QFileInfo>
#include <QPointer>

namespace lanewise::exports {

namespace {

constexpr WalkGates kGates = WalkGates::CurrentUserNoHrChrono;

// The main window moves to the day of the log about to go out.
void showLogDay(OnlineExports& x, const LogPlace& place, const QDate& day) {
    x.state.Year = place.year;
    x.state.drawlogdate = QDateTime(day, now().time());
    x.window.setScrollValue(day.month());
    x.steps.SelectLog();
    x.steps.DrawLogs();
}

struct Run {
    int count = 0;
    int number = 0;  // the logs that reached their marker test
    double step = 0.0;
    double percent = 0.0;
    int posted = 0;
    bool lastAccepted = false;  // this run's latest post was accepted
    bool completeShown = false;
};

enum class Step { Next, Stop };

Step uploadOne(OnlineExports& x, const LogPlace& place, Run& run,
               const QPointer<LapcloudExportWindow>& window) {
    const Store& store = x.state.yeararray;
    const Log* log = store.log(place);
    if (!log) {
        return Step::Next;
    }
    const QDate day = workout::logDay(place);
    const QString marker = uploadMarkerPath(day, log->LogTime);
    qCDebug(lcLanewise).noquote() << "upload marker" << QFileInfo(marker).fileName();
    qCDebug(lcLanewise) << "log number" << run.number;
    ++run.number;
    qCDebug(lcLanewise) << "log number" << run.number;
    run.percent += run.step;
    if (window) {
        window->showProgress(run.percent);
    }
    if (uploadedBefore(day, log->LogTime)) {
        return Step::Next;
    }
    // Kept in the store, but its document would grow with its laps without a cap.
    if (!storerule::withinWatch(*log)) {
        MsgBox(languageText(texts::AllLogsBeyondWatch).arg(shortDate(day), log->LogTime),
               x.window.dialogParent());
        return Step::Next;
    }
    showLogDay(x, place, day);
    // The display steps may have run other handlers: the log is read again.
    const auto document = workout::workoutDocument(store, place, x.online.account, x.state.Metric,
                                                   workout::WorkoutStyle::AllLogs);
    if (!document) {
        // A log without sets has nothing to send.
        qCDebug(lcLanewise) << "not uploaded, no sets:" << place.year << place.dayOfYear
                            << place.index;
        return Step::Next;
    }
    x.window.closeSetUpWindow();
    const bool last = run.number == run.count;
    if (last) {
        x.online.Exportcomp = 1;
    }
    x.online.PageReceived = 0;
    qCDebug(lcLanewise) << "uploading log" << run.number << "of" << run.count;
    const online::Outcome outcome = x.poster.post(document->text, last);
    ++run.posted;
    run.lastAccepted = outcome.accepted();
    if (!outcome.accepted()) {
        qCDebug(lcLanewise) << "export ended, not accepted";
        LapcloudExportWindow::instance().close();
        return Step::Stop;
    }
    // The completion of the export's last log has been told with its answer.
    run.completeShown = last;
    if (!writeUploadMarker(marker, document->marker, texts::AllLogsMarkerFailed,
                           x.window.dialogParent())) {
        run.lastAccepted = false;
        LapcloudExportWindow::instance().close();
        return Step::Stop;
    }
    return Step::Next;
}

}  // namespace

bool ExportDataAlltoLapcloud(OnlineExports& x) {
    QWidget* parent = x.window.dialogParent();
    if (askOkCancel(languageText(texts::AllLogsUploadQuestion), parent) != MessageAnswer::Ok) {
        return false;
    }
    if (!hasAccount(x.online.account)) {
        MsgBox(languageText(texts::AllLogsUploadNoAccount), parent);
        return false;
    }
    const Store& store = x.state.yeararray;
    Run run;
    run.count = countWalkedLogs(store, x.state.UserNumber, kGates);
    qCDebug(lcLanewise) << "logcount:" << run.count;
    if (run.count == 0) {
        MsgBox(QString::fromLatin1(kNoLogsToExport), parent);
        return true;
    }
    run.step = (1.0 / run.count) * 100.0;

    const ExportMenuOff menuOff(x.window);
    // The window this export showed; once it has closed, the export stops at its next log.
    const QPointer<LapcloudExportWindow> window = LapcloudExportWindow::instance().show();
    window->Open = true;
    const bool walked = walkLogs(store, x.state.UserNumber, kGates, [&](const LogPlace& place) {
        if (!window || !window->Open) {
            return false;
        }
        return uploadOne(x, place, run, window) == Step::Next;
    });
    if (!walked) {
        return false;
    }
    if (window) {
        window->close();
    }
    // Told of this run's own posts alone: the socket's last answer may be another command's,
    // and that would call a run that sent nothing, or found nothing to send, complete. The
    // answer to the last log's post has told it already.
    if (run.posted > 0 && run.lastAccepted && !run.completeShown) {
        MsgBox(QString::fromLatin1(online::kExportComplete), parent);
    }
    return true;
}

}  // namespace lanewise::exports
