#include "platform/widgets/KeptCheckBox.h"
#include "platform/widgets/KeptGroupBox.h"
#include "platform/widgets/KeptScrollBar.h"
#include "platform/widgets/KeptTabBar.h"
#include "platform/widgets/TabPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <functional>
#include <memory>

namespace lanewise {
namespace {

struct BarState {
    Qt::Orientation orientation;
    QSize size;
    int maximum;
    int value;
    int pageStep;
    bool enabled;
};

void setState(QScrollBar& bar, const BarState& s) {
    bar.setOrientation(s.orientation);
    bar.resize(s.size);
    bar.setRange(0, s.maximum);
    bar.setPageStep(s.pageStep);
    bar.setValue(s.value);
    bar.setEnabled(s.enabled);
}

// A kept scroll bar shows what the style paints for a plain one in the same state, whether
// its picture is painted afresh, kept from before, or must not be the one kept: each state in
// turn, and then again from the first.
TEST(KeptScrollBarTest, ShowsWhatTheStylePaintsForEachStateInTurnAndAgain) {
    const std::vector<BarState> states = {
        {Qt::Vertical, {14, 379}, 5, 0, 10, true},    // a long handle
        {Qt::Vertical, {14, 379}, 40, 0, 10, true},   // a shorter one
        {Qt::Vertical, {14, 379}, 40, 25, 10, true},  // moved down
        {Qt::Vertical, {14, 379}, 40, 25, 10, false},
        {Qt::Vertical, {14, 200}, 40, 25, 10, true},  // the list made shorter
        {Qt::Vertical, {16, 529}, 11, 3, 1, true},    // the calendar's months
        {Qt::Horizontal, {300, 14}, 90, 45, 20, true},
    };
    QWidget window;
    window.resize(700, 600);
    auto* kept = new KeptScrollBar(Qt::Vertical, &window);
    auto* plain = new QScrollBar(Qt::Vertical, &window);
    // Away from the window's corner, where the pointer of a window system without one rests.
    kept->move(20, 20);
    plain->move(360, 20);
    window.show();
    QApplication::processEvents();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            setState(*kept, states[i]);
            setState(*plain, states[i]);
            QApplication::processEvents();
            const QImage shown = kept->grab().toImage();
            EXPECT_EQ(shown, plain->grab().toImage()) << "state " << i << ", round " << round;
            // Painted again in the same state, from the picture kept.
            EXPECT_EQ(kept->grab().toImage(), shown) << "state " << i << ", round " << round;
        }
    }
}

