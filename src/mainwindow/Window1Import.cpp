// The main window's CSV import: the file dialog, the run, its one message, then the redraw
// and the master log's rewrite.
#include "import/CsvImport.h"
#include "import/ImportFields.h"
#include "import/ImportMessages.h"
#include "mainwindow/Window1.h"
#include "mainwindow/Window1Parts.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

namespace lanewise {

QString Window1::ImportFormat() const {
    return csvimport::importFormat();
}

QString Window1::formattime(const QString& text) const {
    return csvimport::formattime(text);
}

bool Window1::Import_Action() {
    const std::optional<QString> path = GetOpenFile(QStringLiteral("CSV (*.csv *.CSV)"), this);
    if (!path || !QFileInfo::exists(*path)) {
        return true;
    }
    csvimport::ImportContext context;
    context.UserNumber = state_.UserNumber;
    context.User1 = state_.User1;
    context.User2 = state_.User2;
    context.User3 = state_.User3;
    if (state_.StrokeType >= 0 && state_.StrokeType < state_.s.size()) {
        context.defaultStroke = state_.s[state_.StrokeType];
    }
    context.dateOrder = ImportFormat();
    // The run reads the file and changes the store in one go, without turning the event
    // loop, so no other command can change the store under it.
    const csvimport::ImportResult result = csvimport::importFile(*path, state_.yeararray, context);
    const csvimport::ImportMessage text = csvimport::importMessage(result);
    MessageRequest request;
    request.text = text.message;
    request.explanation = text.explanation;
    request.icon = text.completed ? MessageIcon::Note : MessageIcon::Caution;
    showMessage(request, this);
    if (result.refused()) {
        return true;
    }
    step("MonthChart");
    MonthChart();
    step("ProgressChart");
    ProgressChart();
    step("TechniqueChart");
    TechniqueChart();
    step("FindMax");
    FindMax();
    step("clearcanvas");
    clearcanvas();
    step("SelectLog");
    SelectLog();
    step("DrawLogs");
    DrawLogs();
    step("Calender");
    if (controls_.Calender()) {
        parts_->refreshCalender(false);
    }
    step("CreateMasterLog");
    CreateMasterLog();
    return true;
}

}  // namespace lanewise
