/*
 * Runs one heart-rate download inside a window and shows its progress. open() creates the window
 * and calls Event_Open, which stays in HRUPLOAD until the download has returned; meanwhile the
 * download reports back through the HrUploadView overrides. running_ and closeRequested_ link the
 * two sides: a close during the download becomes a request that the reading polls, and the window
 * closes itself afterwards.
 */
#include "hrdownload/HeartRateUpload.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/LapcloudExportWindow.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FitTexts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>

namespace lanewise {

namespace {
// The window that the next get() makes is for this download.
const downloads::HrDownload* pendingPart = nullptr;
// Kept outside the window, so one observer serves successive downloads; an empty function turns it
// off.
std::function<void(const downloads::HrUploadResult&)> resultObserver;

// Tall enough for the whole error box, whose lower edge lies at 109.
constexpr int kErrorHeight = 120;
}  // namespace

HeartRateUpload::HeartRateUpload(downloads::HrDownload part)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      part_(part) {
    setWindowTitle(QStringLiteral("Uploading..."));
    resize(428, 76);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    // The pod is already connected: its port is the link's.
    const Transport* transport = part_.state.link.transport();
    COMLabel = new QLabel(
        languageText(texts::HrUploadPort).arg(transport ? transport->portName() : QString()), this);
    COMLabel->setObjectName(QStringLiteral("COMLabel"));
    COMLabel->setGeometry(323, 44, 85, 20);

    UploadProgressBar = new QProgressBar(this);
    UploadProgressBar->setObjectName(QStringLiteral("UploadProgressBar"));
    UploadProgressBar->setGeometry(20, 14, 388, 20);
    UploadProgressBar->setRange(0, 100);
    UploadProgressBar->setValue(0);

    PercentageLabel = new QLabel(QStringLiteral("Searching for USB pod"), this);
    PercentageLabel->setObjectName(QStringLiteral("PercentageLabel"));
    PercentageLabel->setGeometry(20, 44, 291, 20);

    // Lies over PercentageLabel and reaches below the initial height of 76, so it stays hidden
    // until showReadError enlarges the window.
    ErrorBox = new QTextEdit(this);
    ErrorBox->setObjectName(QStringLiteral("ErrorBox"));
    ErrorBox->setGeometry(20, 43, 291, 66);
    ErrorBox->setReadOnly(true);
    ErrorBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ErrorBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ErrorBox->setEnabled(false);
    ErrorBox->setVisible(false);
    makeRoomForTexts(this);
}

HeartRateUpload::~HeartRateUpload() = default;

SingleInstance<HeartRateUpload>& HeartRateUpload::instance() {
    // Creation needs pendingPart to be set, so a window may only be made through open().
    static SingleInstance<HeartRateUpload> window([] { return new HeartRateUpload(*pendingPart); });
    return window;
}

HeartRateUpload* HeartRateUpload::find() {
    return instance().find();
}

void HeartRateUpload::open(downloads::HrDownload part) {
    bool created = false;
    // Points at the local parameter just for the duration of show(); the constructor copies the
    // part. If a window is already open, the new part is not used.
    pendingPart = &part;
    HeartRateUpload* w = instance().show(&created);
    pendingPart = nullptr;
    if (created) {
        w->Event_Open();
    }
}

void HeartRateUpload::setResultObserver(
    std::function<void(const downloads::HrUploadResult&)> observer) {
    resultObserver = std::move(observer);
}

void HeartRateUpload::Event_Open() {
    HRUPLOAD();
}

void HeartRateUpload::HRUPLOAD() {
    // Keeps the window alive until this method returns, although close() below already asks for
    // its deletion.
    WindowGuard::Busy busy(guard_);
    running_ = true;
    // Without a data folder the download still runs, with an empty folder name for the raw log.
    const downloads::HrUploadResult result =
        downloads::HRUPLOAD(part_, *this, ensureDataFolder() ? dataFolder() : QString());
    // Must be cleared before close(), or closeEvent would refuse it and the window would stay
    // open.
    running_ = false;
    if (resultObserver) {
        resultObserver(result);
    }
    close();
}

void HeartRateUpload::closeEvent(QCloseEvent* event) {
    // readFlash asks for the flag before each page, so the reading ends at the next page. A
    // request made after the reading changes nothing: saving, erasing and export run on, and the
    // window closes at the end as usual.
    if (running_) {
        // The download ends its reading and closes the window itself.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    if (!guard_.beginClose()) {
        event->accept();
        return;
    }
    event->accept();
    guard_.deleteWhenIdle();
}

void HeartRateUpload::showLogCount(quint32 logs) {
    PercentageLabel->setText(languageText(texts::HrUploadLogCount) + QLatin1Char(' ') +
                             QString::number(logs));
}

void HeartRateUpload::showProgress(int percent) {
    UploadProgressBar->setValue(percent);
}

void HeartRateUpload::showReadError() {
    ErrorBox->setEnabled(true);
    ErrorBox->setVisible(true);
    // Makes the box's lower edge visible; the width stays as the user left it.
    resize(width(), kErrorHeight);
    ErrorBox->setText(languageText(texts::HrUploadReadError));
}

void HeartRateUpload::showUploadIncomplete() {
    MsgBox(QString::fromLatin1(kUploadingIncomplete), this);
}

void HeartRateUpload::showExportProgress(int percent) {
    LapcloudExportWindow* w = LapcloudExportWindow::instance().show();
    bool& cancel = part_.state.exitexportbool;
    // Sets the same flag that the download hands to autoExport, so cancelling in the export window
    // does not close this one.
    w->cancelled = [&cancel] { cancel = true; };
    w->showProgress(percent);
}

void HeartRateUpload::closeExportProgress() {
    LapcloudExportWindow::instance().close();
}

}  // namespace lanewise
