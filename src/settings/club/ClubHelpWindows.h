#pragma once
// The two club mode help windows: an explanation with a Help button, and the steps of using
// the club members window. Each exists at most once for the whole program, so reopening the
// main window for another member leaves them open.

#include "platform/SingleInstance.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace lanewise::settings::club {

class ClubHelpWin2 : public QWidget {
    Q_OBJECT
public:
    ClubHelpWin2();
    static SingleInstance<ClubHelpWin2>& instance();
    // Label1 to Label7, in their order of creation.
    QLabel* label(int n) const { return labels_.at(n - 1); }

private:
    std::array<QLabel*, 7> labels_{};
};

class ClubHelpWin : public QWidget {
    Q_OBJECT
public:
    ClubHelpWin();
    static SingleInstance<ClubHelpWin>& instance();
    QLabel* Label1() const { return label_; }
    QPushButton* PushButton1() const { return help_; }

private:
    void PushButton1_Action();

    QLabel* label_;
    QPushButton* help_;
};

}  // namespace lanewise::settings::club