// The application's style, counting how often it paints one control.
class CountingStyle : public QProxyStyle {
public:
    const QWidget* watched = nullptr;
    mutable int paints = 0;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        paints += widget == watched;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        paints += widget == watched;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

// A kept control is painted by the style as ever while the style may be fading what happened
// to it and in the states its pictures do not keep, and from what it kept otherwise: painted
// again in the same state, it asks the style for nothing only where it copies its picture in.
TEST(KeptControlsTest, TheStylePaintsWhileItMayBeFadingAndTheKeptPictureIsCopiedInElsewhere) {
    const auto scrollBar = [] {
        auto* bar = new KeptScrollBar(Qt::Vertical);
        bar->setRange(0, 40);
        bar->setPageStep(10);
        bar->resize(14, 300);
        return bar;
    };
    const auto checkBox = [] {
        auto* box = new KeptCheckBox(QStringLiteral("Distance"));
        box->setFocusPolicy(Qt::NoFocus);
        box->resize(120, 20);
        return box;
    };
    const auto tabBar = [] {
        auto* bar = new KeptTabBar;
        bar->setFocusPolicy(Qt::NoFocus);
        bar->addTab(QStringLiteral("Laps"));
        bar->addTab(QStringLiteral("Sets"));
        bar->resize(300, 27);
        return bar;
    };
    const auto groupBox = [] {
        auto* group = new KeptGroupBox(QStringLiteral("Layers"));
        group->resize(300, 45);
        return group;
    };
    const auto atRest = [](QWidget&) {};
    const auto underTheMouse = [](QWidget& w) { w.setAttribute(Qt::WA_UnderMouse); };
    const auto leftByThePointer = [](QWidget& w) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&w, &leave);
    };
    const auto afterAKey = [](QWidget& w) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &release);
    };
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        std::function<void(QWidget&)> set;
        bool paintedByStyle;
    };
    const Case cases[] = {
        {"scroll bar at rest", scrollBar, atRest, false},
        {"scroll bar under the mouse", scrollBar, underTheMouse, true},
        {"scroll bar held", scrollBar,
         [](QWidget& w) { static_cast<QScrollBar&>(w).setSliderDown(true); }, true},
        {"scroll bar just left by the pointer", scrollBar, leftByThePointer, true},
        // A style fades only what the pointer did to a scroll bar.
        {"scroll bar after a key", scrollBar, afterAKey, false},
        {"check box at rest", checkBox, atRest, false},
        {"check box under the mouse", checkBox, underTheMouse, true},
        {"check box held", checkBox, [](QWidget& w) { static_cast<QCheckBox&>(w).setDown(true); },
         true},
        {"check box after a key", checkBox, afterAKey, true},
        {"tab bar at rest", tabBar, atRest, false},
        {"tab bar whose tabs move", tabBar,
         [](QWidget& w) { static_cast<QTabBar&>(w).setMovable(true); }, true},
        // The counting style is not Fusion, so it may fade what the pointer or a key did.
        {"tab bar just left by the pointer", tabBar, leftByThePointer, true},
        {"group box at rest", groupBox, atRest, false},
        {"group box that can be ticked", groupBox,
         [](QWidget& w) { static_cast<QGroupBox&>(w).setCheckable(true); }, true},
        {"group box after a key", groupBox, afterAKey, true},
    };
    for (const Case& c : cases) {
        CountingStyle style;
        QWidget window;
        window.resize(400, 400);
        QWidget* control = c.make();
        control->setParent(&window);
        // Away from the window's corner, where the pointer of a window system without one rests.
        control->move(40, 40);
        control->setStyle(&style);
        style.watched = control;
        window.show();
        QApplication::processEvents();
        c.set(*control);
        control->repaint();
        style.paints = 0;
        control->repaint();
        EXPECT_EQ(style.paints > 0, c.paintedByStyle) << c.name;
    }
}

// The frame below a tab strip, painted by the style straight onto the widget.
class StyleFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        frame.rect = QRect(0, TabPanel::kTabStripHeight, width(),
                           std::max(0, height() - TabPanel::kTabStripHeight));
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }
};

// The frame below a panel's tab strip, copied from the picture kept for its size, is the
// style's frame, at the first size, at another, and at the first again.
TEST(TabPanelFrameTest, IsTheStylesFrameAtEverySizeItHasHad) {
    QWidget window;
    window.resize(1000, 500);
    auto* panel = new TabPanel({QStringLiteral("One"), QStringLiteral("Two")}, &window);
    auto* expected = new StyleFrame(&window);
    window.show();
    for (const QSize size : {QSize(450, 300), QSize(400, 420), QSize(450, 300)}) {
        panel->setGeometry(QRect(QPoint(20, 20), size));
        expected->setGeometry(QRect(QPoint(500, 20), size));
        QApplication::processEvents();
        const QRect below(0, TabPanel::kTabStripHeight, size.width(),
                          size.height() - TabPanel::kTabStripHeight);
        EXPECT_EQ(panel->grab(below).toImage(), expected->grab(below).toImage())
            << size.width() << " x " << size.height();
    }
}

