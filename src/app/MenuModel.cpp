#include "app/MenuModel.h"

#include <algorithm>

namespace lanewise {

namespace {

MenuNode item(const QString& name, const QString& caption, bool autoEnable = true) {
    MenuNode node;
    node.name = name;
    node.caption = caption;
    node.autoEnable = autoEnable;
    node.enabled = autoEnable;
    return node;
}

MenuNode menu(const QString& name, const QString& caption, std::vector<MenuNode> children) {
    MenuNode node = item(name, caption);
    node.isMenu = true;
    node.children = std::move(children);
    return node;
}

template <class Node>
Node* findIn(std::vector<Node>& nodes, const QString& name) {
    for (auto& node : nodes) {
        if (node.name == name) {
            return &node;
        }
        if (auto* found = findIn(node.children, name)) {
            return found;
        }
    }
    return nullptr;
}

const MenuNode* findConst(const std::vector<MenuNode>& nodes, const QString& name) {
    for (const auto& node : nodes) {
        if (node.name == name) {
            return &node;
        }
        if (const auto* found = findConst(node.children, name)) {
            return found;
        }
    }
    return nullptr;
}

void visitLeaves(const std::vector<MenuNode>& nodes,
                 const std::function<void(const MenuNode&)>& visit) {
    for (const auto& node : nodes) {
        if (node.isMenu) {
            visitLeaves(node.children, visit);
        } else {
            visit(node);
        }
    }
}

}  // namespace

std::vector<MenuNode> buildMenuBar1() {
    MenuNode quit = item(QStringLiteral("FileQuit"), QStringLiteral("&Quit"));
    quit.role = MenuRole::Quit;
    quit.shortcut = QStringLiteral("Ctrl+Q");

    std::vector<MenuNode> bar;
    bar.push_back(
        menu(QStringLiteral("FileMenu"), QStringLiteral("&File"),
             {item(QStringLiteral("Import"), QStringLiteral("Import Data")),
              menu(QStringLiteral("Export"), QStringLiteral("Export Data"),
                   {item(QStringLiteral("ExportDataToFile"), QStringLiteral("To File")),
                    menu(QStringLiteral("ExportDataTotcx"), QStringLiteral("To .tcx"),
                         {item(QStringLiteral("ToTcxSelectedLog"), QStringLiteral("Selected Log")),
                          item(QStringLiteral("ToTcxAllnew"), QString(), false)}),
                    item(QStringLiteral("ExportDataLogtoLapcloud"),
                         QStringLiteral("Export Log to lapcloud")),
                    item(QStringLiteral("ExportDataAlltoLapcloud"), QString(), false)}),
              item(QStringLiteral("NewSess"), QStringLiteral("New Session")), quit}));
    bar.push_back(menu(QStringLiteral("UploadMenu"), QStringLiteral("Upload"),
                       {item(QStringLiteral("Upload"), QStringLiteral("Upload"))}));
    bar.push_back(menu(QStringLiteral("ReportMenu"), QStringLiteral("Reports"),
                       {item(QStringLiteral("GraphReport"), QStringLiteral("Graph Report")),
                        item(QStringLiteral("LogReport"), QStringLiteral("Log Report"))}));
    bar.push_back(menu(QStringLiteral("SetUpMenu"), QStringLiteral("Set Up"),
                       {item(QStringLiteral("SetUp"), QStringLiteral("Set Up")),
                        item(QStringLiteral("WatchSetUp"), QStringLiteral("Watch Set Up"))}));
    bar.push_back(
        menu(QStringLiteral("Clubs"), QStringLiteral("Clubs"),
             {item(QStringLiteral("ClubSetup"), QStringLiteral("Club Setup")),
              item(QStringLiteral("ClubsWhatisclubmode"), QStringLiteral("What is club mode?"))}));
    bar.push_back(menu(
        QStringLiteral("Help"), QStringLiteral("Help"),
        {menu(QStringLiteral("HelpHeartRate"), QStringLiteral("HR and Live"),
              {item(QStringLiteral("UpdateWatch"), QStringLiteral("Firmware Update")),
               item(QStringLiteral("HelpHRpodDiagnostics"), QStringLiteral("Pod Diagnostics"))}),
         item(QStringLiteral("HelpUnits"), QStringLiteral("Units Explanation")),
         item(QStringLiteral("HelpQuickStart"), QStringLiteral("Help")),
         item(QStringLiteral("Info"), QStringLiteral("About"))}));
    return bar;
}

MenuModel::MenuModel(QObject* parent) : QObject(parent), menus_(buildMenuBar1()) {}

const MenuNode* MenuModel::find(const QString& name) const {
    return findConst(menus_, name);
}

MenuNode* MenuModel::findMutable(const QString& name) {
    return findIn(menus_, name);
}

bool MenuModel::setCaption(const QString& name, const QString& caption) {
    MenuNode* node = findMutable(name);
    if (!node) {
        return false;
    }
    if (node->caption != caption) {
        node->caption = caption;
        emit itemChanged(name);
    }
    return true;
}

bool MenuModel::setEnabled(const QString& name, bool enabled) {
    MenuNode* node = findMutable(name);
    if (!node) {
        return false;
    }
    if (node->enabled != enabled) {
        node->enabled = enabled;
        emit itemChanged(name);
    }
    return true;
}

void MenuModel::appendMenu(MenuNode menu) {
    menu.isMenu = true;
    menus_.push_back(std::move(menu));
    emit structureChanged();
}

bool MenuModel::removeMenu(const QString& name) {
    const auto before = menus_.size();
    std::erase_if(menus_, [&name](const MenuNode& node) { return node.name == name; });
    if (menus_.size() == before) {
        return false;
    }
    emit structureChanged();
    return true;
}

void MenuModel::forEachItem(const std::function<void(const MenuNode&)>& visit) const {
    visitLeaves(menus_, visit);
}

}  // namespace lanewise
