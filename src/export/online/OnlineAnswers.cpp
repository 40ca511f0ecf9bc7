#include "export/online/OnlineAnswers.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/PasswordKey.h"

namespace lanewise::online {

namespace {

// What a failed connection tells the user: that no address is set, or which one failed.
QString errorText(const Outcome& outcome) {
    if (outcome.hostNotSet) {
        return languageText(texts::LapcloudHostNotSet).arg(programSettingsPath());
    }
    QString where = outcome.url.host();
    if (outcome.url.port() != -1) {
        where += QLatin1Char(':') + QString::number(outcome.url.port());
    }
    return languageText(texts::LapcloudUnreachable).arg(where).arg(outcome.errorCode);
}

AnswerReport pageReport(const Post& post) {
    const int status = post.outcome().status;
    AnswerReport report;
    if (post.kind() == PostKind::Test) {
        if (status == 401 || status == 103) {
            report.message = QString::fromLatin1(kTestFailed);
        } else if (status == 415 || status == 200) {
            report.message = QString::fromLatin1(kTestSuccessful);
        }
        return report;
    }
    if (status == 200) {
        if (post.lastOfExport()) {
            report.closeSingleLogWindow = true;
            report.message = QString::fromLatin1(kExportComplete);
        }
        return report;
    }
    report.message = QStringLiteral("Error: ") + QString::number(status) +
                     QString::fromLatin1(status == 401 ? kRefusedAccount : kConnectionProblem);
    report.closeExportWindows = true;
    return report;
}

}  // namespace

AnswerReport reportFor(const Post& post) {
    const Outcome& outcome = post.outcome();
    AnswerReport report;
    switch (outcome.kind) {
        case Outcome::Kind::Page:
            return pageReport(post);
        case Outcome::Kind::Error:
            report.message = errorText(outcome);
            // An upload that failed is over: its export's progress windows close.
            report.closeExportWindows = post.kind() == PostKind::Upload;
            break;
        case Outcome::Kind::TimedOut:
            report.message = languageText(texts::OnlineNoAnswer);
            report.closeExportWindows = post.kind() == PostKind::Upload;
            break;
        case Outcome::Kind::Waiting:
        case Outcome::Kind::Aborted:
        case Outcome::Kind::Refused:
            break;
    }
    return report;
}

}  // namespace lanewise::online
