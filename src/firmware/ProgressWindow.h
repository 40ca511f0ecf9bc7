#pragma once
// The small window that shows how far a firmware transfer has come: a progress bar, the
// warning not to take the watch out of the pod, and a Close button that the transfer enables
// when it leaves the window open at its end. It exists at most once; the transfers drive it
// through progressWindowProgress().

#include "firmware/FirmwareLoader.h"
#include "platform/SingleInstance.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace lanewise::firmware {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    ProgressWindow();

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BevelButton1 = nullptr;

    // The one window of the process: taken when open, made otherwise.
    static SingleInstance<ProgressWindow>& instance();

    void Event_Open();
    void Label1_Open();
    void BevelButton1_Open();
    void BevelButton1_Action();

private:
    void CreateControls();
};

// The progress window as a transfer drives it: setting the bar or enabling the button opens
// a window when none is open; closing closes the open one.
FirmwareProgress progressWindowProgress();

}  // namespace lanewise::firmware
