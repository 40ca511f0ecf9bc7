// The main window and the online service: the client's answers reported by the Socket1
// handlers, the upload of one log after a download and the connection check.
#include "mainwindow/Window1.h"

#include "mainwindow/Window1Parts.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/LapcloudExportWindow.h"
#include "export/OnlineExportCommands.h"
#include "export/online/LapcloudConnect.h"
#include "export/online/OnlineAnswers.h"
#include "export/online/OnlineSettings.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "settings/SetUpWindow.h"

namespace lanewise {

// The answer's lambda captures the post by value, so the handler works on its own copy whatever
// becomes of the signal's argument. With this window as the context object, Qt drops the
// connections when it is destroyed.
void Window1::connectSocket1() {
    connect(&Socket1_, &online::Socket1::answered, this,
            [this](const online::Post& post) { held([this, post] { Socket1_answered(post); }); });
    connect(&Socket1_, &online::Socket1::connected, this,
            [this] { held([this] { Socket1_Connected(); }); });
    connect(&Socket1_, &online::Socket1::proxyAuthenticationRequired, this,
            [this] { held([this] { Socket1_ProxyAuthenticationRequired(); }); });
}

// Runs for pages and failures alike. The handler may show a message box, which turns the event
// loop, so the flags are set after it returns and take in whatever changed meanwhile.
void Window1::Socket1_answered(const online::Post& post) {
    if (post.outcome().kind == online::Outcome::Kind::Page) {
        Socket1_PageReceived(post);
    } else {
        Socket1_Error(post);
    }
    // The flags follow the posts still open, not the order the answers came in.
    state_.TestBool = Socket1_.testPending();
    // In an export of three logs whose third post is marked as last, the first two answers leave
    // Exportcomp alone and the third sets it to 0, whether it brought a page or an error.
    if (post.lastOfExport()) {
        state_.Exportcomp = 0;
    }
}

void Window1::Socket1_PageReceived(const online::Post& post) {
    const online::Outcome& answer = post.outcome();
    // The answer only: the request and its headers carry the account.
    qCDebug(lcLanewise).noquote() << QStringLiteral("page recieved: ") + answer.url.toString() +
                                         QString::number(answer.status) +
                                         QString::fromUtf8(answer.body);
    // Just an upload's page counts here; the answer to another kind of post must not pass for a
    // received upload.
    if (post.kind() == online::PostKind::Upload) {
        state_.PageReceived = 1;
    }
    qCDebug(lcLanewise).noquote() << QStringLiteral("httpstatus:") + QString::number(answer.status);
    const online::AnswerReport report = online::reportFor(post);
    // The single-log window goes before the message and the export windows after it, so the user
    // reads the message with the latter still open.
    if (report.closeSingleLogWindow) {
        closeSingleLogExportWindow();
    }
    if (!report.message.isEmpty()) {
        MsgBox(report.message, this);
    }
    if (report.closeExportWindows) {
        LapcloudExportWindow::instance().close();
        closeSingleLogExportWindow();
    }
}

// PageReceived is left as it was, so a failed upload does not itself mark a page as received.
void Window1::Socket1_Error(const online::Post& post) {
    const online::AnswerReport report = online::reportFor(post);
    if (!report.message.isEmpty()) {
        MsgBox(report.message, this);
    }
    if (report.closeExportWindows) {
        LapcloudExportWindow::instance().close();
        closeSingleLogExportWindow();
    }
}

void Window1::closeSingleLogExportWindow() {
    LapcloudExportWindow1::instance().close();
}

void Window1::Socket1_Connected() {
    qCDebug(lcLanewise) << "connected event";
}

// The connected lambda drops the result, so a proxy's request for credentials leaves just a log
// line and supplies none.
bool Window1::Socket1_ProxyAuthenticationRequired() {
    qCDebug(lcLanewise) << "authentication";
    return false;
}

// The check borrows the upload client's TLS configuration, so it connects under the same settings
// as a real post.
void Window1::LapcloudConnect() {
    online::LapcloudConnect(online::uploadUrl().host(), online::kConnectPort,
                            Socket1_.sslConfiguration());
}

exports::UploadResult Window1::ExportLapcloudMethod(int year, int dayOfYear, int index) {
    // The wait inside turns the event loop: a close meanwhile must not delete this window.
    Busy busy(guard_);
    // PageReceived and Exportcomp here are the state fields that the Socket1 handlers write while
    // the upload waits for its answer.
    const online::LapcloudUploadState slice{state_.yeararray,     state_,
                                            state_.Year,          state_.drawlogdate,
                                            state_.PageReceived,  state_.Exportcomp,
                                            state_.rIvarEmailTrue};
    return online::ExportLapcloudMethod(slice, *parts_, *this, Socket1_, {year, dayOfYear, index});
}

// The text is a fixed constant rather than an entry of the language table, so it reads the same in
// every language.
void Window1::Parts::showOpenWaterMessage() {
    MsgBox(QString::fromLatin1(exports::kOpenWaterNotSupported), &w_);
}

void Window1::Parts::tellMarkerNotWritten(const QString& markerName) {
    MsgBox(languageText(texts::LapcloudMarkerNotWritten).arg(markerName), &w_);
}

// Lets the upload learn, after a wait that turned the event loop, that the user has begun to close
// the main window.
bool Window1::Parts::closing() {
    return w_.guard_.isClosing();
}

}  // namespace lanewise
