#pragma once
// A text field that takes only digits, up to a number of digit places, and shows a greyed cue
// text while it is empty. Places may stay empty: "4" fits a field of three places. Its gain and
// loss of the keyboard focus come as hooks when the user moves the focus: by the keyboard, a
// click, or for a click (userFocus). A move the program makes (setFocus, clearFocus) and the
// window losing the front do not count, so an owner that puts the focus back from its hook
// does not run the hooks of the fields the focus passes.

#include <QLineEdit>
#include <functional>

namespace lanewise {

// Whether a focus change is the user's: the keyboard, a click, or a move the program makes
// for a click, which it gives Qt::MouseFocusReason.
bool isUserFocusMove(Qt::FocusReason reason);

class DigitField : public QLineEdit {
    Q_OBJECT
public:
    // A mask of '#' characters, one per digit place ("#", "###"); an empty cue shows nothing.
    DigitField(const QString& mask, const QString& cue, QWidget* parent = nullptr);

    int digitPlaces() const { return places_; }
    // Whether a click in the field, or Tab into it, selects what it holds, so that the digits
    // typed next replace it rather than mix with it; off unless the owner asks. A click selects
    // also in the field that has the focus, where the owner may have kept the last figure; a
    // second click on what a click selected places the cursor.
    void setSelectsOnEntry(bool on) { selectsOnEntry_ = on; }

    std::function<void()> onLostFocus;
    std::function<void()> onGotFocus;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int places_;
    bool selectsOnEntry_ = false;
    // What the field holds is selected as a click selected it, with nothing changed since.
    bool clickSelected_ = false;
    // The button is down on a press that selected: the pointer moving a little meanwhile
    // would make the selection run from the start to the pointer.
    bool selectingPress_ = false;
};

}  // namespace lanewise
