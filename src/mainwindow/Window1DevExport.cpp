// The developer export over TCP joined to the main window: its socket and handlers exist only
// in builds that ask for them, and even there nothing connects the socket.
#include "mainwindow/Window1.h"

#include "export/DevTcpExport.h"
#include "platform/widgets/ListBox.h"

#include <QTcpSocket>

namespace lanewise {

void Window1::connectDevTcpExport() {
#ifdef LANEWISE_DEV_TCP_EXPORT
    TCP_ = std::make_unique<QTcpSocket>();
    devTcpExport_ = std::make_unique<exports::DevTcpExport>(exports::DevTcpExportState{
        state_.yeararray, state_.drawlogdate, state_.reallog, [this]() -> std::optional<QString> {
            ListBox* list = controls_.LogDetails();
            if (list->rowCount() == 0 || list->columnCount() < 2) {
                return std::nullopt;
            }
            return list->cell(0, 1);
        }});
    devTcpExport_->bind(*TCP_);
#endif
}

}  // namespace lanewise
