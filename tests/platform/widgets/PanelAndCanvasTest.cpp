#include "platform/PictureDraw.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace lanewise {
namespace {

class TabPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        // A button the panel's tab strip lies over, right of the tabs, as the edit buttons
        // under the log panel lie under the chart panel's strip.
        under = new QPushButton(QStringLiteral("under"), window.get());
        under->setGeometry(450, 10, 100, 20);
        panel = new TabPanel(
            {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}, window.get());
        panel->setGeometry(0, 0, 600, 300);
        for (int page = 0; page < 3; ++page) {
            auto* control = new QWidget(window.get());
            control->setGeometry(10, 40 + 10 * page, 50, 50);
            panel->attach(control, page);
            pages.push_back(control);
        }
        hiddenOption = new QWidget(window.get());
        hiddenOption->hide();
        panel->attach(hiddenOption, 1);
        window->show();
        QApplication::processEvents();
    }

    std::vector<bool> shown() const {
        std::vector<bool> result;
        for (QWidget* control : pages) {
            result.push_back(control->isVisible());
        }
        return result;
    }

    std::unique_ptr<QWidget> window;
    QPushButton* under = nullptr;
    TabPanel* panel = nullptr;
    std::vector<QWidget*> pages;
    QWidget* hiddenOption = nullptr;
};

