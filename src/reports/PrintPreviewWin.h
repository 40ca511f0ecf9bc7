#pragma once
// The graph report's preview: the page the Graph Report command drew, unscaled and cut at
// the preview's height, and its print on one page, at its own size in landscape and at 70 %
// in portrait. It exists at most once for the whole program and reads the page from the
// main window open at each paint and print.

#include "platform/SingleInstance.h"
#include "reports/ReportsHost.h"

#include <QWidget>

class QPushButton;

namespace lanewise::reports {

class PrintPreviewWin;

// The canvas that paints the page.
class PrintPreviewCanvas : public QWidget {
    Q_OBJECT
public:
    PrintPreviewCanvas(PrintPreviewWin& window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrintPreviewWin& window_;
};

// The container of the canvas.
class PrintPreviewContainer : public QWidget {
    Q_OBJECT
public:
    PrintPreviewContainer(PrintPreviewWin& window, QWidget* parent);
    QWidget* Canvas1() const { return canvas_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PrintPreviewCanvas* canvas_;
};

class PrintPreviewWin : public QWidget {
    Q_OBJECT
public:
    PrintPreviewWin();
    static SingleInstance<PrintPreviewWin>& instance();

    // Where the page comes from; set by the command that opens the window.
    void setReach(MainWindowReach reach) { reach_ = std::move(reach); }
    // The page held by the open main window; a null image when there is none.
    QImage Printpic() const;

    PrintPreviewContainer* PrintPreviewControl() const { return control_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* PrintButton() const { return print_; }

    void PrintButton_Action();
    void CancelButton_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MainWindowReach reach_;
    PrintPreviewContainer* control_;
    QPushButton* cancel_;
    QPushButton* print_;
};

}  // namespace lanewise::reports
