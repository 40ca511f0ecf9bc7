#include "app/Run.h"

#include <QApplication>
#include <QMainWindow>

namespace lanewise {

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LanewisePro"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("LanewisePro"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}

}  // namespace lanewise
