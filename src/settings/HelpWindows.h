#pragma once
// The help windows: the heart-rate zones explanation and the units explanation, both one
// scaled picture from the language table on one canvas; the information window; the
// quick-start and support window. None keeps data of its own.

#include "app/TextId.h"

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

class QPushButton;
class QScrollBar;

namespace lanewise::settings {

// A canvas that draws a picture across its width at the picture's proportions, moved up by
// an offset. No picture, or one of width 0, leaves the canvas blank.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<QImage()>;
    // drawWidth gives the width the picture spans; by default the canvas's own.
    PictureCanvas(Source source, QWidget* parent, std::function<int()> drawWidth = {});
    void setOffset(int pixels);
    int offset() const { return offset_; }
    // Where the last paint drew the picture; empty when it drew none.
    QRect drawnRect() const { return drawn_; }

signals:
    // Wheel steps, positive towards the picture's bottom.
    void wheelSteps(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Source source_;
    std::function<int()> drawWidth_;
    int offset_ = 0;
    QRect drawn_;
};

// A label that reports presses and the pointer's coming and going.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pressed();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The picture at a language-table position, read afresh; a null image when there is none.
QImage languageTablePicture(TextId id);
// Its size; empty when there is none.
QSize pictureSize(TextId id);

class HRzonesExplanationWin : public QWidget {
    Q_OBJECT
public:
    // calculate runs the zones from the selected test swim.
    explicit HRzonesExplanationWin(std::function<void()> calculate);

    PictureCanvas* Canvas1() const { return canvas_; }
    QScrollBar* ScrollBar1() const { return scroll_; }
    QPushButton* PushButton1() const { return close_; }
    QPushButton* PushButton2() const { return calculate_; }
    int yscroll() const { return yscroll_; }

    void Event_Open();
    void Event_Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureCanvas* canvas_;
    QScrollBar* scroll_;
    QPushButton* close_;
    QPushButton* calculate_;
    int yscroll_ = 0;
    double Scrollratio = 0.0;
};

class UnitsWindow : public QWidget {
    Q_OBJECT
public:
    UnitsWindow();
    PictureCanvas* Canvas1() const { return canvas_; }

private:
    PictureCanvas* canvas_;
};

class InfoWindow : public QWidget {
    Q_OBJECT
public:
    // backdrop: the program's picture; a null one leaves the plain background.
    explicit InfoWindow(const QPixmap& backdrop);
    LinkLabel* Label2() const { return link_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap backdrop_;
    LinkLabel* link_;
};

class Window4 : public QWidget {
    Q_OBJECT
public:
    Window4();
    QWidget* control(const QString& name) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addLabel(const char* name, QRect place, const QString& text, int pointSize, bool blue);
};

}  // namespace lanewise::settings
