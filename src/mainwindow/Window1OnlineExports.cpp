// The main window's menu commands that put workout documents out, and their post to the
// online service.
#include "mainwindow/Window1.h"

#include "export/OnlineExportCommands.h"
#include "export/online/Socket1.h"
#include "mainwindow/Window1Parts.h"

namespace lanewise {

online::Outcome Window1::Parts::post(const QString& document, bool lastOfExport) {
    const online::Account account{w_.state_.UserEmail, w_.state_.UserPassword};
    exportPost_ = w_.Socket1_.postUpload(document.toUtf8(), account, lastOfExport);
    // The Socket1 handlers have reported the answer when the wait returns. A post refused
    // because another upload held the client (which the disabled Export submenu rules out
    // for the menu exports) sent nothing, and the export gives it up like an abort.
    const online::Outcome outcome = w_.Socket1_.wait(exportPost_);
    exportPost_ = {};
    return outcome;
}

void Window1::Parts::abandon() {
    if (!exportPost_.isNull()) {
        w_.Socket1_.abort(exportPost_);
    }
}

exports::OnlineExports Window1::onlineExportsPart() {
    return {{state_.yeararray, state_.Year, state_.drawlogdate, state_.reallog, state_.UserNumber,
             state_.Metric},
            {state_, state_.logselected, state_.PageReceived, state_.Exportcomp},
            *parts_,
            *this,
            *parts_};
}

bool Window1::ExportDataLogtoLapcloud_Action() {
    Busy busy(guard_);
    exports::OnlineExports x = onlineExportsPart();
    return exports::ExportDataLogtoLapcloud(x);
}

bool Window1::ExportDataAlltoLapcloud_Action() {
    Busy busy(guard_);
    exports::OnlineExports x = onlineExportsPart();
    return exports::ExportDataAlltoLapcloud(x);
}

bool Window1::ExportDataToLapcloud_Action() {
    exports::OnlineExports x = onlineExportsPart();
    return exports::ExportDataToLapcloud(x);
}

}  // namespace lanewise
