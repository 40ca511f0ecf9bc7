/*
 * Builds two help windows from fixed positions and texts of the language table. Each is reached
 * through its own function-local SingleInstance, and the Help button of the first shows the
 * second. The labels follow their window's width by filtering its resize events.
 */
#include "settings/club/ClubHelpWindows.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace lanewise::settings::club {

namespace {

// A label that widens with its window and keeps its height.
class WideLabel : public QLabel {
public:
    WideLabel(QWidget* window, QRect place) : QLabel(window), rightGap_(0), place_(place) {
        setGeometry(place);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextInteractionFlags(Qt::NoTextInteraction);
        window->installEventFilter(this);
        // QRect::right() is left + width - 1, hence the further - 1: in a window 610 wide, a label
        // at 20 with width 570 has its right at 589 and a gap of 20.
        rightGap_ = window->width() - place.right() - 1;
    }

protected:
    // The filter is installed on the window alone, which is what makes the cast to QWidget valid.
    // Returning false lets the window go on to handle the event itself. The width is held at zero
    // or more, as a narrow window could otherwise make it negative.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const int width = static_cast<QWidget*>(watched)->width() - place_.left() - rightGap_;
            setGeometry(place_.left(), place_.top(), std::max(0, width), place_.height());
        }
        return false;
    }

private:
    int rightGap_;
    QRect place_;
};

}  // namespace

ClubHelpWin2::ClubHelpWin2() {
    // The size has to be set before the labels are made, because each label measures its right gap
    // from the window's width at that moment.
    resize(610, 258);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowTitle(QStringLiteral("Club Mode Help"));
    // Places and texts are paired by index, and label(n) counts in the same order. That order is
    // not top to bottom: the seventh label, at height 53, sits between the second and the third.
    const std::array<QRect, 7> places = {QRect(20, 14, 570, 34),  QRect(19, 34, 570, 14),
                                         QRect(20, 85, 570, 17),  QRect(20, 114, 570, 17),
                                         QRect(20, 144, 570, 17), QRect(20, 195, 570, 43),
                                         QRect(23, 53, 570, 14)};
    const std::array<TextId, 7> texts = {texts::ClubHelpStep1,   texts::ClubHelpStep1Record,
                                         texts::ClubHelpStep2,   texts::ClubHelpStep3,
                                         texts::ClubHelpStep4,   texts::ClubHelpNote,
                                         texts::ClubHelpEditName};
    for (int i = 0; i < 7; ++i) {
        labels_[i] = new WideLabel(this, places[i]);
        labels_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        labels_[i]->setText(languageText(texts[i]));
    }
    setWindowTitle(languageText(texts::ClubHelp2Title));
}

SingleInstance<ClubHelpWin2>& ClubHelpWin2::instance() {
    static SingleInstance<ClubHelpWin2> window;
    return window;
}

ClubHelpWin::ClubHelpWin() {
    resize(422, 226);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowTitle(QStringLiteral("What is club mode?"));
    label_ = new WideLabel(this, QRect(20, 14, 382, 156));
    label_->setObjectName(QStringLiteral("Label1"));
    // The button's caption is the same in every language.
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setObjectName(QStringLiteral("PushButton1"));
    help_->setGeometry(333, 195, 80, 22);
    help_->setAutoDefault(false);
    connect(help_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    label_->setText(languageText(texts::ClubHelpText));
    setWindowTitle(languageText(texts::ClubHelpTitle));
}

SingleInstance<ClubHelpWin>& ClubHelpWin::instance() {
    static SingleInstance<ClubHelpWin> window;
    return window;
}

void ClubHelpWin::PushButton1_Action() {
    ClubHelpWin2::instance().show();
}

}  // namespace lanewise::settings::club
