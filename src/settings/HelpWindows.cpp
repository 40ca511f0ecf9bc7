/*
 * Builds the help windows: two show a picture chosen by language, one the program's details over a
 * backdrop, and one a page of labels at fixed places. PictureCanvas asks its source for the
 * picture at every paint, scales it to a width and shifts it up by an offset. In the scrolling
 * window the scroll bar holds the position: wheel steps move the bar, and its valueChanged sets
 * the offset. Links react to LinkLabel's pressed signal and open addresses made from the
 * configured one.
 */
#include "settings/HelpWindows.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/OpenUrl.h"
#include "platform/widgets/FitTexts.h"
#include "settings/HelpAddresses.h"
#include "settings/PictureScale.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace lanewise::settings {

// The image is null both when the language table names no file and when the file cannot be read.
QImage languageTablePicture(TextId id) {
    const QString path = languagePicture(id);
    return path.isEmpty() ? QImage() : QImage(path);
}

QSize pictureSize(TextId id) {
    const QString path = languagePicture(id);
    // Read from the file's header: the picture itself is not needed for its size.
    return path.isEmpty() ? QSize() : QImageReader(path).size();
}

PictureCanvas::PictureCanvas(Source source, QWidget* parent, std::function<int()> drawWidth)
    : QWidget(parent), source_(std::move(source)), drawWidth_(std::move(drawWidth)) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void PictureCanvas::setOffset(int pixels) {
    offset_ = pixels;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    // Cleared first, so that drawn_ stays empty when this paint finds nothing to draw.
    drawn_ = QRect();
    const QImage picture = source_ ? source_() : QImage();
    // The units window supplies a width function; the heart rate window does not, so there the
    // canvas's own width counts.
    const int width = drawWidth_ ? drawWidth_() : this->width();
    const auto size = scaledPictureSize(picture.size(), width);
    if (!size) {
        return;
    }
    // An offset of 80 puts the picture's top at y -80; the painter clips what lies outside the
    // canvas.
    drawn_ = QRect(QPoint(0, -offset_), *size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(drawn_, picture, picture.rect());
}

void PictureCanvas::wheelEvent(QWheelEvent* event) {
    // One wheel step is 120 eighths of a degree; turning towards the user scrolls down.
    const int steps = -event->angleDelta().y() / 120;
    // A delta of -240 gives 2 steps and one of 120 gives -1. The integer division drops parts of a
    // step, so 60 gives 0 and sends no signal.
    if (steps != 0) {
        emit wheelSteps(steps);
    }
    // Ignoring the event lets Qt offer it to the parent widget as well.
    event->ignore();
}

// Fires on the press, not the release, and for any mouse button. The base class gets the event
// afterwards, which keeps text selection in the label working.
void LinkLabel::mousePressEvent(QMouseEvent* event) {
    emit pressed();
    QLabel::mousePressEvent(event);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    emit entered();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    emit left();
    QLabel::leaveEvent(event);
}

HRzonesExplanationWin::HRzonesExplanationWin(std::function<void()> calculate) : QWidget(nullptr) {
    setObjectName(QStringLiteral("HRzonesExplanationWin"));
    setWindowTitle(QStringLiteral("Heart rate zones explanation"));
    // The window is still hidden, so Qt delays the resize event until it is shown. Event_Resized,
    // which uses the canvas, the bar and the buttons, is therefore not called before they exist.
    resize(540, 486);
    setMinimumSize(540, 486);
    setMaximumSize(900, 900);

    canvas_ = new PictureCanvas([] { return languageTablePicture(texts::HRzonesPicture); }, this);
    canvas_->setObjectName(QStringLiteral("Canvas1"));
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("ScrollBar1"));
    scroll_->setRange(0, 100);
    scroll_->setSingleStep(8);
    scroll_->setPageStep(20);
    scroll_->setTracking(true);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("PushButton1"));
    calculate_ = new QPushButton(QStringLiteral("Calculate heart Zones"), this);
    calculate_->setObjectName(QStringLiteral("PushButton2"));
    setTabOrder(scroll_, close_);
    setTabOrder(close_, calculate_);

    // The one place where the offset changes: dragging the bar, its keys and the wheel all arrive
    // here through the bar's value.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        yscroll_ = kPixelsPerScrollUnit * value;
        canvas_->setOffset(yscroll_);
    });
    connect(canvas_, &PictureCanvas::wheelSteps, this, [this](int steps) {
        // Goes through the bar instead of setting the offset, so that bar and picture cannot drift
        // apart.
        scroll_->setValue(wheelScrollValue(scroll_->value(), steps, scroll_->maximum()));
    });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // The callback is moved into the connection, which then owns it. An empty one leaves the
    // button without effect.
    connect(calculate_, &QPushButton::clicked, this, [calculate = std::move(calculate)] {
        if (calculate) {
            calculate();
        }
    });

    close_->setText(languageText(texts::HRzonesClose));
    calculate_->setText(languageText(texts::HRzonesCalculate));
    // Called by hand because no resize event has arrived yet. It comes before Event_Open, which
    // works out the scroll range from the canvas size set here.
    Event_Resized();
    Event_Open();
}

