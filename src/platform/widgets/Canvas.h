#pragma once
// A drawing surface: a backdrop picture, the owner's painting over it, an overlay picture on
// top (hover tips, a selection rectangle) and mouse events in canvas pixels. A press that
// the owner accepts captures the mouse: the drags and the release of that press come here
// even outside the canvas.

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

namespace lanewise {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // A new backdrop clears the overlay.
    void setBackdrop(const QImage& picture);
    const QImage& backdrop() const { return backdrop_; }
    // Given where the picture has pixels, a new overlay, and its clearing, paint the canvas
    // again only there and where the overlay before had them; without it, all of the canvas.
    void setOverlay(const QImage& picture, const std::optional<QRect>& area = {});
    void clearOverlay();
    const QImage& overlay() const { return overlay_; }

    // Whether the canvas fills itself with the window colour before painting. Such a canvas
    // paints every pixel of itself, so nothing beneath it is painted first: a chart shown in
    // the place of another repaints only the chart, not the window under it. A canvas that
    // does not erase is opaque too while its backdrop covers it with opaque pixels.
    void setEraseBackground(bool on) {
        eraseBackground_ = on;
        updateOpaque();
    }
    bool eraseBackground() const { return eraseBackground_; }
    // Painting goes through a back buffer in every case; kept for the design state.
    void setDoubleBuffered(bool on) { doubleBuffered_ = on; }
    bool doubleBuffered() const { return doubleBuffered_; }

    // Asks for a repaint; eraseBackground as setEraseBackground, for this paint only. Given
    // the part of the canvas that changed, only that part is painted again, and nothing when
    // it is empty.
    void refresh(bool eraseBackground = true, const std::optional<QRegion>& changed = {});
    // While held, the canvas goes on showing what it showed when it was held, however its
    // pictures change meanwhile; let go, it paints once where anything changed, and not at
    // all where nothing did, its pixels on the screen being those it would paint.
    void holdPaints(bool held);
    bool isCapturing() const { return capturing_; }
    // While onPaint runs: the part of the canvas being painted, which may be less than the
    // rectangle it is given.
    const QRegion& paintingRegion() const { return painting_; }

    // Events. onMouseDown returns true to capture the press.
    std::function<void(QPainter& painter, const QRect& area)> onPaint;
    // Whether onPaint will cover every pixel of the canvas with opaque ones: the canvas then
    // does not erase itself first.
    std::function<bool()> paintCovers;
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseDrag;
    std::function<void(int x, int y)> onMouseUp;
    std::function<void(int x, int y)> onMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What the canvas paints: its pictures, or those it showed when held.
    struct Shown {
        QImage backdrop;
        QImage opaqueBackdrop;
        QImage overlay;
        bool backdropOpaque = false;
    };
    void updateOpaque();
    // A repaint of the part given (all of it without one), or, held, one when let go.
    void ask(const std::optional<QRegion>& changed = {});
    // A repaint for new pictures, or, held, one when let go if they differ from those shown.
    void picturesChanged();
    // Where the overlay has pixels: none without one, all of the canvas where not known.
    std::optional<QRegion> overlayPart() const;
    // A repaint where the overlay had pixels and where it has them now.
    void overlayChanged(const std::optional<QRegion>& before);

    QImage backdrop_;
    // An opaque backdrop's pixels as a picture without alpha, which the painter copies in row
    // by row where one with alpha would be blended, unchanged, pixel by pixel.
    QImage opaqueBackdrop_;
    QImage overlay_;
    std::optional<QRect> overlayArea_;  // where the overlay has pixels, when the owner said
    QRegion painting_;
    bool eraseBackground_ = true;
    bool backdropOpaque_ = false;  // every pixel of the backdrop
    bool doubleBuffered_ = false;
    bool eraseOnce_ = false;
    bool capturing_ = false;
    bool held_ = false;
    std::optional<Shown> heldShown_;
    std::optional<QRegion> askedWhileHeld_;
    bool eraseWhenLetGo_ = false;
};

}  // namespace lanewise
