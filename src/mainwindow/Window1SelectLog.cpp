/*
 * Runs the shared log display on the main window's own data and widgets. The state and the filter
 * text are gathered into one input record, the language texts are added, and an adapter lends the
 * controls to the display step, whose result goes back to the caller.
 */
#include "mainwindow/Window1SelectLog.h"

#include "hub/Window1State.h"
#include "mainwindow/controls/Window1Controls.h"
#include "platform/widgets/ListBoxPopup.h"

#include <QComboBox>
#include <QPushButton>

namespace lanewise::logview {

SelectLogInputs inputsOf(const Window1State& state, const QString& filterText) {
    SelectLogInputs in;
    // Held by pointer, so the state must outlive these inputs.
    in.yeararray = &state.yeararray;
    in.drawlogdate = state.drawlogdate.date();
    in.logselected = state.logselected;
    in.UserNumber = state.UserNumber;
    in.Metric = state.Metric;
    in.s = state.s;
    in.StrokeType = state.StrokeType;
    in.filterText = filterText;
    return in;
}

namespace {

class Tables : public SelectLogWindow {
public:
    explicit Tables(Window1Controls& controls) : c_(controls) {}
    ListBox* LapDetails() override { return c_.LapDetails(); }
    ListBox* SetDetails() override { return c_.SetDetails(); }
    ListBox* PoolDetails() override { return c_.PoolDetails(); }
    QWidget* Savechanges2() override { return c_.Savechanges2(); }
    QWidget* Cancel() override { return c_.Cancel(); }
    void setFinalWidths() override { c_.setFinalWidths(); }

private:
    Window1Controls& c_;
};

}  // namespace

SelectedLog SelectLog(Window1State& state, Window1Controls& controls, Window1Steps& steps) {
    // A missing filter box counts as an empty filter text.
    SelectLogInputs in = inputsOf(
        state, controls.SwimTypeFilter() ? controls.SwimTypeFilter()->currentText() : QString());
    takeLanguageTexts(in);
    Tables tables(controls);
    // This picks the overload that takes inputs and tables, so it is no recursion.
    return SelectLog(in, state.reallog, tables, steps);
}

}  // namespace lanewise::logview