// A kept check box shows what the style paints for a plain one in the same state, each state
// in turn and then again from the first: enabled and disabled as the option boxes below the
// charts are, ticked or not, partly, and with another caption.
TEST(KeptCheckBoxTest, ShowsWhatTheStylePaintsForEachStateInTurnAndAgain) {
    struct State {
        bool enabled;
        Qt::CheckState check;
        QString caption;
    };
    const std::vector<State> states = {
        {true, Qt::Checked, QStringLiteral("Distance")},
        {false, Qt::Checked, QStringLiteral("Distance")},
        {false, Qt::Unchecked, QStringLiteral("Distance")},
        {true, Qt::Unchecked, QStringLiteral("Distance")},
        {true, Qt::PartiallyChecked, QStringLiteral("Distance")},
        {true, Qt::Checked, QStringLiteral("Strecke")},
    };
    QWidget window;
    window.resize(700, 400);
    auto* kept = new KeptCheckBox(QString(), &window);
    auto* plain = new QCheckBox(&window);
    // Away from the window's corner, where the pointer of a window system without one rests.
    kept->setGeometry(40, 40, 120, 20);
    plain->setGeometry(360, 40, 120, 20);
    window.show();
    QApplication::processEvents();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            const State& s = states[i];
            for (QCheckBox* box : {static_cast<QCheckBox*>(kept), plain}) {
                box->setTristate(s.check == Qt::PartiallyChecked);
                box->setCheckState(s.check);
                box->setText(s.caption);
                box->setEnabled(s.enabled);
            }
            QApplication::processEvents();
            const QImage shown = kept->grab().toImage();
            EXPECT_EQ(shown, plain->grab().toImage()) << "state " << i << ", round " << round;
            // Painted again in the same state, from the picture kept.
            EXPECT_EQ(kept->grab().toImage(), shown) << "state " << i << ", round " << round;
        }
    }
}

// What a tab bar is painted over: the window's colour, or a band of another colour across it
// at a height of the ground's choosing, so the tabs' translucent edges blend into different
// pixels.
class Ground : public QWidget {
public:
    using QWidget::QWidget;

    // Paints the ground again when the band changes.
    void setBand(const QColor& colour, int top) {
        if (colour != band || top != bandTop) {
            band = colour;
            bandTop = top;
            update();
        }
    }

private:
    QColor band;
    int bandTop = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (band.isValid()) {
            p.fillRect(QRect(0, bandTop, width(), 6), band);
        }
    }
};

// What the window's own picture shows of a part of it, as the window system was handed it.
QImage shownInWindow(const QWidget& part) {
    const QWidget& window = *part.window();
    const QImage all = window.screen()->grabWindow(window.winId()).toImage();
    return all.copy(QRect(part.mapTo(&window, QPoint(0, 0)), part.size()));
}

// A kept tab bar shows what the style paints for a plain one in the same state over the same
// pixels, in the window's own picture: painted afresh, copied from what it kept, or painted
// again because what lies beneath it is not what it was kept over.
TEST(KeptTabBarTest, ShowsWhatTheStylePaintsForEachStateOverEachGroundInTurnAndAgain) {
    struct State {
        int current;
        QString caption;
        bool enabled;
        QColor band;
        int bandTop;
    };
    const QString sets = QStringLiteral("Sets");
    const std::vector<State> states = {
        {0, sets, true, {}, 0},
        {2, sets, true, {}, 0},
        {1, sets, true, {}, 0},
        {1, QStringLiteral("Sätze"), true, {}, 0},
        {1, sets, false, {}, 0},
        {2, sets, true, QColor(40, 90, 200), 2},
        {2, sets, true, QColor(40, 90, 200), 20},
        {2, sets, true, QColor(200, 60, 30), 20},
        {0, sets, true, {}, 0},
    };
    QWidget window;
    window.resize(800, 200);
    const auto makeBar = [&](QTabBar* bar, int top) {
        auto* ground = new Ground(&window);
        ground->setGeometry(60, top, 600, 27);
        bar->setParent(ground);
        bar->setDrawBase(false);
        bar->setExpanding(false);
        for (const char* caption : {"Laps", "Sets", "Progress - Volume", "Technique"}) {
            bar->addTab(QString::fromLatin1(caption));
        }
        bar->setGeometry(0, 0, 600, 27);
        // A bar with the focus is painted by the style: no bar takes it as the window shows.
        bar->setFocusPolicy(Qt::NoFocus);
        return ground;
    };
    auto* kept = new KeptTabBar;
    auto* plain = new QTabBar;
    // Away from the window's corner, where the pointer of a window system without one rests.
    Ground* keptGround = makeBar(kept, 40);
    Ground* plainGround = makeBar(plain, 120);
    window.show();
    QApplication::processEvents();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            const State& s = states[i];
            for (Ground* ground : {keptGround, plainGround}) {
                auto* bar = ground->findChild<QTabBar*>();
                bar->setCurrentIndex(s.current);
                bar->setTabText(1, s.caption);
                bar->setEnabled(s.enabled);
                ground->setBand(s.band, s.bandTop);
            }
            QApplication::processEvents();
            const QImage shown = shownInWindow(*keptGround);
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(shown, shownInWindow(*plainGround)) << "state " << i << ", round " << round;
            // Painted again in the same state over the same ground, from what was kept.
            keptGround->repaint();
            EXPECT_EQ(shownInWindow(*keptGround), shown) << "state " << i << ", round " << round;
        }
    }
}

