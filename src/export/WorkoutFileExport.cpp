// The workout files of the earlier form: every log of the current user as a workout
// document in a file of its own, uploaded nowhere.
#include "export/OnlineExportCommands.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/LapcloudExportWindow.h"
#include "export/LogFileName.h"
#include "export/OnlineExportSteps.h"
#include "export/OnlineWalk.h"
#include "export/workout/WorkoutDates.h"
#include "export/workout/WorkoutDocument.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "store/StoreRule.h"

#include <QDir>
#include <QPointer>

namespace lanewise::exports {

bool ExportDataToLapcloud(OnlineExports& x) {
    QWidget* parent = x.window.dialogParent();
    if (!hasAccount(x.online.account)) {
        MsgBox(languageText(texts::WorkoutFilesNoAccount), parent);
        return true;
    }
    const Store& store = x.state.yeararray;
    const int user = x.state.UserNumber;
    const int count = countWalkedLogs(store, user, WalkGates::CurrentUser);
    qCDebug(lcLanewise) << "logcount:" << count;
    if (count <= 0) {
        MsgBox(languageText(texts::WorkoutFilesNoLogs), parent);
        return true;
    }

    const ExportMenuOff menuOff(x.window);
    const double step = (1.0 / count) * 100.0;
    qCDebug(lcLanewise) << "percent increment:" << step;
    double percent = 0.0;
    // The window this export showed: once it has closed, the export stops and opens none.
    const QPointer<LapcloudExportWindow> window = LapcloudExportWindow::instance().show();
    window->Open = true;
    const QString folder = QDir(dataFolder()).filePath(QString::fromLatin1(kWorkoutFileFolder));

    enum class End { Walked, Cancelled, Failed };
    End end = End::Walked;
    walkLogs(store, user, WalkGates::CurrentUser, [&](const LogPlace& place) {
        if (!window || !window->Open) {
            end = End::Cancelled;
            return false;
        }
        const Log* log = store.log(place);
        if (log && !storerule::withinWatch(*log)) {
            // Kept in the store, but its document would grow with its laps without a cap.
            MsgBox(languageText(texts::WorkoutFilesBeyondWatch)
                       .arg(shortDate(workout::logDay(place)), log->LogTime),
                   parent);
        } else {
            const auto document =
                log ? workout::workoutDocument(store, place, x.online.account, x.state.Metric,
                                               workout::WorkoutStyle::EarlierFile)
                    : std::nullopt;
            const QString path = QDir(folder).filePath(
                exportnames::logFileStem(workout::logDay(place), log ? log->LogTime : QString()) +
                QStringLiteral(".xml"));
            // The document of this form carries no password: it is written, not sent.
            const bool written = document && QDir().mkpath(folder) &&
                                 replaceFile(path, document->marker.toUtf8()).ok();
            if (!written) {
                qCWarning(lcLanewise) << "workout file not written:" << path;
                end = End::Failed;
                if (window) {
                    window->close();
                }
                MsgBox(languageText(texts::WorkoutFilesWriteFailed)
                           .arg(QDir::toNativeSeparators(path)),
                       parent);
                return false;
            }
            x.window.closeSetUpWindow();
        }
        percent += step;
        if (window) {
            window->showProgress(percent);
        }
        if (percent > 99.0) {
            MsgBox(languageText(texts::WorkoutFilesDone), parent);
        }
        return true;
    });
    switch (end) {
        case End::Walked:
            if (window) {
                window->close();
            }
            return true;
        case End::Cancelled:
        case End::Failed:
            return false;
    }
    return false;
}

}  // namespace lanewise::exports