TEST_F(TabPanelTest, ThePageShownShowsItsControlsAndHidesTheOthers) {
    EXPECT_EQ(panel->value(), 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    int changes = 0;
    panel->onChange = [&] { ++changes; };
    panel->setValue(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(hiddenOption->isVisible());  // its own hidden state holds on its page
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, {}, panel->tabBar()->tabRect(2).center());
    EXPECT_EQ(panel->value(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    panel->setValue(7);  // no such page: nothing changes
    EXPECT_EQ(panel->value(), 2);
    EXPECT_EQ(changes, 2);

    panel->setControlVisible(pages[0], false);
    panel->setValue(0);
    EXPECT_FALSE(pages[0]->isVisible());
    panel->setControlVisible(pages[0], true);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_EQ(panel->pageOf(pages[2]), 2);
    EXPECT_EQ(panel->pageOf(under), -1);
}

// Held, the pages change and say so, but no control is shown or hidden, nor the tab strip
// moved, until the hold ends, when the page then shown shows its own.
TEST_F(TabPanelTest, HeldPagesChangeWithoutShowingOrHidingTheirControls) {
    std::vector<int> seen;
    panel->onChange = [&] { seen.push_back(panel->value()); };
    panel->holdPages(true);
    panel->setValue(2);
    panel->setValue(1);
    panel->setValue(1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(panel->tabBar()->currentIndex(), 0);
    panel->holdPages(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(panel->tabBar()->currentIndex(), 1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_FALSE(hiddenOption->isVisible());

    // A tab clicked while held is the page shown.
    panel->holdPages(true);
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, {}, panel->tabBar()->tabRect(2).center());
    EXPECT_EQ(panel->value(), 2);
    panel->holdPages(false);
    EXPECT_EQ(panel->tabBar()->currentIndex(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    panel->setValue(1);

    // Back on the page it was held on, nothing has moved.
    panel->holdPages(true);
    panel->setValue(0);
    panel->setValue(1);
    panel->holdPages(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabPanelTest, CaptionsChangeInPlace) {
    panel->setCaption(1, QStringLiteral("Zwei"));
    panel->setCaption(5, QStringLiteral("none"));
    EXPECT_EQ(panel->caption(1), QStringLiteral("Zwei"));
    EXPECT_EQ(panel->tabCount(), 3);
    EXPECT_EQ(panel->value(), 0);
}

TEST_F(TabPanelTest, TheEmptyPartOfTheTabStripLetsTheMouseThrough) {
    ASSERT_LT(panel->tabBar()->width(), under->x());
    EXPECT_EQ(window->childAt(under->geometry().center()), under);
    EXPECT_EQ(window->childAt(QPoint(300, 150)), panel);  // the page area is the panel's
    int clicks = 0;
    QObject::connect(under, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, under->geometry().center());
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasTest, PaintsBackdropThenOwnerThenOverlay) {
    Canvas canvas;
    canvas.resize(40, 30);
    QImage backdrop(40, 30, QImage::Format_ARGB32);
    backdrop.fill(QColor(130, 137, 112));
    canvas.setBackdrop(backdrop);
    canvas.onPaint = [](QPainter& painter, const QRect&) {
        painter.fillRect(10, 0, 10, 30, Qt::blue);
    };
    QImage overlay(40, 30, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    QPainter(&overlay).fillRect(15, 10, 20, 10, Qt::red);
    canvas.setOverlay(overlay);
    QImage image = canvas.grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(130, 137, 112));
    EXPECT_EQ(image.pixelColor(12, 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(17, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::red));
    canvas.clearOverlay();
    image = canvas.grab().toImage();
    EXPECT_EQ(image.pixelColor(17, 15), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 15), QColor(130, 137, 112));
    // A tip drawn over a chart goes with it when the chart is drawn again.
    canvas.setOverlay(overlay);
    backdrop.fill(Qt::white);
    canvas.setBackdrop(backdrop);
    EXPECT_TRUE(canvas.overlay().isNull());
    EXPECT_EQ(canvas.grab().toImage().pixelColor(30, 15), QColor(Qt::white));
}

// A refresh told what changed paints only that part again, and none when nothing did; one
// told nothing paints the whole canvas.
TEST(CanvasTest, ARefreshPaintsOnlyWhatItIsToldChanged) {
    Canvas canvas;
    canvas.resize(120, 80);
    std::vector<QRegion> painted;
    canvas.onPaint = [&](QPainter& painter, const QRect&) {
        painted.push_back(canvas.paintingRegion());
        painter.fillRect(canvas.rect(), Qt::darkCyan);
    };
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    QApplication::processEvents();
    painted.clear();

    const QRegion twoCells = QRegion(0, 0, 20, 10) + QRegion(100, 70, 20, 10);
    canvas.refresh(false, twoCells);
    QApplication::processEvents();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], twoCells);

    canvas.refresh(true, QRegion());
    QApplication::processEvents();
    EXPECT_EQ(painted.size(), 1u);

    canvas.refresh(false);
    QApplication::processEvents();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1], QRegion(canvas.rect()));
    // Outside a paint, none.
    EXPECT_TRUE(canvas.paintingRegion().isEmpty());
}

// An overlay given with where its pixels lie, as a tip is, paints the canvas again only there
// and where the overlay before it lay; one given without paints all of it.
TEST(CanvasTest, AnOverlayWithItsAreaPaintsOnlyThatAndWhereTheOneBeforeLay) {
    Canvas canvas;
    canvas.resize(120, 80);
    std::vector<QRegion> painted;
    canvas.onPaint = [&](QPainter&, const QRect&) { painted.push_back(canvas.paintingRegion()); };
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    const auto tipAt = [](const QRect& box) {
        QImage tip(120, 80, QImage::Format_ARGB32_Premultiplied);
        tip.fill(Qt::transparent);
        QPainter(&tip).fillRect(box, Qt::yellow);
        return tip;
    };
    const QRect first(10, 10, 30, 12);
    const QRect second(60, 40, 30, 12);
    const QRect pastTheEdge(100, 70, 40, 20);
    const struct {
        const char* what;
        std::function<void()> act;
        QRegion painted;
    } steps[] = {
        {"a tip", [&] { canvas.setOverlay(tipAt(first), first); }, QRegion(first)},
        {"another tip", [&] { canvas.setOverlay(tipAt(second), second); }, QRegion(first) | second},
        {"a tip cut off at the edge", [&] { canvas.setOverlay(tipAt(pastTheEdge), pastTheEdge); },
         QRegion(second) | QRect(100, 70, 20, 10)},
        {"taken away", [&] { canvas.clearOverlay(); }, QRect(100, 70, 20, 10)},
        {"a tip again", [&] { canvas.setOverlay(tipAt(first), first); }, QRegion(first)},
        {"an overlay of unknown pixels", [&] { canvas.setOverlay(tipAt(second)); },
         QRegion(canvas.rect())},
        {"a tip after it", [&] { canvas.setOverlay(tipAt(first), first); }, QRegion(canvas.rect())},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        QApplication::processEvents();
        painted.clear();
        step.act();
        QApplication::processEvents();
        ASSERT_EQ(painted.size(), 1u);
        EXPECT_EQ(painted[0], step.painted);
    }
    // What shows is the last tip alone.
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixelColor(first.center()), QColor(Qt::yellow));
    EXPECT_NE(shown.pixelColor(second.center()), QColor(Qt::yellow));
}

// Held, a canvas goes on showing what it showed, however its pictures change meanwhile; let
// go, it paints once where they ended other than they were, and not at all where they ended
// as they were, nor for the picture it shows given again.
TEST(CanvasTest, AHeldCanvasShowsWhatItShowedAndPaintsWhenLetGoOnlyWhereThatChanged) {
    const auto filled = [](QColor colour) {
        QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return image;
    };
    const QImage first = filled(Qt::darkGreen);
    const QImage second = filled(Qt::darkRed);
    QImage tip(120, 80, QImage::Format_ARGB32_Premultiplied);
    tip.fill(Qt::transparent);
    QPainter(&tip).fillRect(10, 10, 20, 10, Qt::yellow);
    struct Case {
        const char* name;
        std::function<void(Canvas&)> meanwhile;
        int paints;  // once let go
        QColor shown;
    };
    const Case cases[] = {
        {"nothing", [](Canvas&) {}, 0, Qt::darkGreen},
        {"the same picture again", [&](Canvas& c) { c.setBackdrop(first); }, 0, Qt::darkGreen},
        {"a new picture", [&](Canvas& c) { c.setBackdrop(second); }, 1, Qt::darkRed},
        {"a picture that came and went",
         [&](Canvas& c) {
             c.setBackdrop(second);
             c.setBackdrop(first);
         },
         0, Qt::darkGreen},
        {"a tip", [&](Canvas& c) { c.setOverlay(tip); }, 1, Qt::darkGreen},
        {"a tip shown and taken away",
         [&](Canvas& c) {
             c.setOverlay(tip);
             c.clearOverlay();
         },
         0, Qt::darkGreen},
        {"a refresh", [](Canvas& c) { c.refresh(false); }, 1, Qt::darkGreen},
        {"a new size",
         [](Canvas& c) {
             c.resize(110, 70);
             QApplication::processEvents();
         },
         1, Qt::darkGreen},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Canvas canvas;
        canvas.resize(120, 80);
        canvas.setBackdrop(first);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        QApplication::processEvents();
        struct Counter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } counter;
        canvas.installEventFilter(&counter);
        canvas.holdPaints(true);
        each.meanwhile(canvas);
        // A paint while held, as the window's own asks for, shows the picture held.
        EXPECT_EQ(canvas.grab().toImage().pixelColor(60, 40), QColor(Qt::darkGreen));
        QApplication::processEvents();
        const int before = counter.paints;
        canvas.holdPaints(false);
        QApplication::processEvents();
        EXPECT_EQ(counter.paints - before, each.paints);
        EXPECT_EQ(canvas.grab().toImage().pixelColor(60, 40), each.shown);
        canvas.removeEventFilter(&counter);
    }
}

// A canvas that does not erase lets the window beneath show where its backdrop does not
// cover it or lets it through; where the backdrop covers every pixel, a repaint of the canvas
// paints nothing beneath it, and what shows is the same.
TEST(CanvasTest, AnUnerasedCanvasPaintsTheWindowBeneathOnlyWhereItsBackdropLetsItThrough) {
    class Beneath : public QWidget {
    public:
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent*) override {
            ++paints;
            QPainter(this).fillRect(rect(), QColor(0, 128, 0));
        }
    };
    Beneath window;
    window.resize(120, 100);
    auto* canvas = new Canvas(&window);
    canvas->setEraseBackground(false);
    canvas->setGeometry(10, 10, 80, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto picture = [](QSize size, QColor colour) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return image;
    };
    const QColor chart(200, 30, 40);
    QImage gap = picture(QSize(80, 60), chart);
    gap.setPixelColor(79, 59, Qt::transparent);
    const struct {
        const char* name;
        QImage backdrop;
        QSize canvas;
        bool windowPainted;
        QColor corner;  // the canvas's last pixel as the window shows it
    } cases[] = {
        {"covering", picture(QSize(80, 60), chart), QSize(80, 60), false, chart},
        {"larger than the canvas", picture(QSize(90, 70), chart), QSize(80, 60), false, chart},
        {"one pixel let through", gap, QSize(80, 60), true, QColor(0, 128, 0)},
        {"the canvas grown past it", picture(QSize(80, 60), chart), QSize(81, 61), true,
         QColor(0, 128, 0)},
        {"an RGB picture", picture(QSize(80, 60), chart).convertToFormat(QImage::Format_RGB32),
         QSize(80, 60), false, chart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->resize(c.canvas);
        canvas->setBackdrop(c.backdrop);
        QApplication::processEvents();
        window.paints = 0;
        canvas->refresh(false);
        QApplication::processEvents();
        EXPECT_EQ(window.paints > 0, c.windowPainted);
        const QImage shown = window.grab().toImage();
        EXPECT_EQ(shown.pixelColor(10 + c.canvas.width() - 1, 10 + c.canvas.height() - 1),
                  c.corner);
        EXPECT_EQ(shown.pixelColor(12, 12), chart);
    }
}

// An opaque backdrop, whatever its format, shows its own pixels, one for one, in the window's
// picture: a picture of many colours, wider than the canvas, so that a row read from the wrong
// place shows; a small canvas and one large enough to be copied in bands, each off the
// window's corner, and a repaint of part of the large one, which leaves the rest as it was.
TEST(CanvasTest, AnOpaqueBackdropShowsItsOwnPixelsInTheWindowsPicture) {
    const auto colours = [](QSize size, QImage::Format format, int seed) {
        QImage image(size, format);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                image.setPixelColor(x, y, QColor((x * 3 + seed) % 256, y * 5 % 256, (x * y) % 256));
            }
        }
        return image;
    };
    for (const QRect place : {QRect(10, 10, 80, 60), QRect(13, 7, 620, 470)}) {
        QWidget window;
        window.resize(place.size() + QSize(60, 50));
        auto* canvas = new Canvas(&window);
        canvas->setEraseBackground(false);
        canvas->setGeometry(place);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto shownOnCanvas = [&] {
            return window.screen()->grabWindow(window.winId()).toImage().copy(place);
        };
        for (const QImage::Format format :
             {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGB32}) {
            for (const QSize size : {place.size(), place.size() + QSize(17, 11)}) {
                SCOPED_TRACE(testing::Message() << "canvas " << place.width() << ", format "
                                                << format << ", " << size.width());
                const QImage backdrop = colours(size, format, 0);
                canvas->setBackdrop(backdrop);
                canvas->repaint();
                const QImage shown = shownOnCanvas();
                EXPECT_EQ(shown, backdrop.copy(QRect(QPoint(0, 0), place.size()))
                                     .convertToFormat(shown.format()));
            }
        }
        if (place.width() < 600) {
            continue;
        }
        // A part rendered into a picture of the canvas's own, at an offset: the rest of the
        // picture is left as it was.
        SCOPED_TRACE("part of the large canvas");
        const QImage after = colours(place.size(), QImage::Format_ARGB32_Premultiplied, 101);
        canvas->setBackdrop(after);
        const QRegion part = QRegion(0, 0, 600, 300) + QRegion(250, 200, 370, 270);
        const QPoint at(5, 3);
        const QImage before =
            colours(place.size() + QSize(9, 9), QImage::Format_ARGB32_Premultiplied, 0);
        QImage rendered = before;
        canvas->render(&rendered, at, part, QWidget::RenderFlags());
        QImage expected = before;
        {
            QPainter p(&expected);
            p.setClipRegion(part.translated(at));
            p.drawImage(at, after);
        }
        EXPECT_EQ(rendered, expected);
        QApplication::processEvents();
    }
}

