// The print preview and the report window at their design sizes in every language: each
// button's caption ends inside the button; screenshots for people to look at.
#include "reports/PrintPreviewWin.h"
#include "reports/Window11.h"
#include "support/BuiltLanguage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace lanewise::reports {
namespace {

using lanewise::testing::ActiveLanguage;
using lanewise::testing::Language;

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
    void save(QWidget& window, const char* what) {
        const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(window.grab().save(
            folder + QStringLiteral("/texts-%1-%2.png").arg(what, GetParam().name)));
    }
    ActiveLanguage language{GetParam().language};
};

TEST_P(ReportWindowsTexts, PreviewButtonsReadWhole) {
    PrintPreviewWin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(1050, 641));
    EXPECT_FALSE(window.windowTitle().isEmpty());
    expectWhole(window.PrintButton());
    expectWhole(window.CancelButton());
    EXPECT_FALSE(window.PrintButton()->geometry().intersects(window.CancelButton()->geometry()));
    save(window, "preview");
}

TEST_P(ReportWindowsTexts, ReportWindowButtonsReadWhole) {
    Window11 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ReportViewer* viewer = window.ReportViewer1();
    EXPECT_EQ(viewer->geometry(), QRect(20, 14, 596, 543));
    for (QPushButton* button :
         {viewer->PushButton1(), viewer->PushButton2(), viewer->PushButton3()}) {
        expectWhole(button);
        EXPECT_TRUE(viewer->rect().contains(button->geometry())) << button->text().toStdString();
    }
    save(window, "report-window");
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ReportWindowsTexts,
                         ::testing::Values(Shown{Language::English, "English"},
                                           Shown{Language::Deutsch, "Deutsch"},
                                           Shown{Language::Francais, "Francais"},
                                           Shown{Language::Espanol, "Espanol"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lanewise::reports
