#pragma once
// Shows a rendered report one page at a time: scrolled with the scroll bar, at twice its size
// after a click on the page, stepped with Previous and Next. Print lays a new report out for
// the printer the user chooses: the log report once the Log Report command has run in the
// open main window, the graph report of the shown chart tab otherwise.

#include "platform/reportengine/ReportDocument.h"
#include "reports/ReportsHost.h"

#include <QImage>
#include <QWidget>
#include <optional>

class QPushButton;
class QScrollBar;

namespace lanewise::reports {

class ReportViewer;

class ReportViewerCanvas : public QWidget {
    Q_OBJECT
public:
    ReportViewerCanvas(ReportViewer& viewer, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ReportViewer& viewer_;
};

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    void setReach(MainWindowReach reach) { reach_ = std::move(reach); }

    void SetDocument(reportengine::ReportDocument document);
    void SetCurrentPage(int number);

    const reportengine::ReportDocument* document() const {
        return mDocument ? &*mDocument : nullptr;
    }
    int currentPage() const { return mCurrentPage; }
    const QImage& currentPicture() const { return mCurrentPicture; }
    bool Zoomed = false;

    QWidget* Canvas1() const { return canvas_; }
    QScrollBar* ScrollBar1() const { return scrollBar_; }
    QPushButton* PushButton1() const { return previous_; }
    QPushButton* PushButton2() const { return next_; }
    QPushButton* PushButton3() const { return print_; }

    void Canvas1_Paint(QPainter& painter);
    bool Canvas1_MouseDown();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();

    // Places the controls for a size of the viewer, as their locks to its edges say.
    void layoutControls(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MainWindowReach reach_;
    std::optional<reportengine::ReportDocument> mDocument;
    int mCurrentPage = 0;
    QImage mCurrentPicture;
    ReportViewerCanvas* canvas_;
    QScrollBar* scrollBar_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* print_;
};

}  // namespace lanewise::reports
