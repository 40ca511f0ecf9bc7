/*
 * Shows the offer of a newer version, then turns the same window into the download's progress
 * display. Init stores the offer's values, Install passes them to download_, and download_ calls
 * back through the private DownloadView methods with progress, messages, the finished file and the
 * request to quit. Later, Cancel and the close box each abandon the download before the window
 * goes. UpdaterDialogs creates the window on the first offer and reuses it for as long as it is
 * visible.
 */
#include "updater/UpdateWindow.h"

#include "platform/MessageBox.h"
#include "platform/OpenUrl.h"
#include "platform/Text.h"
#include "updater/UpdaterPrefs.h"
#include "updater/UpdaterTexts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace lanewise::updater {

namespace {

// Cancel stays disabled for this long, in milliseconds, after Install is pressed.
constexpr int kCancelDelayMs = 2000;
// The design's places: the offer's text, the row of buttons (or of the bar and Cancel) below
// it, and the window's height with the row there.
constexpr int kInfo2Top = 46;
constexpr int kRowTop = 69;
constexpr int kDesignHeight = 109;
// Air between the offer's last line and the row.
constexpr int kRowAir = 4;

}  // namespace

UpdateWindow::UpdateWindow(QString shortVersion, std::function<void()> quit)
    : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      shortVersion_(std::move(shortVersion)),
      quit_(std::move(quit)),
      download_(*this) {
    // Closing deletes the window and download_ with it, so an owner has to hold it through a
    // QPointer, as UpdaterDialogs does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(updaterText(UpdaterText::kUpdateWindowTitle));
    resize(600, 109);
    setMinimumSize(64, 64);

    Info1 = new QLabel(updaterText(UpdaterText::kNewUpdateAvailable), this);
    Info1->setGeometry(20, 14, 560, 20);
    QFont bold = Info1->font();
    bold.setBold(true);
    Info1->setFont(bold);
    Info2 = new QLabel(updaterText(UpdaterText::kXIsAvailable), this);
    Info2->setGeometry(20, kInfo2Top, 560, 30);
    Info2->setWordWrap(true);
    Info2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LaterButton = new QPushButton(updaterText(UpdaterText::kRemindMeLater), this);
    LaterButton->setGeometry(101, 69, 150, 20);
    InstallButton = new QPushButton(updaterText(UpdaterText::kInstallUpdate), this);
    InstallButton->setGeometry(354, 69, 178, 20);
    InstallButton->setDefault(true);
    bar = new QProgressBar(this);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setGeometry(20, 69, 398, 20);
    bar->hide();
    CancelButton = new QPushButton(updaterText(UpdaterText::kCancel), this);
    CancelButton->setGeometry(430, 69, 150, 20);
    CancelButton->hide();
    EnableCancelButtonTimer = new QTimer(this);
    EnableCancelButtonTimer->setInterval(kCancelDelayMs);
    EnableCancelButtonTimer->setSingleShot(true);
    setTabOrder(InstallButton, LaterButton);
    setTabOrder(LaterButton, CancelButton);

    connect(InstallButton, &QPushButton::clicked, this, &UpdateWindow::InstallButton_Action);
    connect(LaterButton, &QPushButton::clicked, this, &UpdateWindow::LaterButton_Action);
    connect(CancelButton, &QPushButton::clicked, this, &UpdateWindow::CancelButton_Action);
    connect(EnableCancelButtonTimer, &QTimer::timeout, this,
            &UpdateWindow::EnableCancelButtonTimer_Action);

    placeRow();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void UpdateWindow::placeRow() {
    // A language whose offer takes two lines at the label's width moves the row below them
    // and the window grows by as much, so neither the buttons nor the bar meet the text.
    const int lines = Info2->heightForWidth(Info2->width());
    // The value in lines is a height in pixels, not a count. With a text 32 high the row goes to
    // 46 + 32 + 4 = 82 and the window becomes 109 + 82 - 69 = 122 high; with 16 the sum is 66, so
    // the row stays at 69.
    const int rowTop = std::max(kRowTop, kInfo2Top + lines + kRowAir);
    Info2->resize(Info2->width(), rowTop - kRowAir - kInfo2Top);
    for (QWidget* control :
         {static_cast<QWidget*>(LaterButton), static_cast<QWidget*>(InstallButton),
          static_cast<QWidget*>(bar), static_cast<QWidget*>(CancelButton)}) {
        control->move(control->x(), rowTop);
    }
    resize(width(), kDesignHeight + rowTop - kRowTop);
}

void UpdateWindow::Init(const QString& version, const QString& releaseNotes, const QString& url,
                        std::int32_t length, const QString& md5, const QString& appname,
                        const QString& signature) {
    Q_UNUSED(releaseNotes);
    setWindowTitle(updaterText(UpdaterText::kUpdateWindowTitle));
    // Kept until Install is pressed. The download takes its own copy at start, so a later Init on
    // this window does not alter one already running.
    values_.DownloadURL = url;
    values_.DownloadLength = length;
    values_.DownloadCheckSum = md5;
    values_.DownloadSignature = signature;
    Info1->setText(
        replaceFirst(updaterText(UpdaterText::kNewUpdateAvailable), QStringLiteral("%"), appname));
    QString info = updaterText(UpdaterText::kXIsAvailable);
    // The application name goes in last, so a %2 or %3 inside it is not taken for a placeholder.
    info = replaceFirst(info, QStringLiteral("%3"), shortVersion_);
    info = replaceFirst(info, QStringLiteral("%2"), version);
    info = replaceFirst(info, QStringLiteral("%1"), appname);
    Info2->setText(info);
    placeRow();
    show();
}

void UpdateWindow::InstallButton_Action() {
    InstallButton->setEnabled(false);
    InstallButton->hide();
    LaterButton->hide();
    bar->show();
    // Cancel takes part of the row at once but answers only when the single-shot timer enables it.
    CancelButton->setEnabled(false);
    CancelButton->show();
    EnableCancelButtonTimer->start();
    download_.start(values_);
}

void UpdateWindow::LaterButton_Action() {
    // Clears the version the engine stored with this offer; Cancel and the close box leave it
    // stored.
    setLastUpdateVersion(QString());
    download_.abandon();
    close();
}

void UpdateWindow::CancelButton_Action() {
    // The method is public and can be called without a click, so the delay is enforced here as
    // well as by the disabled button.
    if (!CancelButton->isEnabled()) {
        return;
    }
    download_.abandon();
    close();
}

void UpdateWindow::EnableCancelButtonTimer_Action() {
    CancelButton->setEnabled(true);
}

// Also reached through close() from Later and Cancel, which have abandoned already; a second
// abandon finds no request and does nothing more.
void UpdateWindow::closeEvent(QCloseEvent* event) {
    download_.abandon();
    EnableCancelButtonTimer->stop();
    QWidget::closeEvent(event);
}

void UpdateWindow::showDownloadMessage(const QString& text) {
    MsgBox(text, this);
}

void UpdateWindow::setDownloadProgress(int percent) {
    // QProgressBar ignores a value outside its range, so 104 would leave the bar where it stood;
    // clamped, it shows 100.
    bar->setValue(std::clamp(percent, 0, 100));
}

bool UpdateWindow::openInstaller(const QString& path) {
    // False makes the download show its failed-to-launch message and leaves the program running.
    return openUrl(QUrl::fromLocalFile(path));
}

void UpdateWindow::quitProgram() {
    // Calling an empty std::function would throw.
    if (quit_) {
        quit_();
    }
}

UpdaterDialogs::UpdaterDialogs(QString shortVersion, std::function<void()> quit)
    : shortVersion_(std::move(shortVersion)), quit_(std::move(quit)) {}

// The window has no parent, so it is deleted here. If it was closed and deleted before, the
// QPointer is null and nothing happens.
UpdaterDialogs::~UpdaterDialogs() {
    delete window_;
}

void UpdaterDialogs::showUpdaterMessage(const QString& text) {
    MsgBox(text);
}

void UpdaterDialogs::offerUpdate(const FeedOffer& offer, const QString& appname) {
    // A closed window can linger until the event loop deletes it. It counts as gone once it is not
    // visible, and asking for its deletion twice is harmless. A minimized window is still visible
    // to Qt and gets the new offer.
    if (!window_ || !window_->isVisible()) {
        if (window_) {
            window_->deleteLater();
        }
        window_ = new UpdateWindow(shortVersion_, quit_);
    }
    window_->Init(offer.version, offer.releaseNotes, offer.url, offer.length, offer.md5, appname,
                  offer.signature);
}

// Null before the first offer and again once the closed window has been deleted.
UpdateWindow* UpdaterDialogs::window() const {
    return window_;
}

}  // namespace lanewise::updater
