/*
 * Shows one window with a text report and three buttons that run diagnostic steps on the pod link.
 * open() hands the part to the window through pendingPart, and a newly made window then sets its
 * boot loader button from it. A click passes through the guard to its action and on to run(),
 * which keeps this window and its owner marked busy while the step works. Closing during a step
 * therefore puts off the deletion until the step has returned.
 */
#include "diagnostics/Diagnostics.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "diagnostics/SelfTest.h"
#include "firmware/FirmwareTexts.h"
#include "firmware/ProgressWindow.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FitTexts.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <optional>

namespace lanewise {

namespace {
// The window that the next get() makes is for this part.
const DiagnosticsPart* pendingPart = nullptr;

constexpr int kWidth = 453;
constexpr int kHeight = 593;
// The report keeps these margins to the window's right and lower edges as the window resizes.
constexpr int kReportRightMargin = 20;
constexpr int kReportBottomMargin = 49;

QPushButton* button(const char* name, const QString& caption, QRect place, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    // A click leaves the keyboard focus where it was, for instance in the report.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

Diagnostics::Diagnostics(DiagnosticsPart part)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      part_(std::move(part)) {
    setObjectName(QStringLiteral("Diagnostics"));
    setWindowTitle(QStringLiteral("Heart Rate Pod Diagnostics"));
    resize(kWidth, kHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    TextArea1 = new QTextEdit(this);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setGeometry(20, 14, 413, 530);
    TextArea1->setAcceptRichText(false);
    TextArea1->setTabChangesFocus(true);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setLineWrapMode(QTextEdit::WidgetWidth);

    // The buttons' captions come from the language table, as their open handlers set them.
    WatchRefresh = button("WatchRefresh", languageText(texts::DiagnosticsWatchRefresh),
                          {20, 556, 137, 22}, this);
    WatchRefresh->hide();
    PodDiagnostics = button("PodDiagnostics", languageText(texts::DiagnosticsPodDiagnostics),
                            {296, 556, 137, 22}, this);
    BootLoader =
        button("BootLoader", languageText(texts::DiagnosticsBootLoader), {169, 556, 115, 22}, this);
    // Stays disabled until Event_Open() has looked at the part.
    BootLoader->setEnabled(false);

    connect(WatchRefresh, &QPushButton::clicked, this,
            [this] { guard_.held([this] { WatchRefresh_Action(); }); });
    connect(PodDiagnostics, &QPushButton::clicked, this,
            [this] { guard_.held([this] { PodDiagnostics_Action(); }); });
    connect(BootLoader, &QPushButton::clicked, this,
            [this] { guard_.held([this] { BootLoader_Action(); }); });
    // Comes last, when the buttons and their captions exist to be measured.
    makeRoomForTexts(this);
}

Diagnostics::~Diagnostics() = default;

// The factory dereferences pendingPart, so a window may only be made from within open(), which
// sets it; find() and closeOpen() must not lead to a new one.
SingleInstance<Diagnostics>& Diagnostics::instance() {
    static SingleInstance<Diagnostics> window([] { return new Diagnostics(*pendingPart); });
    return window;
}

// The pointer to the caller's part is needed only during show(), because the constructor takes the
// part by value. When created stays false, the window keeps the part it was built with and the new
// one has no effect.
Diagnostics* Diagnostics::open(const DiagnosticsPart& part) {
    bool created = false;
    pendingPart = &part;
    Diagnostics* w = instance().show(&created);
    pendingPart = nullptr;
    if (created) {
        w->Event_Open();
    }
    return w;
}

Diagnostics* Diagnostics::find() {
    return instance().find();
}

void Diagnostics::closeOpen() {
    instance().close();
}

void Diagnostics::Event_Open() {
    BootLoader->setEnabled(part_.BootLoaderBoolean);
}

// Does nothing once the owner is closing. Otherwise the step runs to its end inside this call,
// with both windows marked busy, so the references it is given to this window stay valid.
void Diagnostics::run(const std::function<void()>& step) {
    if (part_.owner != nullptr && part_.owner->isClosing()) {
        return;
    }
    WindowGuard::Busy busy(guard_);
    // Optional because there may be no owner; declared out here so that the owner's mark lasts
    // through step() and not just to the end of the if block.
    std::optional<WindowGuard::Busy> owner;
    if (part_.owner != nullptr) {
        owner.emplace(*part_.owner);
    }
    step();
}

void Diagnostics::PodDiagnostics_Action() {
    run([this] { diagnostics::PodDiagnostics(part_.link, *this); });
}

void Diagnostics::WatchRefresh_Action() {
    run([this] { diagnostics::WatchRefresh(part_.link, *this); });
}

void Diagnostics::BootLoader_Action() {
    run([this] { diagnostics::BootLoader(part_.link, *this, *this, part_.dataFolder); });
}

QString Diagnostics::text() const {
    // The area keeps its lines apart by paragraphs; the report's line end is CR LF.
    return TextArea1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// CR LF becomes a single line feed for the text area, and text() turns it back: "a", CR LF, "b" is
// read out as it was set. A lone line feed in the input also comes back as CR LF.
void Diagnostics::setText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TextArea1->setPlainText(shown);
}

FirmwareProgress Diagnostics::loadProgress() {
    return firmware::progressWindowProgress();
}

QString Diagnostics::loadText(const FirmwareLoadResult& result) {
    return firmware::firmwareLoadText(result);
}

void Diagnostics::noUpgrade() {
    MsgBox(QString::fromLatin1(diagnostics::kNoBootloaderUpgrade), this);
}

// At the starting size of 453 by 593 this gives 453 - 20 - 20 = 413 by 593 - 14 - 49 = 530, the
// same rectangle the constructor sets. A change to one has to be made in the other.
void Diagnostics::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The report follows all four edges; the buttons keep their places.
    TextArea1->setGeometry(20, 14, width() - 20 - kReportRightMargin,
                           height() - 14 - kReportBottomMargin);
}

void Diagnostics::closeEvent(QCloseEvent* event) {
    // When beginClose() says no, the event is still accepted, but deletion is not asked for again.
    if (!guard_.beginClose()) {
        event->accept();
        return;
    }
    // A run still under way sees the window closing and ends at its next step; the guard
    // deletes the window once it has returned.
    event->accept();
    guard_.deleteWhenIdle();
}

}  // namespace lanewise