void HRzonesExplanationWin::Event_Open() {
    scroll_->setMaximum(scrollMaximum(pictureSize(texts::HRzonesPicture), canvas_->size()));
}

void HRzonesExplanationWin::Event_Resized() {
    // The canvas and scroll bar follow every edge; the buttons the right and bottom ones.
    const int w = width();
    const int h = height();
    // At the smallest size, 540 by 486, the canvas is 500 by 430, the bar starts at x 523, Close
    // at x 440 and the calculate button at x 20, both buttons at y 452.
    canvas_->setGeometry(20, 14, w - 40, h - 56);
    scroll_->setGeometry(w - 17, 14, 17, h - 56);
    close_->setGeometry(w - 100, h - 34, 80, 22);
    calculate_->setGeometry(w - 520, h - 34, 231, 22);
    canvas_->update();
    // The range depends on the canvas size, so it follows each resize. If the new maximum lies
    // below the bar's value, Qt lowers the value and its signal moves the picture along.
    scroll_->setMaximum(scrollMaximum(pictureSize(texts::HRzonesPicture), canvas_->size()));
}

void HRzonesExplanationWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Event_Resized();
}

UnitsWindow::UnitsWindow() : QWidget(nullptr) {
    setObjectName(QStringLiteral("UnitsWindow"));
    setWindowTitle(QStringLiteral("Units Explanation"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(526, 422);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(-343, -225, 486, 370);
    label->setVisible(false);
    label->setText(QString());
    // The width is asked for at each paint through a lambda holding this window, which is the
    // canvas's parent and so outlives it.
    canvas_ = new PictureCanvas([] { return languageTablePicture(texts::UnitsPicture); }, this,
                                [this] { return width(); });
    canvas_->setObjectName(QStringLiteral("Canvas1"));
    canvas_->setGeometry(0, 0, 526, 418);
}

InfoWindow::InfoWindow(const QPixmap& backdrop) : QWidget(nullptr), backdrop_(backdrop) {
    setObjectName(QStringLiteral("InfoWindow"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(325, 254);

    auto* label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(145, 45, 180, 164);
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The program's name and the version number stay as they are in every language.
    label1->setText(QStringLiteral("LanewisePro\n") + languageText(texts::InfoDescription) +
                    QStringLiteral("\n\n") + languageText(texts::InfoVersionWord) +
                    QStringLiteral(" 2.20.0.3\n"));
    label1->setWordWrap(true);

    // Read once and captured by value, as the click handler outlives this constructor. The address
    // opened is thus the one on display, even if the setting changes while the window exists.
    const QString downloads = helpPageText(HelpPage::Downloads);
    link_ = new LinkLabel(this);
    link_->setObjectName(QStringLiteral("Label2"));
    link_->setGeometry(28, 221, 289, 20);
    QFont underlined = link_->font();
    underlined.setUnderline(true);
    link_->setFont(underlined);
    link_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    link_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    link_->setText(downloads);
    connect(link_, &LinkLabel::entered, this, [this] { link_->setCursor(Qt::PointingHandCursor); });
    connect(link_, &LinkLabel::pressed, this, [downloads] { openWebLink(QUrl(downloads)); });

    auto* label3 = new QLabel(this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(28, 199, 198, 20);
    label3->setFont(bold);
    label3->setText(languageText(texts::InfoSupportPrompt));

    setWindowTitle(QStringLiteral("LanewisePro ") + QCoreApplication::applicationVersion());
}

// A parent paints before its children, so the backdrop lies beneath the labels.
void InfoWindow::paintEvent(QPaintEvent*) {
    if (backdrop_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, backdrop_);
}

namespace {

struct QuickStartLabel {
    const char* name;
    QRect place;
    TextId text;  // w < 0: emptied when it opens
    // 0 keeps the label's default font; a positive size also makes it bold.
    int pointSize;
    bool blue;
};

// Marks a label without text: the constructor gives it an empty string and does not call
// languageText.
constexpr TextId kEmptied{-1, 0, 0, 0};

}  // namespace

Window4::Window4() : QWidget(nullptr) {
    setObjectName(QStringLiteral("Window4"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(600, 464);

    auto* close = new QPushButton(languageText(texts::QuickStartClose), this);
    close->setObjectName(QStringLiteral("PushButton1"));
    close->setGeometry(500, 428, 80, 16);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    const QuickStartLabel labels[] = {
        {"Label1", {21, 40, 560, 34}, texts::QuickStartPodReinstall, 0, false},
        {"Label2", {21, 61, 346, 34}, texts::QuickStartContactSupport, 0, false},
        {"Label3", {21, 83, 346, 34}, kEmptied, 0, true},
        {"Label4", {20, 6, 560, 34}, texts::QuickStartPodHeading, 25, false},
        {"Label5", {20, 117, 560, 34}, texts::QuickStartBatteryHeading, 25, false},
        {"Label6", {121, 154, 560, 34}, kEmptied, 0, true},
        {"Label7", {20, 176, 569, 23}, texts::QuickStartReturnWatch, 0, false},
        {"Label8", {20, 153, 99, 34}, texts::QuickStartOrderAt, 0, false},
        {"Label9", {21, 356, 560, 34}, kEmptied, 25, false},
        {"Label10", {21, 393, 569, 38}, texts::QuickStartNotCharging, 0, false},
        {"Label11", {20, 203, 569, 90}, texts::QuickStartContactDetails, 0, false},
        {"Label12", {20, 305, 569, 42}, texts::QuickStartBatteryWhen, 0, false},
    };
    // The labels must exist before the lookups by name below. Renaming "Label3" or "Label6" in the
    // table would make its lookup return null and leave its link unconnected.
    for (const QuickStartLabel& l : labels) {
        addLabel(l.name, l.place, l.text.w < 0 ? QString() : languageText(l.text), l.pointSize,
                 l.blue);
    }
    auto* contact = qobject_cast<LinkLabel*>(control(QStringLiteral("Label3")));
    // This changes the cursor of the whole window, so the left signal has to set the arrow again.
    connect(contact, &LinkLabel::entered, this, [this] { setCursor(Qt::PointingHandCursor); });
    connect(contact, &LinkLabel::left, this, [this] { setCursor(Qt::ArrowCursor); });
    // The address is built at the click, so a changed setting takes effect without reopening the
    // window.
    connect(contact, &LinkLabel::pressed, this,
            [] { openWebLink(helpPageUrl(HelpPage::Contact)); });
    auto* battery = qobject_cast<LinkLabel*>(control(QStringLiteral("Label6")));
    connect(battery, &LinkLabel::pressed, this,
            [] { openWebLink(helpPageUrl(HelpPage::BatteryReplacement)); });
    setTabOrder(close, control(QStringLiteral("Label1")));
    // Comes last, once the button and all the labels have their texts and places.
    makeRoomForTexts(this);
}

void Window4::keyPressEvent(QKeyEvent* event) {
    // The close button is the window's default and cancel button.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Qt triggers a default button by key only inside a QDialog, and this is a plain
            // QWidget, so Return, Enter and Escape are mapped here. The button is created in the
            // constructor under this name, so the lookup finds it.
            findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

// Every label is made a LinkLabel, not just the blue ones, which is what lets the constructor cast
// the looked-up widgets and connect to their signals.
void Window4::addLabel(const char* name, QRect place, const QString& text, int pointSize,
                       bool blue) {
    auto* label = new LinkLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (pointSize > 0) {
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(true);
        label->setFont(font);
    }
    // Black is set explicitly too, so the text colour does not follow the system palette.
    label->setStyleSheet(blue ? QStringLiteral("color: rgb(0, 0, 255);")
                              : QStringLiteral("color: rgb(0, 0, 0);"));
    label->setText(text);
}

// Searches direct children only, so a widget of the same name nested inside a control is not
// returned. The result is null when no child has the name.
QWidget* Window4::control(const QString& name) const {
    return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

}  // namespace lanewise::settings
