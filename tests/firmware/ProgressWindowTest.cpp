// The firmware progress window: its controls and texts, and how the transfers' calls open,
// set, enable and close its one instance.
#include "support/AppFixture.h"

#include "firmware/ProgressWindow.h"
#include "support/BuiltLanguage.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace lanewise::testing {
namespace {

using firmware::ProgressWindow;
using firmware::progressWindowProgress;

class ProgressWindowTest : public AppFixture {};

TEST_F(ProgressWindowTest, ControlsAndTextsInEachLanguage) {
    struct Case {
        Language language;
        const char* title;
        const char* warning;
        const char* close;
    };
    const Case cases[] = {
        {Language::English, "Update Progress", "DO NOT REMOVE WATCH FROM POD DURING UPDATING",
         "Close"},
        {Language::Deutsch, "Aktualisierungsfortschritt",
         "UHR WÄHREND DER AKTUALISIERUNG NICHT AUS DEM POD NEHMEN", "Schließen"},
        {Language::Francais, "Progression de la mise à jour",
         "NE RETIREZ PAS LA MONTRE DU POD PENDANT LA MISE À JOUR", "Fermer"},
        {Language::Espanol, "Progreso de la actualización",
         "NO RETIRE EL RELOJ DEL POD DURANTE LA ACTUALIZACIÓN", "Cerrar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ActiveLanguage language(c.language);
        ASSERT_TRUE(language.loaded());
        ProgressWindow* w = ProgressWindow::instance().show();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->Label1->text(), QString::fromUtf8(c.warning));
        EXPECT_EQ(w->BevelButton1->text(), QString::fromUtf8(c.close));
        // What the user reads: the warning and the button's caption whole, the bar, the warning
        // and the button inside the window, one under the other.
        EXPECT_LE(w->Label1->sizeHint().width(), w->Label1->width());
        EXPECT_LE(w->BevelButton1->fontMetrics().horizontalAdvance(w->BevelButton1->text()),
                  w->BevelButton1->width());
        const QRect inside = w->rect();
        for (const QWidget* control :
             {static_cast<QWidget*>(w->ProgressBar1), static_cast<QWidget*>(w->Label1),
              static_cast<QWidget*>(w->BevelButton1)}) {
            EXPECT_TRUE(inside.contains(control->geometry()))
                << control->objectName().toStdString();
        }
        EXPECT_LE(w->ProgressBar1->geometry().bottom(), w->Label1->geometry().top());
        EXPECT_LE(w->Label1->geometry().bottom(), w->BevelButton1->geometry().top());
        EXPECT_EQ(w->ProgressBar1->maximum(), 100);
        EXPECT_EQ(w->ProgressBar1->value(), 0);
        EXPECT_FALSE(w->BevelButton1->isEnabled());
        EXPECT_EQ(w->BevelButton1->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        w->close();
        flush();
    }
}

TEST_F(ProgressWindowTest, TheTransfersCallsOpenSetEnableAndClose) {
    const FirmwareProgress progress = progressWindowProgress();
    EXPECT_EQ(ProgressWindow::instance().find(), nullptr);

    // The first value opens the window.
    progress.setValue(0);
    ProgressWindow* w = ProgressWindow::instance().find();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    progress.setValue(40);
    EXPECT_EQ(w->ProgressBar1->value(), 40);

    // Closed by the user mid-transfer: the next value opens a new window, its button disabled.
    w->close();
    flush();
    EXPECT_EQ(ProgressWindow::instance().find(), nullptr);
    progress.setValue(60);
    w = ProgressWindow::instance().find();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ProgressBar1->value(), 60);
    EXPECT_FALSE(w->BevelButton1->isEnabled());

    // The loader's end: bar 0, the button enabled, the window open until the button is
    // clicked.
    progress.setValue(0);
    progress.enableClose();
    EXPECT_EQ(ProgressWindow::instance().find(), w);
    EXPECT_TRUE(w->BevelButton1->isEnabled());
    w->BevelButton1->click();
    flush();
    EXPECT_EQ(ProgressWindow::instance().find(), nullptr);

    // Update Watch's end closes it; closing when none is open opens none.
    progress.setValue(100);
    progress.close();
    flush();
    EXPECT_EQ(ProgressWindow::instance().find(), nullptr);
    progress.close();
    EXPECT_EQ(ProgressWindow::instance().find(), nullptr);
}

}  // namespace
}  // namespace lanewise::testing
