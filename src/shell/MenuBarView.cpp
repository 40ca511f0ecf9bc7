/*
 * Turns the model's tree of nodes into Qt menus and actions and finds them again by node name. A
 * changed item goes through apply, which updates one action in place; a changed structure goes
 * through rebuild, which makes the menus anew. Choices travel the other way, as signals. The model
 * is held by reference and must outlive the view.
 */
#include "shell/MenuBarView.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace lanewise {

MenuBarView::MenuBarView(MenuModel& model, QWidget* parent) : QMenuBar(parent), model_(model) {
    setObjectName(QStringLiteral("MenuBar1"));
    // On Linux each main window carries its own menu bar.
    setNativeMenuBar(false);
    connect(&model_, &MenuModel::itemChanged, this, &MenuBarView::apply);
    connect(&model_, &MenuModel::structureChanged, this, &MenuBarView::rebuild);
    rebuild();
}

QAction* MenuBarView::action(const QString& name) const {
    return actions_.value(name);
}

QMenu* MenuBarView::menu(const QString& name) const {
    return menus_.value(name);
}

void MenuBarView::rebuild() {
    // The old menus may be the ones whose item is being handled right now, so they go
    // later, not at once.
    for (const auto& m : std::as_const(menus_)) {
        // Only menus directly on the bar are deleted here; a submenu is a child of its parent menu
        // and goes with it.
        if (m && m->parentWidget() == this) {
            removeAction(m->menuAction());
            m->deleteLater();
        }
    }
    actions_.clear();
    menus_.clear();
    addNodes(this, model_.menus());
}

void MenuBarView::addNodes(QWidget* parentMenu, const std::vector<MenuNode>& nodes) {
    for (const MenuNode& node : nodes) {
        if (node.isMenu) {
            auto* m = new QMenu(node.caption, parentMenu);
            m->setObjectName(node.name);
            // QMenuBar and QMenu each have their own addMenu; QWidget has none. The cast holds
            // because parentMenu is either this bar or a menu made here.
            if (auto* bar = qobject_cast<QMenuBar*>(parentMenu)) {
                bar->addMenu(m);
            } else {
                static_cast<QMenu*>(parentMenu)->addMenu(m);
            }
            menus_.insert(node.name, m);
            actions_.insert(node.name, m->menuAction());
            applyTo(m->menuAction(), node);
            addNodes(m, node.children);
            continue;
        }
        auto* a = new QAction(node.caption, parentMenu);
        a->setObjectName(node.name);
        if (!node.shortcut.isEmpty()) {
            a->setShortcut(QKeySequence(node.shortcut));
        }
        if (node.role == MenuRole::Quit) {
            a->setMenuRole(QAction::QuitRole);
        }
        parentMenu->addAction(a);
        // An item never displaces an entry already made, so of two items sharing a name, lookups
        // and updates reach the first.
        if (!actions_.contains(node.name)) {
            actions_.insert(node.name, a);
        }
        applyTo(a, node);
        // Copies, since the node may be gone from the model by the time the item is chosen.
        const QString name = node.name;
        const MenuRole role = node.role;
        connect(a, &QAction::triggered, this, [this, a, name, role] {
            if (role == MenuRole::Language) {
                emit languageChosen(a->text());
            } else {
                emit commandChosen(name);
            }
        });
    }
}

void MenuBarView::apply(const QString& name) {
    const MenuNode* node = model_.find(name);
    QAction* a = actions_.value(name);
    if (node && a) {
        applyTo(a, *node);
    }
}

// Shortcut and role are set only when the action is made, so a change to them needs a rebuild.
void MenuBarView::applyTo(QAction* a, const MenuNode& node) {
    a->setText(node.caption);
    a->setEnabled(node.enabled);
}

}  // namespace lanewise
