#include "export/online/LapcloudUpload.h"

#include "export/ExportMenuOff.h"
#include "export/UploadMarkers.h"
#include "export/workout/WorkoutDates.h"
#include "export/workout/WorkoutDocument.h"
#include "model/LogKinds.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <QFileInfo>

namespace lanewise::online {

namespace {

using exports::UploadResult;
using Check = UploadResult::Check;

exports::UploadResult fromOutcome(const Outcome& outcome) {
    switch (outcome.kind) {
        case Outcome::Kind::Page:
            return UploadResult::posted(outcome.status);
        case Outcome::Kind::Error:
            return UploadResult::failed(UploadResult::Answer::Error, outcome.errorCode);
        case Outcome::Kind::TimedOut:
            return UploadResult::failed(UploadResult::Answer::TimedOut);
        case Outcome::Kind::Refused:
            return UploadResult::notPosted(Check::UploadBusy);
        case Outcome::Kind::Waiting:
        case Outcome::Kind::Aborted:
            break;
    }
    return UploadResult::failed(UploadResult::Answer::Aborted);
}

}  // namespace

exports::UploadResult ExportLapcloudMethod(LapcloudUploadState state, LapcloudUploadWindow& window,
                                           Window1Steps& steps, Socket1& socket,
                                           const LogPlace& place) {
    if (!state.rIvarEmailTrue) {
        qCDebug(lcLanewise) << "rivar email false";
        return UploadResult::notPosted(Check::GateClosed);
    }
    qCDebug(lcLanewise) << "export lapcloud method";
    if (!state.yeararray.year(place.year)) {
        qCDebug(lcLanewise) << "no year" << place.year;
        return UploadResult::notPosted(Check::NoLog);
    }
    if (!state.yeararray.day(place.year, place.dayOfYear)) {
        qCDebug(lcLanewise) << "no day" << place.dayOfYear;
        return UploadResult::notPosted(Check::NoLog);
    }
    const Log* log = state.yeararray.log(place);
    if (!log) {
        qCDebug(lcLanewise) << "no log" << place.index;
        return UploadResult::notPosted(Check::NoLog);
    }
    if (log->User != state.user.UserNumber) {
        return UploadResult::notPosted(Check::OtherUser);
    }
    if (log->isDeleted()) {
        return UploadResult::notPosted(Check::Deleted);
    }
    // Not above one metre, or no number at all: open water.
    if (!(log->mPool > 1.0)) {
        window.showOpenWaterMessage();
        return UploadResult::notPosted(Check::OpenWater);
    }

    const QDate day = workout::logDay(place);
    const QString markerFile = exports::uploadMarkerPath(day, log->LogTime);
    const QString markerName = QFileInfo(markerFile).fileName();
    qCDebug(lcLanewise) << "upload marker" << markerName;
    if (exports::uploadedBefore(day, log->LogTime)) {
        return UploadResult::alreadyUploaded();
    }

    state.Year = place.year;
    state.drawlogdate = QDateTime(day, now().time());
    window.setCalendarMonth(day.month());
    steps.SelectLog();
    steps.DrawLogs();

    // The log is read afresh: the steps above may have run other handlers.
    const auto document =
        workout::workoutDocument(state.yeararray, place, state.user, state.user.Metric,
                                 workout::WorkoutStyle::AfterDownload);
    if (!document) {
        qCDebug(lcLanewise) << "no workout for" << markerName;
        return UploadResult::notPosted(Check::NoSets);
    }
    if (window.closing()) {
        return UploadResult::notPosted(Check::WindowClosing);
    }
    if (socket.uploadInFlight()) {
        return UploadResult::notPosted(Check::UploadBusy);
    }

    Outcome outcome;
    {
        const exports::ExportMenuOff menuOff(window);
        window.closeSetUpWindow();
        state.PageReceived = 0;
        qCDebug(lcLanewise) << "posting workout" << markerName;
        const Post post = socket.postUpload(document->text.toUtf8(),
                                            {state.user.UserEmail, state.user.UserPassword},
                                            state.Exportcomp == 1);
        outcome = socket.wait(post);
    }

    UploadResult result = fromOutcome(outcome);
    if (outcome.accepted()) {
        const WriteResult written = replaceFile(markerFile, document->marker.toUtf8());
        result.markerWritten = written.ok();
        if (written.ok()) {
            qCDebug(lcLanewise) << "marker written" << markerName;
        } else {
            qCDebug(lcLanewise) << "marker not written" << markerName << written.error;
            window.tellMarkerNotWritten(markerName);
        }
    } else if (outcome.kind == Outcome::Kind::Page && outcome.status == 401) {
        qCDebug(lcLanewise) << "exiting export";
        state.rIvarEmailTrue = false;
        return result;
    }
    qCDebug(lcLanewise) << "export lapcloud method done";
    return result;
}

}  // namespace lanewise::online
