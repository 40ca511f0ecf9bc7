#include "export/ExportProgressWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/Numbers.h"

#include "platform/widgets/FitTexts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace lanewise {

ExportProgressWindow::ExportProgressWindow(const QString& title)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setWindowTitle(title);
    setFixedSize(432, 86);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 14, 403, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    ExportLabel = new QLabel(this);
    ExportLabel->setObjectName(QStringLiteral("ExportLabel"));
    ExportLabel->setGeometry(122, 54, 96, 20);

    Label1 = new QLabel(QStringLiteral("Exporting logs:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 54, 81, 20);

    BevelButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    BevelButton1->setGeometry(363, 54, 60, 22);
    BevelButton1->setAutoDefault(false);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
}

void ExportProgressWindow::showProgress(double percent) {
    const int whole = toInt32(percent);
    ProgressBar1->setValue(std::clamp(whole, 0, 100));
    ExportLabel->setText(QString::number(whole) + QLatin1Char('%'));
}

void ExportProgressWindow::BevelButton1_Action() {
    close();
}

void ExportProgressWindow::BevelButton1_Close() {
    Open = false;
}

void ExportProgressWindow::Label1_Open() {
    Label1->setText(languageText(texts::ExportWindowExporting));
}

void ExportProgressWindow::BevelButton1_Open() {
    BevelButton1->setText(languageText(texts::ExportWindowCancel));
}

void ExportProgressWindow::closeEvent(QCloseEvent* event) {
    BevelButton1_Close();
    QWidget::closeEvent(event);
}

TCXexportWindow::TCXexportWindow() : ExportProgressWindow(QStringLiteral("TCX Export")) {
    Label1_Open();
    BevelButton1_Open();
    makeRoomForTexts(this);
}

SingleInstance<TCXexportWindow>& TCXexportWindow::instance() {
    static SingleInstance<TCXexportWindow> window;
    return window;
}

}  // namespace lanewise
