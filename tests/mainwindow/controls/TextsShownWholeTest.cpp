// The main window's controls at the design size and at 1200 x 700 in every language, filled
// as after a download: the set and lap headings, the year and the pod status read whole.
#include "support/BuiltLanguage.h"
#include "support/TextsWhole.h"

#include "app/TextIds.h"
#include "mainwindow/DeviceTexts.h"
#include "mainwindow/controls/Window1Controls.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace lanewise {
namespace {

using lanewise::testing::ActiveLanguage;
using lanewise::testing::Language;

struct Shown {
    QSize size;
    Language language;
    const char* name;
};

class TextsShownWhole : public ::testing::TestWithParam<Shown> {
protected:
    void SetUp() override {
        language = std::make_unique<ActiveLanguage>(GetParam().language);
        window.setCentralWidget(content);
        controls.create(content);
        controls.applyCaptions();
        controls.fillStrokeFilters({QString(), "Free", "Fly", "Back", "Breast", "Drill"});
        window.resize(GetParam().size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(content->size(), GetParam().size);
        controls.applyLayout(layout::SizeObjects(content->size(), controls.captionWidths()));
    }

    void fillTables() {
        ListBoxPopup& sets = *controls.SetDetails();
        for (int set = 1; set <= 3; ++set) {
            const char* stroke = set == 1 ? "Free" : (set == 2 ? "Back" : "Breast");
            sets.addRow({QString::number(set), "00:06:00", "16", "400", "14", "90", "37", "37",
                         "1.78", "101", stroke, "", "141", "152", "120"});
            sets.setCellType(set - 1, 10, ListBox::TypePopup);
            sets.setCellTag(set - 1, 10,
                            QStringList{QString(), "Free", "Fly", "Back", "Breast", "Drill"});
        }
        ListBoxPopup& laps = *controls.LapDetails();
        for (int lap = 1; lap <= 3; ++lap) {
            laps.addRow({QString::number(lap), "25", "00:00:21", "14", "84", "35", "40", "1.78"});
        }
        controls.setFinalWidths();
        controls.setFinalWidths1();
        // A chosen row: its table draws its headings highlighted.
        sets.setListIndex(1);
        laps.setListIndex(1);
    }

    // A column shows its heading and its cells whole when, drawn in a column far wider,
    // their texts end within the width the column was fitted to (short of the section's
    // margin, and of the arrow in a pop-up cell).
    void expectColumnWhole(ListBox& table, int column) {
        // The widened column must not bring the scroll bar in: the viewport's resize would
        // lay the columns out afresh under the measurement.
        const Qt::ScrollBarPolicy policy = table.horizontalScrollBarPolicy();
        table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QApplication::processEvents();
        const int width = table.columnWidth(column);
        int arrow = 0;
        for (int row = 0; row < table.rowCount(); ++row) {
            arrow = std::max(arrow, table.cellDecorationWidth(row, column));
        }
        const int wide = width + kWider;
        table.setColumnWidth(column, wide);
        QApplication::processEvents();
        int before = 0;
        for (int c = 0; c < column; ++c) {
            before += table.columnWidth(c);
        }
        table.horizontalScrollBar()->setValue(before);
        QApplication::processEvents();
        QHeaderView* header = table.horizontalHeader();
        const QImage heading =
            header->grab(QRect(header->sectionViewportPosition(column), 0, wide, header->height()))
                .toImage();
        const int rowsHeight =
            table.rowViewportPosition(table.rowCount() - 1) + table.rowHeight(table.rowCount() - 1);
        const QImage cells =
            table.viewport()
                ->grab(QRect(table.columnViewportPosition(column), 0, wide, rowsHeight))
                .toImage();
        table.setColumnWidth(column, width);
        table.setHorizontalScrollBarPolicy(policy);
        QApplication::processEvents();
        ASSERT_EQ(heading.width(), wide) << "the wide heading is not all in view";
        ASSERT_EQ(cells.width(), wide) << "the wide column is not all in view";
        EXPECT_LE(inkEnd(heading, wide - 8), width - 2)
            << table.objectName().toStdString() << " heading \""
            << table.heading(column).toStdString() << "\" is cut at " << width << " pixels";
        EXPECT_LE(inkEnd(cells, wide - arrow - 8), width - arrow - 2)
            << table.objectName().toStdString() << " column " << column << " has a cell cut at "
            << width << " pixels";
    }

    // Where the texts drawn in an image end: the right end of the pixels that differ from
    // the background, as the column at backgroundX shows it row by row.
    static int inkEnd(const QImage& image, int backgroundX) {
        int end = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = end; x < backgroundX; ++x) {
                if (image.pixel(x, y) != image.pixel(backgroundX, y)) {
                    end = x + 1;
                }
            }
        }
        return end;
    }

    static constexpr int kWider = 60;

