// The upload of the log the main window shows to the online service.
#include "export/OnlineExportCommands.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/LapcloudExportWindow.h"
#include "export/OnlineExportSteps.h"
#include "export/workout/LogListCells.h"
#include "export/workout/WorkoutDocument.h"
#include "logtext/LogFilter.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "platform/widgets/ListBox.h"
#include "store/StoreRule.h"

#include <QFileInfo>
#include <QWidget>

namespace lanewise::exports {

namespace {

// The wait cursor over the main window for the life of the object.
class WaitCursor {
public:
    explicit WaitCursor(QWidget* window) : window_(window) {
        if (window_) {
            window_->setCursor(Qt::WaitCursor);
        }
    }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void release() {
        if (window_) {
            window_->unsetCursor();
            window_ = nullptr;
        }
    }

private:
    QWidget* window_;
};

bool hasSelectedRow(OnlineExportWindow& window) {
    ListBox* list = window.LogDetails();
    return list && list->listIndex() >= 0;
}

// What the log list shows of the selected log, from which its summary takes its averages.
std::optional<workout::LogListCells> listedCells(const OnlineExports& x) {
    const auto key = logfilter::keyFromText(x.window.filterText());
    if (!key) {
        return std::nullopt;
    }
    const UserFileFields& account = x.online.account;
    loglists::LogListInputs inputs;
    inputs.drawlogdate = x.state.drawlogdate.date();
    inputs.UserNumber = x.state.UserNumber;
    inputs.Metric = x.state.Metric;
    inputs.Units = Units(x.state.Metric);
    inputs.Zone5UpperLimit = account.Zone5UpperLimit;
    return workout::logListCells(x.state.yeararray, *key, inputs, x.online.logselected);
}

}  // namespace

bool ExportDataLogtoLapcloud(OnlineExports& x) {
    QWidget* parent = x.window.dialogParent();
    x.online.PageReceived = 0;
    if (!hasAccount(x.online.account)) {
        MsgBox(languageText(texts::SelectedUploadNoAccount), parent);
        return true;
    }
    WaitCursor cursor(parent);
    const QDate shown = x.state.drawlogdate.date();
    const LogPlace place{shown.year(), dayOfYear(shown), x.state.reallog};
    const Store& store = x.state.yeararray;
    const Day* day = store.day(shown);
    if (!day) {
        cursor.release();
        MsgBox(languageText(texts::SelectedUploadNoLog), parent);
        return true;
    }
    if (!hasSelectedRow(x.window)) {
        if (day->logentry.size() > 1 &&
            askYesNo(languageText(texts::SelectedUploadQuestion), parent) != MessageAnswer::Yes) {
            return false;
        }
        // Row 1 lies in the block of the first log listed; the log uploaded stays the one
        // the window shows.
        if (ListBox* list = x.window.LogDetails()) {
            list->setRowSelected(1, true);
        }
    }
    // The question let other handlers run: the log is read again.
    const Log* log = store.log(place);
    if (log && logfilter::isOpenWater(*log)) {
        cursor.release();
        MsgBox(QString::fromLatin1(kOpenWaterNotSupported), parent);
        return true;
    }
    if (!log || !hasSelectedRow(x.window)) {
        cursor.release();
        MsgBox(languageText(texts::SelectedUploadNoLog), parent);
        return true;
    }

    if (!log->set(1)) {
        cursor.release();
        MsgBox(languageText(texts::SelectedUploadNoSets), parent);
        return true;
    }
    // Kept in the store and shown, but its document would grow with its laps without a cap.
    if (!storerule::withinWatch(*log)) {
        cursor.release();
        MsgBox(languageText(texts::SelectedUploadBeyondWatch), parent);
        return true;
    }

    const QString marker = uploadMarkerPath(shown, log->LogTime);
    qCDebug(lcLanewise).noquote() << "upload marker" << QFileInfo(marker).fileName();
    if (uploadedBefore(shown, log->LogTime) &&
        askOkCancel(languageText(texts::SelectedUploadAgain), parent) != MessageAnswer::Ok) {
        return false;
    }
    // The question let other handlers run: the document takes the log as it is now.
    const auto document =
        workout::workoutDocument(store, place, x.online.account, x.state.Metric,
                                 workout::WorkoutStyle::SelectedLog, listedCells(x));
    if (!document) {
        // The log is gone, or the list shows no block for it.
        cursor.release();
        MsgBox(languageText(texts::SelectedUploadNoLog), parent);
        return true;
    }

    const ExportMenuOff menuOff(x.window);
    LapcloudExportWindow1* window = LapcloudExportWindow1::instance().show();
    WorkoutPoster& poster = x.poster;
    window->cancelled = [&poster] { poster.abandon(); };
    qCDebug(lcLanewise) << "uploading the selected log";
    cursor.release();
    x.online.Exportcomp = 1;
    const online::Outcome outcome = x.poster.post(document->text, true);
    qCDebug(lcLanewise) << "selected log posted";
    // The answer's report closed the window, and so did Cancel; whatever ended the upload,
    // the window does not outlive it.
    if (LapcloudExportWindow1* open = LapcloudExportWindow1::instance().find()) {
        open->cancelled = {};
        if (!outcome.accepted()) {
            open->close();
        }
    }
    if (!outcome.accepted()) {
        qCDebug(lcLanewise) << "not accepted:" << outcome.status;
        return false;
    }
    return writeUploadMarker(marker, document->marker, texts::SelectedUploadMarkerFailed, parent);
}

}  // namespace lanewise::exports
