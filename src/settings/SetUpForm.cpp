/*
 * Carries the user settings between the main window's state and the form's texts. Both directions
 * loop over kUsers, whose member pointers let one loop body serve the three users; the weights go
 * through accessors instead. storeForm first stores the form and then brings the current user's
 * values up to date from the result.
 */
#include "settings/SetUpForm.h"

#include "app/userfile/UserMembers.h"
#include "platform/Text.h"

namespace lanewise::settings {

using userfile_detail::kUsers;

SetUpForm formFrom(const Window1State& state) {
    SetUpForm form;
    form.metric = state.Metric;
    form.selectedUser = (state.UserNumber >= 1 && state.UserNumber <= 3) ? state.UserNumber : 0;
    const auto weights = weightTexts(state);
    for (std::size_t i = 0; i < kUsers.size(); ++i) {
        const auto& members = kUsers[i];
        UserForm& user = form.users[i];
        user.name = state.*(members.name);
        user.weight = weights[i];
        user.age = Str(state.*(members.age));
        for (std::size_t z = 0; z < members.zones.size(); ++z) {
            user.zones[z] = Str(state.*(members.zones[z]));
        }
        user.strokeRow = strokeRowFor(state.*(members.strokeType), state.s.size());
    }
    return form;
}

int strokeRowFor(std::int32_t stored, int rows) {
    // With 5 rows, 4 selects the last one, while 5 and -1 both give -1.
    return (stored >= 0 && stored < rows) ? stored : -1;
}

int guardStrokeRow(int row) {
    return row == 0 ? 1 : row;
}

std::array<QString, 3> weightTexts(const Window1State& state) {
    return {Str(state.User1m()), Str(state.User2m()), Str(state.User3m())};
}

QString storeForm(const SetUpForm& form, Window1State& state) {
    if (form.selectedUser >= 1 && form.selectedUser <= 3) {
        state.UserNumber = form.selectedUser;
    }
    for (std::size_t i = 0; i < kUsers.size(); ++i) {
        state.*(kUsers[i].name) = form.users[i].name;
    }
    state.setUser1m(Val(form.users[0].weight));
    state.setUser2m(Val(form.users[1].weight));
    state.setUser3m(Val(form.users[2].weight));
    for (std::size_t i = 0; i < kUsers.size(); ++i) {
        state.*(kUsers[i].age) = Val(form.users[i].age);
    }
    for (std::size_t i = 0; i < kUsers.size(); ++i) {
        // A menu without a selection stores -1, which strokeRowFor turns back into no row.
        state.*(kUsers[i].strokeType) = form.users[i].strokeRow;
    }
    for (std::size_t i = 0; i < kUsers.size(); ++i) {
        for (std::size_t z = 0; z < kUsers[i].zones.size(); ++z) {
            state.*(kUsers[i].zones[z]) = Val(form.users[i].zones[z]);
        }
    }
    // Goes by the state's user number, so a form with no user selected keeps the earlier current
    // user.
    const auto* current = userfile_detail::userMembers(state.UserNumber);
    if (!current) {
        return {};
    }
    copyCurrentUser(state);
    state.StrokeType = state.*(current->strokeType);
    return userWindowTitle(state).value_or(QString());
}

}  // namespace lanewise::settings
