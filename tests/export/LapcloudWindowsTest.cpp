// The two progress windows of the online exports: what a new one shows in a language other
// than English, and what their Cancel and close box do.
#include "support/AppFixture.h"

#include "export/LapcloudExportWindow.h"
#include "mainwindow/Window1.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace lanewise::testing {
namespace {

class LapcloudWindowsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        storeLanguage("8");  // German
        app().Event_Open();
        flush();
    }
};

TEST_F(LapcloudWindowsTest, ANewWindowShowsItsCaptionsAndAnEmptyBar) {
    struct Case {
        const char* what;
        ExportProgressWindow* window;
        const char* label;
        int labelLeft;
        const char* button;
        int maximum;
    };
    const Case cases[] = {
        {"all logs", LapcloudExportWindow::instance().show(), "Einheiten werden exportiert:", 20,
         "Abbrechen", 100},
        // The selected log's window keeps its English texts and shows a busy bar.
        {"selected log", LapcloudExportWindow1::instance().show(), "Exporting log", 187, "Cancel",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.window->windowTitle(), "Lapcloud Export");
        // The design's places, the caption's label grown where its language needs more room.
        EXPECT_EQ(c.window->height(), 86);
        EXPECT_GE(c.window->width(), 432);
        EXPECT_EQ(c.window->Label1->text(), c.label);
        EXPECT_EQ(c.window->Label1->pos(), QPoint(c.labelLeft, 54));
        EXPECT_EQ(c.window->Label1->height(), 20);
        EXPECT_GE(c.window->Label1->width(), 81);
        EXPECT_EQ(c.window->BevelButton1->text(), c.button);
        EXPECT_EQ(c.window->ProgressBar1->maximum(), c.maximum);
        EXPECT_EQ(c.window->ProgressBar1->value(), 0);
        EXPECT_EQ(c.window->ExportLabel->text(), "");
        EXPECT_FALSE(c.window->Open);
    }
    LapcloudExportWindow::instance().close();
    LapcloudExportWindow1::instance().close();
}

TEST_F(LapcloudWindowsTest, CancelTellsItsExportAndTheCloseBoxDoesNot) {
    int allLogs = 0;
    int selectedLog = 0;
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "Cancel" : "close box");
        LapcloudExportWindow* all = LapcloudExportWindow::instance().show();
        all->cancelled = [&allLogs] { ++allLogs; };
        all->Open = true;
        LapcloudExportWindow1* one = LapcloudExportWindow1::instance().show();
        one->cancelled = [&selectedLog] { ++selectedLog; };
        if (button) {
            all->BevelButton1->click();
            one->BevelButton1->click();
        } else {
            all->close();
            one->close();
        }
        EXPECT_FALSE(all->Open);
        EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
        EXPECT_EQ(LapcloudExportWindow1::instance().find(), nullptr);
        flush();
    }
    EXPECT_EQ(allLogs, 1);
    EXPECT_EQ(selectedLog, 1);
    // A window shown again starts afresh.
    EXPECT_EQ(LapcloudExportWindow::instance().show()->ExportLabel->text(), "");
    LapcloudExportWindow::instance().close();
}

}  // namespace
}  // namespace lanewise::testing
