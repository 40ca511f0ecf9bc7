#include "import/ImportCommand.h"

#include "import/CsvImport.h"
#include "import/ImportMessages.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

namespace lanewise::csvimport {

bool Import_Action(ImportPart& x) {
    const std::optional<QString> path =
        GetOpenFile(QStringLiteral("CSV (*.csv *.CSV)"), x.window.dialogParent());
    if (!path || !QFileInfo::exists(*path)) {
        return true;
    }
    ImportContext context;
    context.UserNumber = x.state.UserNumber;
    context.User1 = x.state.User1;
    context.User2 = x.state.User2;
    context.User3 = x.state.User3;
    if (x.state.StrokeType >= 0 && x.state.StrokeType < x.state.s.size()) {
        context.defaultStroke = x.state.s[x.state.StrokeType];
    }
    context.dateOrder = x.window.ImportFormat();
    // The run reads the whole file and changes the store without turning the event loop,
    // so no other command can change the store under it.
    const ImportResult result = importFile(*path, x.state.yeararray, context);
    // The logs are on disk before the message: a program ended while it shows keeps them.
    const bool saved = result.refused() || x.window.saveMasterLog();
    const ImportMessage text = importMessage(result, saved);
    MessageRequest request;
    request.text = text.message;
    request.explanation = text.explanation;
    request.icon = text.completed ? MessageIcon::Note : MessageIcon::Caution;
    showMessage(request, x.window.dialogParent());
    if (result.refused()) {
        return true;
    }
    x.steps.MonthChart();
    x.steps.ProgressChart();
    x.steps.TechniqueChart();
    x.window.FindMax();
    x.steps.clearcanvas();
    x.steps.SelectLog();
    x.steps.DrawLogs();
    x.window.refreshCalender(false);
    return true;
}

}  // namespace lanewise::csvimport
