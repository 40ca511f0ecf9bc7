#include "platform/widgets/KeptCheckBox.h"
#include "platform/widgets/KeptScrollBar.h"
#include "platform/widgets/TabPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionTabWidgetFrame>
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

}  // namespace
}  // namespace lanewise
