#include "shell/Run.h"

#include "platform/ProcessSignals.h"
#include "shell/App.h"

#include <QTimer>

namespace lanewise {

void prepareProcess() {
    letWritesPastTheSizeLimitFail();
    letWritesToAClosedPipeFail();
}

int runProgram(int argc, char** argv) {
    prepareProcess();
    App app(argc, argv);
    // The open event runs once the event loop has started.
    QTimer::singleShot(0, &app, &App::Event_Open);
    return app.exec();
}

}  // namespace lanewise
