// Room for texts a design's rectangles cannot hold: what grows, what moves out of the way,
// what stays, and the window that grows to hold them, on small windows of a few controls.
#include "platform/widgets/FitTexts.h"
#include "platform/widgets/TabPanel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace lanewise {
namespace {

template <class T>
T* place(T* control, QWidget* parent, const QRect& rect) {
    control->setParent(parent);
    control->setGeometry(rect);
    return control;
}

TEST(FitTexts, ACaptionTooWideGrowsAndPushesItsLineRightAndTheWindowWider) {
    QWidget window;
    window.setFixedSize(300, 100);
    auto* label = place(new QLabel(QStringLiteral("A label far too long for its place")), &window,
                        QRect(10, 10, 40, 20));
    auto* field = place(new QLineEdit, &window, QRect(60, 10, 200, 22));
    auto* below = place(new QPushButton(QStringLiteral("OK")), &window, QRect(10, 60, 80, 22));
    EXPECT_GT(textShortfall(label).width(), 0);

    makeRoomForTexts(&window);

    EXPECT_EQ(textShortfall(label), QSize(0, 0));
    EXPECT_EQ(label->geometry().topLeft(), QPoint(10, 10));
    // The field on the label's line moves right, by what the label grew, and keeps its size.
    EXPECT_GT(field->x(), label->geometry().right());
    EXPECT_EQ(field->size(), QSize(200, 22));
    EXPECT_EQ(field->y(), 10);
    // The button below it stays, and the window grows to hold the line with a margin.
    EXPECT_EQ(below->geometry(), QRect(10, 60, 80, 22));
    EXPECT_GE(window.width(), field->geometry().right() + 1 + 8);
    EXPECT_LE(window.width(), field->geometry().right() + 1 + 40);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST(FitTexts, TextsThatFitStayWhereTheDesignPutThem) {
    QWidget window;
    window.resize(300, 100);
    // A field over a label's empty place, as a design may lay them: neither is text.
    auto* label = place(new QLabel(QStringLiteral("Name")), &window, QRect(10, 10, 80, 20));
    auto* empty = place(new QLabel, &window, QRect(50, 10, 100, 20));
    auto* field = place(new QLineEdit, &window, QRect(60, 12, 200, 22));
    auto* box = place(new QCheckBox(QStringLiteral("On")), &window, QRect(10, 50, 80, 20));
    makeRoomForTexts(&window);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 80, 20));
    EXPECT_EQ(empty->geometry(), QRect(50, 10, 100, 20));
    EXPECT_EQ(field->geometry(), QRect(60, 12, 200, 22));
    EXPECT_EQ(box->geometry(), QRect(10, 50, 80, 20));
    EXPECT_EQ(window.size(), QSize(300, 100));
}

TEST(FitTexts, AWrappedTextThatRunsIntoTheNextOneMovesItDown) {
    QWidget window;
    window.setFixedSize(200, 100);
    // Two lines fit the label's height, but the second one lies over the next label's text.
    auto* wrapped = place(new QLabel(QStringLiteral("Please order your new battery at")), &window,
                          QRect(10, 10, 90, 34));
    wrapped->setWordWrap(true);
    wrapped->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* next =
        place(new QLabel(QStringLiteral("Or send us the watch")), &window, QRect(10, 26, 180, 20));
    next->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ASSERT_TRUE(textArea(wrapped).intersects(textArea(next)));

    makeRoomForTexts(&window);

    EXPECT_EQ(wrapped->pos(), QPoint(10, 10));
    EXPECT_FALSE(textArea(wrapped).intersects(textArea(next)));
    EXPECT_EQ(next->x(), 10);
    EXPECT_GE(window.height(), next->geometry().bottom() + 1);
}

TEST(FitTexts, AGroupGrowsWithItsControlsAndItsNeighbourMakesRoom) {
    QWidget window;
    window.resize(300, 80);
    auto* group = place(new QGroupBox(QStringLiteral("Units")), &window, QRect(10, 10, 100, 50));
    auto* box =
        place(new QCheckBox(QStringLiteral("Kilograms and metres")), group, QRect(10, 20, 60, 20));
    auto* neighbour =
        place(new QPushButton(QStringLiteral("Save")), &window, QRect(120, 20, 80, 22));

    makeRoomForTexts(&window);

    EXPECT_EQ(textShortfall(box), QSize(0, 0));
    EXPECT_GT(group->geometry().right(), box->mapTo(&window, QPoint(box->width(), 0)).x());
    EXPECT_GT(neighbour->x(), group->geometry().right());
    EXPECT_EQ(neighbour->y(), 20);
}