// A canvas shown in a window of its own, for the mouse.
struct WindowWithCanvas {
    WindowWithCanvas() {
        window.resize(200, 200);
        canvas->setGeometry(50, 50, 100, 100);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    Canvas* canvas = new Canvas(&window);
};

TEST(CanvasTest, APressTheOwnerTakesCapturesItsDragsAndRelease) {
    WindowWithCanvas shown;
    Canvas* canvas = shown.canvas;
    QStringList events;
    bool capture = true;
    canvas->onMouseDown = [&](int x, int y) {
        events << QStringLiteral("down %1,%2").arg(x).arg(y);
        return capture;
    };
    canvas->onMouseDrag = [&](int x, int y) {
        events << QStringLiteral("drag %1,%2").arg(x).arg(y);
    };
    canvas->onMouseUp = [&](int x, int y) { events << QStringLiteral("up %1,%2").arg(x).arg(y); };
    canvas->onMouseMove = [&](int x, int y) {
        events << QStringLiteral("move %1,%2").arg(x).arg(y);
    };

    // Sent straight to the canvas: a move through the window system is dropped when the cursor
    // already stands at that point, which an earlier test in the same process may have left.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 6), canvas->mapToGlobal(QPointF(5, 6)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent drag(QEvent::MouseMove, QPointF(-20, 130), canvas->mapToGlobal(QPointF(-20, 130)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &drag);  // outside the canvas, still its drag
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-20, 130));
    EXPECT_EQ(events, (QStringList{"move 5,6", "down 10,10", "drag -20,130", "up -20,130"}));
    EXPECT_FALSE(canvas->isCapturing());

    events.clear();
    capture = false;
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QMouseEvent ignoredDrag(QEvent::MouseMove, QPointF(30, 30),
                            canvas->mapToGlobal(QPointF(30, 30)), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(canvas, &ignoredDrag);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(events, (QStringList{"down 20,20"}));
}

