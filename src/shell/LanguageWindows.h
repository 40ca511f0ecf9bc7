#pragma once
// The two small windows of the language table: the language window of a first start, which
// lists the languages and stores the choice, and the loading window of a language change.
// Their own texts are fixed: no table is loaded when they open.

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace lanewise {

class App;

class LanguageWindow : public QWidget {
    Q_OBJECT
public:
    explicit LanguageWindow(App* app);

    QProgressBar* ProgressBar1;
    QLabel* Label2;
    QListWidget* Listbox1;
    QPushButton* PushButton1;

    void Event_Open();
    void PushButton1_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    App* app_;
};

class LoadingWindow : public QWidget {
    Q_OBJECT
public:
    LoadingWindow();

    QProgressBar* ProgressBar1;
    QLabel* Label1;

    void Event_Open();
};

// Where the loading window stands on a screen's free area: centred, in whole pixels.
QPoint centredOrigin(const QSize& available, const QSize& window);

}  // namespace lanewise
