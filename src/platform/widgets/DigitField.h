#pragma once
// A text field that takes only digits, up to a number of digit places, and shows a greyed cue
// text while it is empty. Places may stay empty: "4" fits a field of three places. Its loss of
// the keyboard focus comes as a hook; the window losing the front does not count.

#include <QLineEdit>
#include <functional>

namespace lanewise {

class DigitField : public QLineEdit {
    Q_OBJECT
public:
    // A mask of '#' characters, one per digit place ("#", "###"); an empty cue shows nothing.
    DigitField(const QString& mask, const QString& cue, QWidget* parent = nullptr);

    int digitPlaces() const { return places_; }

    std::function<void()> onLostFocus;
    std::function<void()> onGotFocus;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int places_;
};

}  // namespace lanewise
