#pragma once
// A window's menu bar built from the menu model, kept in step with it: captions and enabled
// states follow the model, and menus added or removed in the model are added or removed here.

#include "app/MenuModel.h"

#include <QHash>
#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

namespace lanewise {

class MenuBarView : public QMenuBar {
    Q_OBJECT
public:
    MenuBarView(MenuModel& model, QWidget* parent);

    // The action of an item or of a menu's title, by name; nullptr when there is none.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;

signals:
    // A command item or the quit item was chosen.
    void commandChosen(const QString& name);
    // An item of the languages menu was chosen.
    void languageChosen(const QString& caption);

private:
    void rebuild();
    void addNodes(QWidget* parentMenu, const std::vector<MenuNode>& nodes);
    void apply(const QString& name);
    void applyTo(QAction* action, const MenuNode& node);

    MenuModel& model_;
    QHash<QString, QPointer<QAction>> actions_;
    QHash<QString, QPointer<QMenu>> menus_;
};

}  // namespace lanewise
