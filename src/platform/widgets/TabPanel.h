#pragma once
// A tab panel whose pages hold controls that are the panel's siblings, placed in the same
// coordinates as the panel itself: the tab bar shows the controls of the page shown and
// hides the others. A control keeps its own visibility: one hidden by its owner stays hidden
// on its page. Outside its tabs and its page area the panel is transparent to the mouse, so
// controls under the empty part of the tab strip stay reachable.
//
// A control is moved onto a page with its children, and placed in window coordinates with
// placeInWindow whatever its parent, so a group box and the fields in it keep the places
// their window gives them.

#include "platform/widgets/StylePictures.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QTabBar;

namespace lanewise {

class TabPanel : public QWidget {
    Q_OBJECT
public:
    // The height of the tab strip; the page area begins below it.
    static constexpr int kTabStripHeight = 27;

    explicit TabPanel(const QStringList& captions, QWidget* parent = nullptr);

    // The page shown, from 0 in tab order. Every change raises onChange, a click on a tab
    // and a page set from code alike. A page set from inside onChange raises it again at
    // once, with the controls of that page shown; the outer run goes on when it returns.
    int value() const;
    void setValue(int page);
    int tabCount() const;
    void setCaption(int tab, const QString& caption);
    QString caption(int tab) const;

    // Puts a control on a page, or moves it to another. Its visibility now follows the page
    // and its own flag, which starts as the control's visibility at its first attach.
    void attach(QWidget* control, int page);
    // The control's own flag; for a control on no page, its visibility.
    void setControlVisible(QWidget* control, bool visible);
    bool isControlVisible(QWidget* control) const;
    // The page of an attached control; -1 for another.
    int pageOf(const QWidget* control) const;
    // While held, a change of page raises onChange as ever but leaves the tab strip and the
    // controls shown as they are, so pages brought forward in turn paint nothing; let go, the
    // strip shows the page then shown, and its controls are shown.
    void holdPages(bool held);

    QTabBar* tabBar() const { return bar_; }

    std::function<void()> onChange;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct PageControl {
        QPointer<QWidget> control;
        int page;
        bool visible;
    };
    void showPage();
    void placeBar();
    QTabBar* bar_;
    std::vector<PageControl> controls_;
    bool pagesHeld_ = false;
    int heldValue_ = -1;  // the page shown while held
    StylePictures framePictures_;
};

// Gives a control its place in the coordinates of its window, whatever its parents.
void placeInWindow(QWidget* control, const QRect& inWindow);

}  // namespace lanewise