// A control that draws one picture as its paint: through the toolkit's own drawing of it, or a
// rectangle of the paint region at a time.
class PictureControl : public QWidget {
public:
    PictureControl(QWidget* parent, QImage picture, QPoint at, bool byRects)
        : QWidget(parent), picture_(std::move(picture)), at_(at), byRects_(byRects) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (clipped_) {
            painter.setClipRect(QRect(5, 5, 60, 40));
        }
        if (byRects_) {
            drawInPaintRects(painter, at_, picture_);
        } else {
            painter.drawImage(at_, picture_);
        }
    }

public:
    bool clipped_ = false;

private:
    QImage picture_;
    QPoint at_;
    bool byRects_;
};

// Drawn a rectangle of the paint region at a time, a picture is the one the toolkit draws:
// opaque or see-through, within the control or past its sides, a region of one rectangle or
// of several, a control set inside another, with a clip of its own.
TEST(PictureDrawTest, APictureDrawnARectangleAtATimeIsTheToolkitsOwnDrawing) {
    QImage opaque(90, 70, QImage::Format_RGB32);
    QImage seeThrough(90, 70, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 90; ++x) {
            opaque.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) % 256));
            seeThrough.setPixel(x, y, qPremultiply(qRgba(x * 2, 200, y * 3, (x * 3 + y) % 256)));
        }
    }
    struct Case {
        const char* name;
        const QImage* picture;
        QPoint at;
        QRegion region;  // in the window
        bool clipped;
    };
    const QRegion several = QRegion(30, 20, 50, 30) + QRegion(60, 60, 40, 35) +
                            QRegion(25, 85, 10, 10) + QRegion(100, 25, 30, 80);
    const Case cases[] = {
        {"opaque, several", &opaque, QPoint(3, 4), several, false},
        {"see-through, several", &seeThrough, QPoint(3, 4), several, false},
        {"past the sides", &seeThrough, QPoint(-20, 40), several, false},
        {"one rectangle", &opaque, QPoint(0, 0), QRegion(35, 30, 60, 50), false},
        {"its own clip", &seeThrough, QPoint(3, 4), several, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage shown[2];
        for (const bool byRects : {false, true}) {
            QWidget window;
            window.resize(160, 130);
            window.setAutoFillBackground(true);
            window.setPalette(QPalette(QColor(0x20, 0x40, 0x60)));
            auto* control = new PictureControl(&window, *c.picture, c.at, byRects);
            control->clipped_ = c.clipped;
            control->setGeometry(20, 15, 110, 90);
            QImage& image = shown[byRects ? 1 : 0];
            image = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            window.render(&image, QPoint(), c.region);
        }
        EXPECT_EQ(shown[1], shown[0]);
        // The picture is there to compare.
        int picture = 0;
        for (int y = 0; y < shown[0].height(); ++y) {
            for (int x = 0; x < shown[0].width(); ++x) {
                const QRgb pixel = shown[0].pixel(x, y);
                picture += pixel != qRgb(0x20, 0x40, 0x60) && pixel != qRgb(255, 255, 255);
            }
        }
        EXPECT_GT(picture, 300);
    }
}

}  // namespace
}  // namespace lanewise
