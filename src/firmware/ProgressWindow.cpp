/*
 * Shows the progress of a firmware transfer in a single window that is reached through a shared
 * SingleInstance. A transfer does not hold the window itself: it calls the functions from
 * progressWindowProgress, and these look the window up at each step. The controls are built with
 * fixed texts first, which the Open methods then replace from the language table.
 */
#include "firmware/ProgressWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"

#include "platform/widgets/FitTexts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace lanewise::firmware {

namespace {

// The open window, or a new one shown: a transfer's next step brings back a window the user
// closed or hid.
ProgressWindow* shownWindow() {
    ProgressWindow* w = ProgressWindow::instance().get();
    if (!w->isVisible()) {
        w->show();
    }
    return w;
}

}  // namespace

ProgressWindow::ProgressWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("Update Progress"));
    resize(600, 114);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The controls come first because the Open methods write to them through their pointers.
    // makeRoomForTexts follows the two that set the label and the button, so it works with the
    // texts in the user's language.
    CreateControls();
    Label1_Open();
    BevelButton1_Open();
    makeRoomForTexts(this);
    Event_Open();
}

void ProgressWindow::CreateControls() {
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 14, 560, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Label1 = new QLabel(QStringLiteral("DO NOT REMOVE WATCH FROM POD DURING UPDATING"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(138, 46, 442, 20);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setTextInteractionFlags(Qt::NoTextInteraction);

    BevelButton1 = new QPushButton(QStringLiteral("Close"), this);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    BevelButton1->setGeometry(270, 78, 60, 22);
    BevelButton1->setFocusPolicy(Qt::NoFocus);
    BevelButton1->setAutoDefault(false);
    // Stays disabled until the transfer calls enableClose at its end; a window made anew in
    // mid-transfer starts disabled again.
    BevelButton1->setEnabled(false);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
}

SingleInstance<ProgressWindow>& ProgressWindow::instance() {
    static SingleInstance<ProgressWindow> window;
    return window;
}

void ProgressWindow::Event_Open() {
    setWindowTitle(languageText(texts::ProgressWindowTitle));
}

void ProgressWindow::Label1_Open() {
    Label1->setText(languageText(texts::ProgressWindowWarning));
}

void ProgressWindow::BevelButton1_Open() {
    BevelButton1->setText(languageText(texts::ProgressWindowClose));
}

void ProgressWindow::BevelButton1_Action() {
    // Closes by way of the shared instance, the same path a transfer's close takes.
    instance().close();
}

// The functions capture nothing and find the window on each call, so they hold no pointer that a
// window closed between two blocks could leave dangling. A window made anew starts at 0 and takes
// the current percentage from the same call.
FirmwareProgress progressWindowProgress() {
    FirmwareProgress progress;
    progress.setValue = [](int percent) { shownWindow()->ProgressBar1->setValue(percent); };
    progress.enableClose = [] { shownWindow()->BevelButton1->setEnabled(true); };
    progress.close = [] { ProgressWindow::instance().close(); };
    return progress;
}

}  // namespace lanewise::firmware
