#pragma once
// The log report's window: the report viewer, given the document of the Log Report command.
// It exists at most once for the whole program.

#include "platform/SingleInstance.h"
#include "reports/GasPricesReport.h"
#include "reports/ReportViewer.h"

#include <QWidget>
#include <memory>

namespace lanewise::reports {

class Window11 : public QWidget {
    Q_OBJECT
public:
    Window11();
    ~Window11() override;
    static SingleInstance<Window11>& instance();

    // The window's open handler: the viewer reads the main window the reach gives, and
    // shows a log report of its own until it is given the command's.
    void Event_Open(MainWindowReach reach);

    ReportViewer* ReportViewer1() const { return viewer_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ReportViewer* viewer_;
    std::unique_ptr<GasPricesReport> rpt;
};

}  // namespace lanewise::reports
