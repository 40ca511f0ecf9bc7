/*
 * Drives a pod's image from serial port to log store as a chain of timer ticks on the GUI thread.
 * USBConnect_ runs FindCOM until a port stays open; FindCOM then stops that timer and starts
 * MacUploadTimer_, so searching and receiving take turns. Each reception tick works on the shared
 * reception state and reports back through setLabel, setBar and showReceiving. A whole image
 * passes through completeReception to ImportValidLogs, which hands the new logs to the host and
 * steps, and the window closes itself. Closing stops the timers before the port is released.
 */
#include "imageupload/UploadWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "device/PodController.h"
#include "imageupload/ImageMerge.h"
#include "imageupload/ImageScan.h"
#include "imageupload/PagewiseDownload.h"
#include "imageupload/PodImage.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/serial/PortList.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

namespace lanewise {

using namespace imageupload;

namespace {
constexpr int kTickMillis = 500;
}  // namespace

// Members are initialised in the order the header declares them, so Serial1_ must stay declared
// before link_, which is built from the transport it points to. Serial1_ is dereferenced here and
// in the body, so makeTransport has to return a transport, not null.
UploadWindow::UploadWindow(UploadSlice slice, UploadHost& host, Window1Steps& steps,
                           DeviceLink& mainLink, TransportFactory makeTransport, Hold hold)
    : slice_(slice),
      host_(host),
      steps_(steps),
      hold_(std::move(hold)),
      Serial1_(makeTransport()),
      link_(mainLink, *Serial1_) {
    setObjectName(QStringLiteral("UploadWindow"));
    setFixedSize(kWidth, 76);

    UploadProgressBar_ = new QProgressBar(this);
    UploadProgressBar_->setObjectName(QStringLiteral("UploadProgressBar"));
    UploadProgressBar_->setRange(0, kImageSize);
    UploadProgressBar_->setValue(0);
    UploadProgressBar_->setTextVisible(false);
    UploadProgressBar_->setGeometry(10, 8, kWidth - 20, 20);

    // Hidden until the pod's port is open; then it names the port.
    COMLabel_ = new QLabel(this);
    COMLabel_->setObjectName(QStringLiteral("COMLabel"));
    COMLabel_->setGeometry(kWidth - 130, 36, 120, 20);
    COMLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    COMLabel_->hide();

    MacUploadTimer_ = new QTimer(this);
    MacUploadTimer_->setObjectName(QStringLiteral("MacUploadTimer"));
    MacUploadTimer_->setInterval(kTickMillis);

    Serial1_->configure(kImageLine);
    // DTR starts low, so that FindCOM's switch to true and back is a full pulse.
    Serial1_->setDtr(false);

    PercentageLabel_ = new QLabel(this);
    PercentageLabel_->setObjectName(QStringLiteral("PercentageLabel"));
    PercentageLabel_->setGeometry(10, 36, kWidth - 150, 20);

    ErrorBox_ = new QPlainTextEdit(this);
    ErrorBox_->setObjectName(QStringLiteral("ErrorBox"));
    ErrorBox_->setReadOnly(true);
    ErrorBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ErrorBox_->setGeometry(10, 34, kWidth - 20, 66);
    ErrorBox_->hide();
    ErrorBox_->setEnabled(false);

    UploadTimer_ = new QTimer(this);
    UploadTimer_->setObjectName(QStringLiteral("UploadTimer"));
    UploadTimer_->setInterval(kTickMillis);

    USBConnect_ = new QTimer(this);
    USBConnect_->setObjectName(QStringLiteral("USBConnect"));
    USBConnect_->setInterval(kTickMillis);

    // Wraps a handler for its timer: the action runs inside guard_ and, when a hold was given,
    // inside hold_ too. completeReception may close the window from within such an action, and
    // closeEvent leaves the deletion to the same guard. A handler called directly gets neither
    // wrapping.
    const auto held = [this](void (UploadWindow::*action)()) {
        return [this, action] {
            guard_.held([this, action] {
                if (hold_) {
                    hold_([this, action] { (this->*action)(); });
                } else {
                    (this->*action)();
                }
            });
        };
    };
    connect(MacUploadTimer_, &QTimer::timeout, this, held(&UploadWindow::MacUploadTimer_Action));
    connect(UploadTimer_, &QTimer::timeout, this, held(&UploadWindow::UploadTimer_Action));
    connect(USBConnect_, &QTimer::timeout, this, held(&UploadWindow::USBConnect_Action));

    PercentageLabel_Open();
    // Last, because it starts USBConnect_, whose handler uses the widgets and connections made
    // above. The first search comes a tick later, not during construction.
    Event_Open();
}

// Covers a window destroyed without a close event; after Event_Close the port is closed already
// and nothing is left to do here.
UploadWindow::~UploadWindow() {
    if (Serial1_ && Serial1_->isOpen()) {
        Serial1_->close();
    }
}

void UploadWindow::setHeight(int height) {
    setFixedSize(kWidth, height);
}

void UploadWindow::PercentageLabel_Open() {
    PercentageLabel_->setText(languageText(texts::UploadFirstStatus));
}

void UploadWindow::Event_Open() {
    lwp_data = dataFolder();
    ErrorBox_->setEnabled(false);
    ErrorBox_->hide();
    setHeight(kOpenHeight);
    USBConnect_->setSingleShot(false);
    USBConnect_->start();
    // 0 means that no interval was chosen. The constructor's call finds 0 and sets 500; a later
    // call keeps whatever nonzero value TimerInt then holds.
    if (TimerInt == 0) {
        TimerInt = 500;
    }
    UploadTimer_->setInterval(TimerInt);
    setWindowTitle(languageText(texts::UploadTitle));
}

// One pass over the system's ports, run on each USBConnect_ tick. The pass goes through the whole
// list even after a pod was opened, so that ports.txt names the later ports too.
void UploadWindow::FindCOM() {
    const bool writeList = !lwp_data.isEmpty() && QDir(lwp_data).exists();
    QByteArray list;
    PercentageLabel_->setText(languageText(texts::UploadSearching));
    // The label was just written directly, not through setLabel, so the state's record of the
    // shown text is set to Other, the value for which setLabel changes nothing.
    reception.label = ReceptionText::Other;
    const QList<PortInfo> ports = availablePorts();
    for (int i = 0; i < ports.size(); ++i) {
        const PortInfo& port = ports[i];
        if (writeList) {
            list += port.name.toUtf8() + '\n';
        }
        // With two pods listed, the first one opened stays in use.
        if (!isPodPortPrefix(port.name) || MacUploadTimer_->isActive()) {
            continue;
        }
        Serial1_->setPortName(port.location.isEmpty() ? port.name : port.location);
        Serial1_->configure(kImageLine);
        // The port is opened twice: this first time just for the DTR pulse, the second time to
        // stay open for the image. A failed first open skips the pulse, but the second is still
        // tried.
        if (Serial1_->open() == TransportStatus::Ok) {
            // The pulse restarts the pod, which then streams its image.
            Serial1_->setDtr(true);
            Serial1_->setDtr(false);
            Serial1_->close();
        }
        // The search pauses before the lasting open and resumes if that fails. With two
        // candidates, a failure on the first restarts the timer and a success on the second stops
        // it again for good.
        USBConnect_->stop();
        if (Serial1_->open() == TransportStatus::Ok) {
            PercentageLabel_->setText(languageText(texts::UploadPortOpened));
            COMLabel_->setVisible(true);
            // The number shown is the port's place in the whole list, counted from 0: a pod listed
            // third shows 2, whatever its port name says.
            COMLabel_->setText(languageText(texts::UploadComPort).arg(i));
            MacUploadTimer_->setSingleShot(false);
            MacUploadTimer_->start();
        } else {
            USBConnect_->start();
        }
    }
    if (writeList) {
        const WriteResult written =
            replaceFile(QDir(lwp_data).filePath(QStringLiteral("ports.txt")), list);
        if (!written.ok()) {
            qCDebug(lcLanewise) << "ports.txt not written";
        }
    }
}

void UploadWindow::HeartRateDownload() {
    // The qualified name is needed: inside the class the plain one would find this method itself.
    // The same holds for completeReception and ImportValidLogs below. The lambda is the download's
    // way to show its failure in this window.
    imageupload::HeartRateDownload({link_, Flash, slice_.yeararray, host_, steps_, [this] {
                                        ErrorBox_->setEnabled(true);
                                        ErrorBox_->setVisible(true);
                                        setHeight(kErrorHeight);
                                        ErrorBox_->setPlainText(
                                            languageText(texts::UploadFailedAfterRetries));
                                    }});
}

void UploadWindow::MacUploadTimer_Action() {
    if (!Serial1_->isOpen()) {
        return;
    }
    // The window passes itself as the ReceptionView, so label, bar and size may change during this
    // call. True means that the image is ready to be completed.
    if (receptionTick(reception, *Serial1_, *this)) {
        completeReception();
    }
}

void UploadWindow::completeReception() {
    // No further tick may start while the image is taken over. If it turns out not to be whole,
    // the timer is started again and reception goes on with the same state.
    MacUploadTimer_->stop();
    const Received received = imageupload::completeReception(reception, *Serial1_, *this);
    if (!received.whole) {
        MacUploadTimer_->start();
        return;
    }
    // Written before the check, so an image that fails it is on disk as well. A failed write is
    // logged and does not stop the import.
    if (!lwp_data.isEmpty() && QDir(lwp_data).exists()) {
        const WriteResult written =
            replaceFile(QDir(lwp_data).filePath(QStringLiteral("log.bin")), received.image);
        if (!written.ok()) {
            qCDebug(lcLanewise) << "log.bin not written";
        }
    }
    const CheckedImage checked = checkImage(received.image);
    // Neither timer is restarted on this path, so the error text stays until the window is closed,
    // and the port stays open until then.
    if (!checked.passed) {
        ErrorBox_->setPlainText(languageText(texts::UploadCheckFailed));
        ErrorBox_->setEnabled(true);
        ErrorBox_->setVisible(true);
        setHeight(kErrorHeight);
        qCDebug(lcLanewise) << "CRCcheckFailed";
        Serial1_->flush();
        return;
    }
    qCDebug(lcLanewise) << "CrcCheckPassed";
    setLabel(ReceptionText::CheckPassed, 0);
    // The order matters: ImportValidLogs consumes UploadedLog, and close comes last because it
    // tears down the port and asks for the window's deletion.
    UploadedLog = scanImage(checked.working, checked.version, checked.user);
    ImportValidLogs();
    close();
}

// Merges UploadedLog into the store and records where the new logs went. The three arrays run in
// parallel: entry i of each describes the same log. They are cleared first, so they hold the
// places of the latest import alone.
void UploadWindow::ImportValidLogs() {
    const std::vector<LogPlace> created =
        imageupload::ImportValidLogs(slice_.yeararray, UploadedLog, {slice_.s, slice_.StrokeType});
    YearArray.clear();
    DayArray.clear();
    LogArray.clear();
    for (const LogPlace& place : created) {
        YearArray.push_back(place.year);
        DayArray.push_back(place.dayOfYear);
        LogArray.push_back(place.index);
    }
    // Emptied once merged, so that a second call has no logs to add again.
    UploadedLog.clear();
    finishUpload(host_, steps_, created, slice_.AutoExport);
}

void UploadWindow::Event_Close() {
    // Timers first: a search tick after the port was closed could open it again.
    MacUploadTimer_->stop();
    USBConnect_->stop();
    UploadTimer_->stop();
    PercentageLabel_->clear();
    if (Serial1_->isOpen()) {
        Serial1_->close();
    }
}

void UploadWindow::closeEvent(QCloseEvent* event) {
    // The teardown and the deletion request run only when the guard grants the close; otherwise
    // the event is accepted and nothing else happens.
    if (!guard_.beginClose()) {
        event->accept();
        return;
    }
    Event_Close();
    event->accept();
    guard_.deleteWhenIdle();
}

// percent counts for Percent alone, where 42 gives "42" followed by the language text; the other
// cases ignore it.
void UploadWindow::setLabel(ReceptionText text, int percent) {
    switch (text) {
        case ReceptionText::Other:
            break;
        case ReceptionText::StoppedShort:
            PercentageLabel_->setText(languageText(texts::UploadStoppedShort));
            break;
        case ReceptionText::Waiting:
            PercentageLabel_->setText(languageText(texts::UploadWaiting));
            break;
        case ReceptionText::Percent:
            PercentageLabel_->setText(QString::number(percent) +
                                      languageText(texts::UploadPercentReceived));
            break;
        case ReceptionText::CheckPassed:
            PercentageLabel_->setText(languageText(texts::UploadCheckPassed));
            break;
    }
}

void UploadWindow::setBar(qint64 value) {
    // Clamped while still 64 bits wide, then narrowed: -5 shows an empty bar and a value above
    // kImageSize a full one, where narrowing first could wrap a large value.
    UploadProgressBar_->setValue(static_cast<int>(std::clamp<qint64>(value, 0, kImageSize)));
}

void UploadWindow::showReceiving() {
    ErrorBox_->setEnabled(false);
    ErrorBox_->hide();
    setHeight(kReceivingHeight);
    // The window may have been made hidden and searched unseen; the arriving image brings it up.
    show();
}

}  // namespace lanewise