// A kept group box shows what the style paints for a plain one over the same pixels, painted
// whole or only beneath the boxes in it that change, afresh, from what it kept, or again where
// the ground beneath it changed.
TEST(KeptGroupBoxTest, ShowsWhatTheStylePaintsWholeAndInPartOverEachGroundInTurnAndAgain) {
    struct State {
        unsigned enabledBoxes;  // a bit for each box
        QString title;
        bool enabled;
        QColor band;
        int bandTop;
    };
    const QString layers = QStringLiteral("Layers");
    const std::vector<State> states = {
        {0b111, layers, true, {}, 0},
        {0b101, layers, true, {}, 0},
        {0b010, layers, true, {}, 0},
        {0b010, QStringLiteral("Ebenen"), true, {}, 0},
        {0b010, layers, false, {}, 0},
        {0b111, layers, true, QColor(40, 90, 200), 4},
        {0b011, layers, true, QColor(40, 90, 200), 30},
        {0b111, layers, true, {}, 0},
    };
    QWidget window;
    window.resize(800, 200);
    const auto makeGroup = [&](QGroupBox* group, int top) {
        auto* ground = new Ground(&window);
        ground->setGeometry(60, top, 500, 50);
        group->setParent(ground);
        group->setGeometry(10, 2, 480, 45);
        int x = 8;
        for (const char* caption : {"Distance", "Speed", "Calories"}) {
            auto* box = new QCheckBox(QString::fromLatin1(caption), group);
            box->setFocusPolicy(Qt::NoFocus);
            box->setGeometry(x, 19, 100, 20);
            box->setChecked(true);
            x += 140;
        }
        return ground;
    };
    auto* kept = new KeptGroupBox(layers);
    auto* plain = new QGroupBox(layers);
    // Away from the window's corner, where the pointer of a window system without one rests.
    Ground* keptGround = makeGroup(kept, 30);
    Ground* plainGround = makeGroup(plain, 110);
    window.show();
    QApplication::processEvents();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            const State& s = states[i];
            for (Ground* ground : {keptGround, plainGround}) {
                auto* group = ground->findChild<QGroupBox*>();
                group->setTitle(s.title);
                group->setEnabled(s.enabled);
                const QList<QCheckBox*> boxes = group->findChildren<QCheckBox*>();
                for (int b = 0; b < boxes.size(); ++b) {
                    boxes[b]->setEnabled((s.enabledBoxes >> b) & 1);
                }
                ground->setBand(s.band, s.bandTop);
            }
            QApplication::processEvents();
            const QImage shown = shownInWindow(*keptGround);
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(shown, shownInWindow(*plainGround)) << "state " << i << ", round " << round;
            // Painted again beneath one box, then whole, from what was kept.
            const QCheckBox* second = kept->findChildren<QCheckBox*>()[1];
            kept->repaint(second->geometry());
            EXPECT_EQ(shownInWindow(*keptGround), shown) << "state " << i << ", round " << round;
            kept->repaint();
            EXPECT_EQ(shownInWindow(*keptGround), shown) << "state " << i << ", round " << round;
        }
    }
}

}  // namespace
}  // namespace lanewise
