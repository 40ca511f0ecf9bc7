#pragma once
// The settings window's form as plain data: filled from the main window's user settings when
// the window opens, and stored back into them on OK. The window only shows it.

#include "hub/Window1State.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace lanewise::settings {

// One watch user's row, zone group and stroke-type menu, as the controls hold them.
struct UserForm {
    QString name;
    QString weight;  // in the display units
    QString age;
    std::array<QString, 5> zones;  // zone 5 (the maximum) down to zone 1
    int strokeRow = -1;            // the selected menu row; -1 when none is selected
};

struct SetUpForm {
    bool metric = true;
    int selectedUser = 0;  // 1 to 3; 0 when no user row is selected
    std::array<UserForm, 3> users;
};

// The form as the window's opening fills it. The menus' row guard is not applied here: a
// stored stroke type of 0 is shown as row 0 and turned into row 1 by guardStrokeRow.
SetUpForm formFrom(const Window1State& state);

// The menu row that a stored stroke type selects among the given number of rows; -1 (no row)
// for a number outside them.
int strokeRowFor(std::int32_t stored, int rows);
// The row a menu keeps after a change to the given row: the empty row 0 gives way to 1.
int guardStrokeRow(int row);

// The weight fields' texts in the units in force, as the units switch refills them.
std::array<QString, 3> weightTexts(const Window1State& state);

// OK's copy into the main window: the current user, the names, the weights (read in the
// units in force), ages, stroke types and zones, then the current user's working values.
// Nothing is checked: a field that does not begin with a number stores 0. Returns the main
// window's new title, or an empty text when the user number is outside 1 to 3.
QString storeForm(const SetUpForm& form, Window1State& state);

}  // namespace lanewise::settings
