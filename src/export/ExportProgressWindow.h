#pragma once
// The small windows that show how far an export of logs has got: a progress bar, the
// percentage beside a caption, and a Cancel button. Every export window is one of these;
// each kind exists at most once, and closing it, by its button, its close box or the
// export, clears its Open flag, which the export watches between two logs.

#include "platform/SingleInstance.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace lanewise {

class ExportProgressWindow : public QWidget {
    Q_OBJECT
public:
    QProgressBar* ProgressBar1;
    QLabel* ExportLabel;
    QLabel* Label1;
    QPushButton* BevelButton1;

    // Set by an export that watches the window, right after showing it; false again once
    // the window closes for any reason.
    bool Open = false;

    // The bar at the whole part of the percentage, and the percentage as text ("37%").
    void showProgress(double percent);

protected:
    explicit ExportProgressWindow(const QString& title);

    // The Cancel button: closes the window.
    virtual void BevelButton1_Action();
    // Runs while the window closes.
    void BevelButton1_Close();
    // The caption and the button take the language table's texts.
    void Label1_Open();
    void BevelButton1_Open();

    void closeEvent(QCloseEvent* event) override;
};

// The progress window of the TCX exports, titled "TCX Export".
class TCXexportWindow : public ExportProgressWindow {
    Q_OBJECT
public:
    TCXexportWindow();

    // The one window of the process: taken when open, made otherwise.
    static SingleInstance<TCXexportWindow>& instance();
};

}  // namespace lanewise
