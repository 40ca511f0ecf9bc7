// The print preview and the report window at their design sizes in every language: the
// window's title, the buttons' captions and every heading of the log report's page are texts
// of the chosen language, each caption ends inside its button and no heading runs into
// another text of the page; screenshots for people to look at.
#include "FakeReportsHost.h"
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "reports/PrintPreviewWin.h"
#include "reports/Window11.h"
#include "support/BuiltLanguage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace lanewise::reports {
namespace {

using lanewise::testing::ActiveLanguage;
using lanewise::testing::Language;
using reportengine::PlacedControl;

// Every text the table holds in a language.
QSet<QString> textsOf(Language language) {
    const LanguageTree tree = lanewise::testing::builtLanguageTree(language);
    QSet<QString> all;
    for (const NamedTextId& named : texts::kAll) {
        all.insert(languageText(tree, named.id));
    }
    return all;
}

// A log as the main window's tables show it, with sets of the widest cells they hold.
void fillTables(testing::FakeHost& host) {
    host.logRows.assign(14, QStringList());
    const QStringList values{"28 May 2024", "10:30:33", "01:02:03", "120",  "3000",   "650",
                             "31",          "1:52",     "44",       "2.15", "0:08:20"};
    for (int row = 0; row < values.size(); ++row) {
        host.logRows[static_cast<size_t>(row)] = QStringList{"", values[row]};
    }
    host.setRows.clear();
    for (int set = 1; set <= 12; ++set) {
        host.setRows.push_back({QString::number(set), "00:12:05", "24", "1200", "16", "1:45", "38",
                                "31", "2.08", "120", "Free", "easy"});
    }
}

struct Shown {
    Language language;
    const char* name;
};

class ReportWindowsTexts : public ::testing::TestWithParam<Shown> {
protected:
    // The caption's width within the button's contents, as the style lays a button out.
    static void expectWhole(const QPushButton* button) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
        EXPECT_LE(width, contents.width())
            << button->objectName().toStdString() << " \"" << button->text().toStdString()
            << "\" in " << contents.width() << " pixels";
        EXPECT_FALSE(button->text().isEmpty()) << button->objectName().toStdString();
    }
    // A text of the chosen language, not the English of a language with a word of its own.
    void expectOfTheLanguage(const QString& text, const QString& where) const {
        EXPECT_TRUE(own.contains(text)) << where.toStdString() << " \"" << text.toStdString()
                                        << "\" is not a " << GetParam().name << " text";
    }
    void save(const QImage& image, const char* what) {
        const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(
            image.save(folder + QStringLiteral("/texts-%1-%2.png").arg(what, GetParam().name)));
    }
    void save(QWidget& window, const char* what) { save(window.grab().toImage(), what); }
    ActiveLanguage language{GetParam().language};
    const QSet<QString> own = textsOf(GetParam().language);
};

TEST_P(ReportWindowsTexts, PreviewButtonsReadWhole) {
    PrintPreviewWin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(1050, 641));
    expectOfTheLanguage(window.windowTitle(), "the title");
    for (const QPushButton* button : {window.PrintButton(), window.CancelButton()}) {
        expectOfTheLanguage(button->text(), button->objectName());
    }
    expectWhole(window.PrintButton());
    expectWhole(window.CancelButton());
    EXPECT_FALSE(window.PrintButton()->geometry().intersects(window.CancelButton()->geometry()));
    save(window, "preview");
}

TEST_P(ReportWindowsTexts, ReportWindowReadsWholeInItsLanguage) {
    testing::FakeHost host;
    fillTables(host);
    Window11 window;
    // The window opened on its own shows its report of the selected log.
    window.Event_Open([&host]() -> ReportsHost* { return &host; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ReportViewer* viewer = window.ReportViewer1();
    EXPECT_EQ(viewer->geometry(), QRect(20, 14, 596, 543));
    expectOfTheLanguage(window.windowTitle(), "the title");
    for (QPushButton* button :
         {viewer->PushButton1(), viewer->PushButton2(), viewer->PushButton3()}) {
        expectOfTheLanguage(button->text(), button->objectName());
        expectWhole(button);
        EXPECT_TRUE(viewer->rect().contains(button->geometry())) << button->text().toStdString();
    }

    ASSERT_NE(viewer->document(), nullptr);
    const auto& plan = viewer->document()->plan();
    const auto& page = plan.pages.at(0);
    const double canvasWidth = viewer->Canvas1()->width();
    int headings = 0;
    for (const PlacedControl& c : page.controls) {
        // The labels' texts are the layout's own; the fields print the tables' cells.
        if (c.kind != reportengine::PlacedKind::Text || !c.name.startsWith("Label")) {
            continue;
        }
        ++headings;
        const QString where = c.name + " \"" + c.text + "\"";
        expectOfTheLanguage(c.text, c.name);
        const QRectF box = reportengine::textBox(c);
        // The page shows at its own size from its left edge.
        EXPECT_GE(box.left(), 0) << where.toStdString();
        EXPECT_LE(box.right(), std::min(canvasWidth, plan.pageWidth)) << where.toStdString();
        // A blank between two texts is some 3 dots wide; their boxes keep 2 of it.
        const QRectF spaced = box.adjusted(-1, 0, 1, 0);
        for (const PlacedControl& other : page.controls) {
            if (&other == &c || other.kind != reportengine::PlacedKind::Text) {
                continue;
            }
            EXPECT_FALSE(spaced.intersects(reportengine::textBox(other).adjusted(-1, 0, 1, 0)))
                << where.toStdString() << " runs into " << other.name.toStdString() << " \""
                << other.text.toStdString() << "\"";
        }
    }
    EXPECT_EQ(headings, 36);
    save(window, "report-window");
    save(viewer->currentPicture(), "log-report-page");
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ReportWindowsTexts,
                         ::testing::Values(Shown{Language::English, "English"},
                                           Shown{Language::Deutsch, "Deutsch"},
                                           Shown{Language::Francais, "Francais"},
                                           Shown{Language::Espanol, "Espanol"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lanewise::reports
