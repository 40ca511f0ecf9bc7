// The main window's menu commands that put workout documents out, and their post to the
// online service.
#include "mainwindow/Window1.h"

#include "export/OnlineExportCommands.h"
#include "mainwindow/Window1Parts.h"

namespace lanewise {

exports::PostOutcome Window1::Parts::post(const QString&, bool) {
    return {};
}

void Window1::Parts::abandon() {}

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
