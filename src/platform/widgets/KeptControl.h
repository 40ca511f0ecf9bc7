#pragma once
// A control that copies in what the style painted for the same state before (StylePictures.h)
// rather than having the style paint it again, unless the style may be painting something that
// moves: the kept scroll bars, check boxes, tab strips and group boxes are each one of these,
// with their own rule for when the style paints and their own key of a state.

#include "platform/widgets/StylePictures.h"

#include <QEvent>
#include <QPaintEvent>

namespace lanewise {

// `Control` is the Qt control, `Pictures` what is kept of it (StylePictures, or GroundPictures
// where the style's edges blend into what lies beneath), `starts` what begins a style's fade.
template <class Control, class Pictures, StyleFades::Starts starts>
class KeptControl : public Control {
public:
    using Control::Control;

protected:
    bool event(QEvent* event) override {
        fades_.note(*event);
        return Control::event(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (paintedByStyle()) {
            Control::paintEvent(event);
        } else {
            paintKept(*event);
        }
    }

    // Whether the style paints the control as ever this time.
    virtual bool paintedByStyle() const = 0;
    // Paints what `event` asks for from the kept pictures.
    virtual void paintKept(QPaintEvent& event) = 0;

    // Whether the style may still be fading what the pointer (or a press, a key or the focus)
    // did.
    bool mayBeFading() const { return fades_.mayBeFading(); }

    Pictures pictures_;

private:
    StyleFades fades_{starts};
};

}  // namespace lanewise
