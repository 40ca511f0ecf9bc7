/*
 * Offers the languages named in the language file's header and carries out the choice. The
 * language window's constructor only builds the controls; Event_Open then fills the list and
 * reveals the OK button. A click or Return ends in PushButton1_Action, which puts the column into
 * the application's state, stores it and has the application load it. The loading window just
 * builds its controls and centres itself on the primary screen.
 */
#include "shell/LanguageWindows.h"

#include "app/LanguageFile.h"
#include "platform/DebugLog.h"
#include "platform/MessageBox.h"
#include "shell/App.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace lanewise {

LanguageWindow::LanguageWindow(App* app)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName(QStringLiteral("LanguageWindow"));
    setWindowTitle(QStringLiteral("Loading"));
    setFixedSize(328, 366);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 14, 295, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Label2 = new QLabel(QStringLiteral("Select language"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 46, 100, 20);

    Listbox1 = new QListWidget(this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setGeometry(20, 70, 295, 260);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(236, 336, 80, 22);
    PushButton1->setDefault(true);
    // Hidden until Event_Open has read the header; keyPressEvent takes a visible button as the
    // sign that Return may choose.
    PushButton1->hide();
    connect(PushButton1, &QPushButton::clicked, this, &LanguageWindow::PushButton1_Action);
}

// Run it once per window: rows are appended without clearing the list, so a second run would break
// the match of row and column.
void LanguageWindow::Event_Open() {
    const auto header = languageHeader(masterLanguageFile());
    if (!header) {
        MsgBox(QString::fromLatin1(kNoLanguageFileMessage), this);
        return;
    }
    // Row p of the list stands for column p + 7, so only the languages standing without
    // gaps from column 7 can be offered; empty fields may only follow the last one.
    for (qsizetype i = kFirstLanguageColumn; i < header->size(); ++i) {
        if (!header->at(i).isEmpty()) {
            Listbox1->addItem(header->at(i));
        }
    }
    // The first language stands highlighted, so that OK and Return take it at once.
    if (Listbox1->count() > 0) {
        Listbox1->setCurrentRow(0);
    }
    Listbox1->show();
    PushButton1->show();
}

void LanguageWindow::PushButton1_Action() {
    // The highlighted row is the choice, selected or only current (as the keyboard leaves it).
    const int row = Listbox1->currentRow();
    // The row is -1 while the list is empty. keyPressEvent calls this method without going through
    // the button, so the disabled state must be checked here too, or a second Return during the
    // load would act again.
    if (row < 0 || !PushButton1->isEnabled()) {
        return;
    }
    PushButton1->setEnabled(false);
    // Set before the load, which takes its column from here. The third language, row 2, gives 2 +
    // 7 = 9.
    app_->state.UserLanguage = row + kFirstLanguageColumn;
    const WriteResult written = writeLanguageChoice(app_->state.UserLanguage);
    // A failed write is only logged; the load below still uses the choice held in the state.
    if (!written.ok()) {
        qCWarning(lcLanewise) << "cannot store the language choice:" << written.error;
    }
    // The window can be closed, and so deleted, during the load's pauses.
    QPointer<LanguageWindow> self(this);
    app_->ImportLanguages();
    if (self && self->isVisible()) {
        self->close();
    }
}

// A default button answers Return by itself only inside a QDialog, and this is a plain QWidget.
// Key_Enter is the key on the number pad.
void LanguageWindow::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        PushButton1->isVisible()) {
        PushButton1_Action();
        return;
    }
    QWidget::keyPressEvent(event);
}

LoadingWindow::LoadingWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinMaxButtonsHint) {
    setObjectName(QStringLiteral("LoadingWindow"));
    setWindowTitle(QStringLiteral("Loading"));
    resize(252, 98);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(11, 14, 230, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Label1 = new QLabel(QStringLiteral("Loading"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(104, 46, 100, 20);
}

// An area of 1920 by 1040 and a window of 252 by 98 give (834, 471).
QPoint centredOrigin(const QSize& available, const QSize& window) {
    return {(available.width() - window.width()) / 2, (available.height() - window.height()) / 2};
}

void LoadingWindow::Event_Open() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The free area need not begin at (0, 0), for instance beside a panel, so its corner is
        // added.
        move(area.topLeft() + centredOrigin(area.size(), size()));
    }
}

}  // namespace lanewise