    // No control that shows lies over the label (the controls later among its siblings are
    // drawn over it).
    static bool nothingOver(const QWidget* label) {
        const QObjectList& siblings = label->parentWidget()->children();
        bool above = false;
        for (const QObject* object : siblings) {
            if (object == label) {
                above = true;
                continue;
            }
            const auto* widget = qobject_cast<const QWidget*>(object);
            if (above && widget && widget->isVisible() &&
                widget->geometry().intersects(label->geometry())) {
                ADD_FAILURE() << widget->objectName().toStdString() << " lies over "
                              << label->objectName().toStdString();
                return false;
            }
        }
        return true;
    }

    std::string shotName(const char* page) const {
        return std::string(GetParam().name) + "-" + page;
    }

    void save(const char* page) {
        QApplication::processEvents();
        const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file =
            folder + "/texts-" + QString::fromStdString(shotName(page)) + QStringLiteral(".png");
        ASSERT_TRUE(window.grab().save(file)) << file.toStdString();
    }

    std::unique_ptr<ActiveLanguage> language;
    QMainWindow window;
    QWidget* content = new QWidget;
    Window1Controls controls;
};

TEST_P(TextsShownWhole, HeadingsYearAndPodStatus) {
    fillTables();
    controls.CalenderGroupBox()->setText(QStringLiteral("2026"));
    controls.setPodStatus(languageText(texts::HrConnectNoPod));
    controls.LogPanel()->setValue(2);
    save("sets");
    ListBoxPopup& sets = *controls.SetDetails();
    sets.horizontalScrollBar()->setValue(sets.horizontalScrollBar()->maximum());
    save("sets-scrolled");
    for (int column = 0; column < sets.columnCount(); ++column) {
        expectColumnWhole(sets, column);
    }
    controls.LogPanel()->setValue(3);
    save("laps");
    ListBoxPopup& laps = *controls.LapDetails();
    for (int column = 0; column < laps.columnCount(); ++column) {
        expectColumnWhole(laps, column);
    }

    // The year and the pod status fit their labels, and nothing lies over them.
    for (QLabel* label : {controls.CalenderGroupBox(), controls.PodConnectLabel()}) {
        const QString name = label->objectName();
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << name.toStdString() << ": " << label->text().toStdString();
        EXPECT_TRUE(nothingOver(label)) << name.toStdString();
    }
    // Every status the pod can report reads whole on the status line.
    for (int s = 0; s <= static_cast<int>(PodStatus::FtdiNotAvailable); ++s) {
        controls.setPodStatus(deviceText(static_cast<PodStatus>(s)));
        QLabel* label = controls.PodConnectLabel();
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << label->text().toStdString();
        EXPECT_LT(label->geometry().right(), controls.LogPanel()->geometry().left())
            << label->text().toStdString();
    }
    // The status line stays left of the log panel and inside the window.
    const QRect status = controls.PodConnectLabel()->geometry();
    EXPECT_LT(status.right(), controls.LogPanel()->geometry().left());
    EXPECT_GE(status.left(), 0);
}

// Every caption of the window, the log panel's tabs and the chart option rows included,
// shows whole and clear of the others on each page of both panels.
TEST_P(TextsShownWhole, EveryCaptionOnEveryPage) {
    fillTables();
    controls.CalenderGroupBox()->setText(QStringLiteral("2026"));
    controls.setPodStatus(languageText(texts::HrConnectNoPod));
    // The layout follows the captions the controls hold now, as a resize would lay it out.
    controls.applyLayout(layout::SizeObjects(content->size(), controls.captionWidths()));
    QApplication::processEvents();
    for (TabPanel* panel : {controls.LogPanel(), controls.Graphs()}) {
        for (int page = 0; page < panel->tabCount(); ++page) {
            panel->setValue(page);
            QApplication::processEvents();
            const std::string name = shotName(panel->objectName().toLatin1().constData()) +
                                     "-page" + std::to_string(page);
            testing::saveScreenshot(&window, QString::fromStdString("texts-" + name));
            testing::expectTextsWhole(&window, QString::fromStdString(name));
        }
    }
}

const Shown kShown[] = {
    {layout::kDesignSize, Language::English, "design-en"},
    {layout::kDesignSize, Language::Deutsch, "design-de"},
    {layout::kDesignSize, Language::Francais, "design-fr"},
    {layout::kDesignSize, Language::Espanol, "design-es"},
    {QSize(1200, 700), Language::English, "1200x700-en"},
    {QSize(1200, 700), Language::Deutsch, "1200x700-de"},
    {QSize(1200, 700), Language::Francais, "1200x700-fr"},
    {QSize(1200, 700), Language::Espanol, "1200x700-es"},
};

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, TextsShownWhole, ::testing::ValuesIn(kShown),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (ch == '-') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace lanewise