TEST(FitTexts, AGroupThatGrowsKeepsItsFrameClearOfAControlTheDesignRanPastIt) {
    QWidget window;
    window.resize(300, 80);
    auto* group = place(new QGroupBox(QStringLiteral("Zones")), &window, QRect(10, 10, 100, 50));
    // The design lets the box run four pixels past the group's right edge.
    auto* box = place(new QCheckBox(QStringLiteral("A long zones test caption")), group,
                      QRect(40, 20, 64, 20));

    makeRoomForTexts(&window);

    EXPECT_EQ(textShortfall(box), QSize(0, 0));
    EXPECT_GE(group->width() - 1 - box->geometry().right(), 6);
}

TEST(FitTexts, ACaptionThatFitsItsBoxButRunsOverItsGroupsFrameWidensTheGroup) {
    QWidget window;
    window.resize(300, 80);
    auto* group = place(new QGroupBox(QStringLiteral("Zones")), &window, QRect(10, 10, 100, 50));
    // Wide enough for its caption, but standing past the group's right edge.
    auto* radio =
        place(new QRadioButton(QStringLiteral("Zones test")), group, QRect(40, 20, 120, 20));
    ASSERT_EQ(textShortfall(radio), QSize(0, 0));
    const double caption = QFontMetricsF(radio->font()).horizontalAdvance(radio->text());

    makeRoomForTexts(&window);

    // The group's frame line, drawn a few pixels inside its rectangle, stays clear of the
    // caption's end.
    EXPECT_GE(group->width() - 1 - 4, radio->x() + 20 + caption) << "the caption's end";
    EXPECT_EQ(radio->geometry(), QRect(40, 20, 120, 20));
}

TEST(FitTexts, AGrownButtonsCaptionKeepsAirInsideItsFrame) {
    QWidget window;
    window.resize(300, 80);
    auto* button = place(new QPushButton(QStringLiteral("A caption longer than its button")),
                         &window, QRect(10, 10, 60, 22));

    makeRoomForTexts(&window);

    const double text = QFontMetricsF(button->font()).horizontalAdvance(button->text());
    EXPECT_GE((button->width() - text) / 2, 6 - 0.5);
}

// The ink of a combo's shown item: dark pixels left of its arrow.
int itemInk(QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    const QRect arrow = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxArrow, &combo);
    const QImage shown = combo.grab().toImage();
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < arrow.left() && x < shown.width(); ++x) {
            ink += qGray(shown.pixel(x, y)) < 128;
        }
    }
    return ink;
}

TEST(FitTexts, AComboShowsItsWidestItemWhole) {
    QWidget window;
    window.resize(400, 80);
    const QStringList items{QStringLiteral("All"), QStringLiteral("Every stopwatch"),
                            QStringLiteral("Short")};
    auto* fitted = place(new QComboBox, &window, QRect(10, 10, 40, 20));
    fitted->addItems(items);
    makeRoomForTexts(&window);
    QComboBox roomy;
    roomy.addItems(items);
    roomy.resize(fitted->width() + 120, fitted->height());
    for (int item = 0; item < fitted->count(); ++item) {
        fitted->setCurrentIndex(item);
        roomy.setCurrentIndex(item);
        EXPECT_EQ(itemInk(*fitted), itemInk(roomy)) << items[item].toStdString();
    }
}

TEST(FitTexts, ControlsOfOtherPagesDoNotPushEachOther) {
    QWidget window;
    window.resize(320, 120);
    auto* panel = place(new TabPanel({QStringLiteral("One"), QStringLiteral("Two")}), &window,
                        QRect(0, 0, 320, 120));
    auto* first = place(new QLabel(QStringLiteral("A caption that needs more room")), &window,
                        QRect(10, 40, 60, 20));
    auto* second = place(new QLineEdit, &window, QRect(80, 40, 100, 22));
    panel->attach(first, 0);
    panel->attach(second, 1);
    makeRoomForTexts(&window);
    EXPECT_EQ(textShortfall(first), QSize(0, 0));
    EXPECT_EQ(second->geometry(), QRect(80, 40, 100, 22));
}

}  // namespace
}  // namespace lanewise
