#pragma once
// The one menu bar of the program, as data: every main window builds its menu bar from it,
// so a rebuilt languages menu or a reopened main window shows the same menus.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace lanewise {

enum class MenuRole {
    Command,   // a command of the main window, bound by the item's name
    Quit,      // the quit item
    Language,  // an item of the languages menu; its caption names the language
};

struct MenuNode {
    QString name;
    QString caption;
    bool autoEnable = true;  // off: disabled unless code enables it
    bool enabled = true;
    QString shortcut;
    MenuRole role = MenuRole::Command;
    bool isMenu = false;  // a title or a submenu
    std::vector<MenuNode> children;
};

class MenuModel : public QObject {
    Q_OBJECT
public:
    explicit MenuModel(QObject* parent = nullptr);

    const std::vector<MenuNode>& menus() const { return menus_; }

    // The title or item of that name at any depth; nullptr when there is none.
    const MenuNode* find(const QString& name) const;
    bool setCaption(const QString& name, const QString& caption);
    bool setEnabled(const QString& name, bool enabled);

    // Appends a menu after the others; removes every title of that name.
    void appendMenu(MenuNode menu);
    bool removeMenu(const QString& name);

    // Every leaf item, in menu order.
    void forEachItem(const std::function<void(const MenuNode&)>& visit) const;

signals:
    // A caption or the enabled state of one title or item changed.
    void itemChanged(const QString& name);
    // Menus were added or removed.
    void structureChanged();

private:
    MenuNode* findMutable(const QString& name);
    std::vector<MenuNode> menus_;
};

// The six menus of the menu bar with their names, design-time captions, shortcut and
// enabling.
std::vector<MenuNode> buildMenuBar1();

}  // namespace lanewise
