#pragma once
// A control's look as the style paints it, kept as pictures, one for each state it showed
// last. The style's fills of a tall control are each split over the toolkit's thread pool,
// and the thread that paints waits for every part of every fill: a list's scroll bar takes
// a millisecond, a panel's frame half of one. A control shows the same few states again and
// again (the scroll bar of a list of one day's swims, the frame of a panel whose size does
// not change), so one painted once is copied in afterwards, pixel for pixel as the style
// paints it over the control's background.

#include <QElapsedTimer>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStyleOption>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <vector>

class QEvent;
class QPaintEvent;
class QPainter;
class QStyle;
class QWidget;

namespace lanewise {

// Whether a style may still be fading what happened to a control: for a second after the
// pointer came or left, and, where the presses, the keys and the focus count too, after those.
// A control painted from kept pictures is painted by the style meanwhile.
class StyleFades {
public:
    enum class Starts { Pointer, PointerPressesKeysAndFocus };
    explicit StyleFades(Starts starts) : starts_(starts) {}

    void note(const QEvent& event);
    bool mayBeFading() const;

private:
    Starts starts_;
    QElapsedTimer since_;
};

class StylePictures {
public:
    // What a picture shows: the style, the pixel ratio and the option's state, and the
    // control's own figures that the style reads.
    using Key = std::vector<qint64>;

    // The key of what the style reads of `option`, `style` and `ratio`, before the control's
    // own figures.
    static Key keyOf(const QStyle* style, const QStyleOption& option, qreal ratio);

    // Adds a text the style draws to a key, unit by unit.
    static void addText(Key& key, const QString& text);

    // Sets up a painter on a picture as one on the control begins: the control's font, its
    // text colour as the pen and its background, for what the style draws with them.
    static void paintAsOn(QPainter& painter, const QWidget& control);

    // The picture for `key`, of `size` at `ratio`, painted by `paint` on a clear picture
    // when none is kept for it; the last few asked for are kept.
    const QImage& picture(const Key& key, QSize size, qreal ratio,
                          const std::function<void(QPainter&)>& paint);

private:
    static constexpr std::size_t kKept = 8;
    std::deque<std::pair<Key, QImage>> kept_;
};

// A control's look as the style painted it over what lay beneath it in the window's picture,
// for a style whose edges blend into what lies beneath them, which a picture painted on a clear
// ground and blended in turn would change by a unit here and there: for each state, the pixels
// the control was painted over are kept beside those it left there, and those are copied in
// only over the same pixels beneath, within the same part of the control painted.
class GroundPictures {
public:
    // Paints the part of `control` that `event` asks for, calling `paint` (the control's own
    // painting) or copying in what it left before over the same pixels in the same state.
    // Painted on something other than the window's picture, or turned or scaled in it, the
    // control is painted by `paint` alone.
    void paint(QWidget& control, const QPaintEvent& event, const StylePictures::Key& state,
               const std::function<void()>& paint);

private:
    struct Kept {
        StylePictures::Key key;
        QImage beneath;
        QImage shown;
    };
    static constexpr std::size_t kKept = 8;
    std::deque<Kept> kept_;
};

}  // namespace lanewise
