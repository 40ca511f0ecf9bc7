#pragma once
// Push and radio buttons whose owner sees a press before the button acts on it. The press
// hook runs first, before the button takes the keyboard focus or goes down; returning false
// leaves the press to the button as usual, true consumes it. A radio button takes the focus
// of its click only when the hook left the focus where it was, so a hook that hands the focus
// to another control keeps it there. A push button takes no focus from a click, so the field
// being edited keeps it while the press reads the form; the keyboard still reaches it.
//
// A radio button is exclusive with the radio buttons of its own parent, so each pair sits in
// a frame of its own.

#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace lanewise {

namespace detail {

// The hooks and the order of a press, shared by both kinds of button.
class PressHooks {
public:
    // Pointer position in the button's own pixels. True consumes the press.
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

protected:
    ~PressHooks() = default;
    // True when the press is to go on to the button itself.
    bool runPress(QAbstractButton* button, QMouseEvent* event, bool takeClickFocus);
    void gotFocus(QFocusEvent* event);
    void lostFocus(QFocusEvent* event);
};

}  // namespace detail

class PushButton : public QPushButton, public detail::PressHooks {
    Q_OBJECT
public:
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class RadioButton : public QRadioButton, public detail::PressHooks {
    Q_OBJECT
public:
    explicit RadioButton(const QString& text, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace lanewise
