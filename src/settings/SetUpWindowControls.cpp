// The settings window's controls and captions, as tables: each control's kind, container,
// place, focus order and design-time text, and each caption's entry in the language table.
#include "settings/SetUpWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "settings/SetUpLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <vector>

namespace lanewise::settings {

namespace {

// A Bevel becomes a push button that takes no focus, a Popup a combo box. A new kind needs a case
// in makeControl and, if it shows text, a branch in setCaption.
enum class Kind { Radio, Label, Field, Bevel, Group, Popup };

struct ControlPlacement {
    QString name;
    Kind kind;
    const char* parent;  // "" for the window
    // The place is relative to the container, except for the rows inside GroupBox1, which
    // createControls converts from window coordinates.
    int left;
    int top;
    int width;
    int height;
    int order;  // focus order within the container; -1 takes no focus
    const char* text;
    bool on = false;      // radio buttons: selected at creation
    // A hidden group comes back through userSelected, which shows the selected user's group.
    bool hidden = false;  // created hidden (and, for the spare buttons, disabled)
};

// The zone groups of users 2 and 3 hold the same controls at nearly the same places; their
// names carry the user's numbers.
struct ZoneGroup {
    const char* name;
    int left;
    int top;
    int height;
    int order;
    // This and the next two are suffixes, added to names such as Zone5Field, ZoneCalculator and
    // MaxHRButton.
    const char* fields;      // Zone5Field3
    const char* calculator;  // ZoneCalculator14
    const char* methods;     // MaxHRButton2
    // Six labels with consecutive numbers start here: 17 gives Label17 for Max HR, Label18 for Age
    // and Label19 to Label22 for zones 4 to 1.
    int firstLabel;          // Max HR, Age, then zones 4 to 1
    int basedOnLabel;        // "Calculate zones based on"
    int maxHRTop;            // the Max HR field; its label a pixel higher
    int zoneLabelWidths[4];  // zones 4 to 1
    int basedOnTop;
    int methodsTop;  // the method buttons' row
    int calculatorTop;
    int zonesTestLeft;
};

// Left 589 lies to the right of the 545 wide window, and user 2's group, 260 wide at -288, ends
// left of it. SetUpWindow::sizeobjects moves both to user 1's place.
constexpr ZoneGroup kUser3Zones = {.name = "User3groupbox",
                                   .left = 589,
                                   .top = 14,
                                   .height = 336,
                                   .order = 24,
                                   .fields = "3",
                                   .calculator = "14",
                                   .methods = "2",
                                   .firstLabel = 17,
                                   .basedOnLabel = 25,
                                   .maxHRTop = 56,
                                   .zoneLabelWidths = {142, 148, 143, 154},
                                   .basedOnTop = 87,
                                   .methodsTop = 111,
                                   .calculatorTop = 136,
                                   .zonesTestLeft = 170};
constexpr ZoneGroup kUser2Zones = {.name = "User2groupbox",
                                   .left = -288,
                                   .top = 28,
                                   .height = 328,
                                   .order = 25,
                                   .fields = "2",
                                   .calculator = "13",
                                   .methods = "1",
                                   .firstLabel = 11,
                                   .basedOnLabel = 24,
                                   .maxHRTop = 52,
                                   .zoneLabelWidths = {141, 150, 139, 142},
                                   .basedOnTop = 84,
                                   .methodsTop = 108,
                                   .calculatorTop = 133,
                                   .zonesTestLeft = 169};

// Appends one group and its contents to the table. The group's own row goes in first, because
// createControls looks a parent up among the controls it has already made.
void addZoneGroup(std::vector<ControlPlacement>& table, const ZoneGroup& g) {
    // The stem "Zone5Field" with the number "3" gives "Zone5Field3". The results have to equal the
    // names in SetUpWindow.cpp's table of user controls, which finds the widgets by them.
    const auto named = [](const QString& stem, const char* number) {
        return stem + QString::fromLatin1(number);
    };
    const auto label = [](int number) { return QStringLiteral("Label%1").arg(number); };
    const char* in = g.name;
    table.push_back({QString::fromLatin1(g.name), Kind::Group, "", g.left, g.top, 260, g.height,
                     g.order, "Heart Rate Zones", false, true});
    // Zone 5 is the maximum heart rate, so its field stands beside the Max HR label at the top and
    // not with the other four zones. Order 0 puts it first in the group's focus order, ahead of
    // the age field with 3.
    table.push_back({named(QStringLiteral("Zone5Field"), g.fields), Kind::Field, in, 187,
                     g.maxHRTop, 58, 23, 0, ""});
    table.push_back(
        {label(g.firstLabel), Kind::Label, in, 14, g.maxHRTop - 1, 166, 23, -1, "Max HR"});
    table.push_back({label(g.firstLabel + 1), Kind::Label, in, 14, 23, 79, 23, -1, "Age"});
    table.push_back(
        {named(QStringLiteral("AgeField"), g.fields), Kind::Field, in, 187, 24, 58, 23, 3, ""});
    struct Zone {
        int fieldTop;
        int labelTop;
        const char* text;
    };
    static constexpr Zone zones[] = {{167, 167, "Zone 4 Upper HR limit"},
                                     {203, 202, "Zone 3 Upper HR limit"},
                                     {238, 237, "Zone 2 Upper HR limit"},
                                     {273, 272, "Zone 1 Upper HR limit"}};
    // Counts down through the zones as i goes up: for user 3, i = 0 makes Zone4Field3 with Label19
    // and focus order 6, and i = 3 makes Zone1Field3 with Label22 and order 12.
    for (int i = 0; i < 4; ++i) {
        table.push_back({named(QStringLiteral("Zone%1Field").arg(4 - i), g.fields), Kind::Field, in,
                         187, zones[i].fieldTop, 58, 23, 6 + 2 * i, ""});
        table.push_back({label(g.firstLabel + 2 + i), Kind::Label, in, 16, zones[i].labelTop,
                         g.zoneLabelWidths[i], 23, -1, zones[i].text});
    }
    table.push_back({named(QStringLiteral("ZoneCalculator"), g.calculator), Kind::Bevel, in, 13,
                     g.calculatorTop, 231, 25, -1, "Calculate Zones"});
    table.push_back({label(g.basedOnLabel), Kind::Label, in, 15, g.basedOnTop, 180, 20, -1,
                     "Calculate zones based on"});
    // The left edges of this button and of Zones Test are starting values; sizeobjects replaces
    // them with edges worked out from user 1's buttons. In these groups Max HR precedes Age in the
    // focus order (17 and 18), while user 1's group has Age first.
    table.push_back({named(QStringLiteral("MaxHRButton"), g.methods), Kind::Radio, in, 88,
                     g.methodsTop, 71, 20, 17, "Max HR"});
    table.push_back({named(QStringLiteral("AgeButton"), g.methods), Kind::Radio, in, 15,
                     g.methodsTop, 46, 20, 18, "Age"});
    table.push_back({named(QStringLiteral("ZonestestButton"), g.methods), Kind::Radio, in,
                     g.zonesTestLeft, g.methodsTop, 85, 20, 19, "Zones Test"});
}

// Spare calculate buttons: hidden, disabled and above the window; nothing shows them.
struct SpareButton {
    // The unnamed namespace keeps this type and its list apart from those of the same names in
    // SetUpWindow.cpp, which tie the buttons to a user and a method. A button added to one list
    // has to be added to the other.
    const char* name;
    int left;
    int top;
    const char* text;
};

constexpr SpareButton kSpareButtons[] = {
    {"MAXHRcalculate", 20, -100, "Calculate Zones based on Age"},
    {"MAXHRcalculate1", 20, -130, "Calculate Zones based on Age"},
    {"MAXHRcalculate11", 20, -160, "Calculate Zones based on Age"},
    {"ZoneCalculator1", 280, -100, "Calculate Zones based on Max HR"},
    {"ZoneCalculator11", 280, -130, "Calculate Zones based on Max HR"},
    {"ZoneCalculator12", 20, -190, "Calculate Zones from HR test swim"},
    {"ZoneCalculator121", 280, -160, "Calculate Zones from HR test swim"},
    {"ZoneCalculator1211", 280, -190, "Calculate Zones from HR test swim"},
};

const std::vector<ControlPlacement>& controlTable() {
    // Built on the first call and kept for the rest of the run, so a later window reads the same
    // rows.
    static const std::vector<ControlPlacement> table = [] {
        // Rows are created in this order, so a container has to stand before its contents:
        // GroupBox1 before TextField6, User1groupbox before Zone5Field. The focus order is
        // separate and comes from the order column.
        std::vector<ControlPlacement> t = {
            {"Metricbutton", Kind::Radio, "", 63, 14, 63, 20, 1, "Metric", true},
            {"Imperialbutton", Kind::Radio, "", 128, 14, 100, 20, 2, "Imperial"},
            {"Label2", Kind::Label, "", 20, 14, 37, 20, -1, "Units:"},
            {"Okay", Kind::Bevel, "", 60, 313, 60, 22, -1, "OK"},
            {"Cancel", Kind::Bevel, "", 181, 313, 60, 22, -1, "Cancel"},
            {"TextField4", Kind::Field, "", 197, 15, 1, 1, 14, ""},
            {"TextField5", Kind::Field, "", 197, 50, 1, 1, 15, ""},
            {"GroupBox1", Kind::Group, "", 10, 63, 252, 185, 20, "User"},
            {"TextField6", Kind::Field, "GroupBox1", 199, 184, 43, 22, 11, ""},
            {"TextField3", Kind::Field, "GroupBox1", 59, 184, 128, 22, 10, ""},
            {"RadioButton3", Kind::Radio, "GroupBox1", 22, 184, 25, 20, 9, ""},
            {"RadioButton2", Kind::Radio, "GroupBox1", 22, 139, 25, 20, 6, ""},
            {"TextField2", Kind::Field, "GroupBox1", 59, 142, 128, 22, 7, ""},
            {"TextField7", Kind::Field, "GroupBox1", 199, 142, 43, 22, 8, ""},
            {"TextField8", Kind::Field, "GroupBox1", 199, 97, 43, 22, 5, ""},
            {"Label1", Kind::Label, "GroupBox1", 190, 59, 72, 24, -1, "Weight(lbs)"},
            {"Label3", Kind::Label, "GroupBox1", 112, 61, 44, 20, -1, "Name"},
            {"TextField1", Kind::Field, "GroupBox1", 59, 97, 128, 22, 4, ""},
            {"RadioButton1", Kind::Radio, "GroupBox1", 22, 97, 25, 20, 3, ""},
            {"PopupMenu1", Kind::Popup, "", 155, 281, 86, 20, 21, ""},
            {"Label4", Kind::Label, "", 20, 282, 133, 20, -1, "Default Stroke Type:"},
            // User 1's zone group.
            {"User1groupbox", Kind::Group, "", 274, 16, 260, 334, 23, "Heart Rate Zones", false,
             true},
            {"Zone5Field", Kind::Field, "User1groupbox", 187, 52, 58, 23, 0, ""},
            {"Label5", Kind::Label, "User1groupbox", 14, 51, 166, 23, -1, "Max HR"},
            {"Label6", Kind::Label, "User1groupbox", 14, 23, 79, 23, -1, "Age"},
            {"AgeField", Kind::Field, "User1groupbox", 187, 24, 58, 23, 4, ""},
            {"Zone4Field", Kind::Field, "User1groupbox", 187, 167, 58, 23, 7, ""},
            {"Label7", Kind::Label, "User1groupbox", 16, 167, 151, 23, -1, "Zone 4 Upper HR limit"},
            {"Zone3Field", Kind::Field, "User1groupbox", 187, 203, 58, 23, 9, ""},
            {"Label8", Kind::Label, "User1groupbox", 16, 202, 157, 23, -1, "Zone 3 Upper HR limit"},
            {"Zone2Field", Kind::Field, "User1groupbox", 187, 238, 58, 23, 11, ""},
            {"Label9", Kind::Label, "User1groupbox", 16, 237, 144, 23, -1, "Zone 2 Upper HR limit"},
            {"Zone1Field", Kind::Field, "User1groupbox", 187, 273, 58, 23, 13, ""},
            {"Label10", Kind::Label, "User1groupbox", 16, 272, 145, 23, -1,
             "Zone 1 Upper HR limit"},
            {"AgeButton", Kind::Radio, "User1groupbox", 16, 105, 46, 20, 15, "Age", true},
            {"MaxHRButton", Kind::Radio, "User1groupbox", 74, 105, 86, 20, 16, "Max HR"},
            {"ZonestestButton", Kind::Radio, "User1groupbox", 179, 105, 85, 20, 17, "Zones Test"},
            {"Label23", Kind::Label, "User1groupbox", 16, 81, 180, 20, -1,
             "Calculate zones based on"},
            {"ZoneCalculator", Kind::Bevel, "User1groupbox", 14, 130, 231, 25, -1,
             "Calculate Zones"},
            {"LapcloudSettings", Kind::Bevel, "User1groupbox", 125, 300, 128, 22, 20,
             "lapcloud settings"},
        };
        // Group 3 stands before group 2 here and in the focus order, 24 against 25. Qt passes over
        // hidden controls when tabbing, so the user meets just the visible group.
        addZoneGroup(t, kUser3Zones);
        addZoneGroup(t, kUser2Zones);
        // Tops 367 and 399 lie below the 356 high window. The two menus come into view when
        // sizeobjects moves them to PopupMenu1's place, and userSelected then decides which one
        // shows.
        t.push_back({QStringLiteral("PopupMenu2"), Kind::Popup, "", 155, 367, 86, 20, 26, ""});
        t.push_back({QStringLiteral("PopupMenu3"), Kind::Popup, "", 155, 399, 86, 20, 27, ""});
        for (const SpareButton& b : kSpareButtons) {
            t.push_back({QString::fromLatin1(b.name), Kind::Bevel, "", b.left, b.top, 231, 25, -1,
                         b.text, false, true});
        }
        return t;
    }();
    return table;
}

struct Caption {
    // Has to name a row of the control table: openControls resizes the fitted controls without
    // testing for nullptr.
    const char* control;
    TextId text;
    bool fitted;  // a method button whose width follows its caption
};

// The captions the controls' open handlers set.
constexpr Caption kCaptions[] = {
    {"Metricbutton", texts::SetUpMetricCaption, false},
    {"Imperialbutton", texts::SetUpImperialCaption, false},
    {"Label2", texts::SetUpUnitsLabel, false},
    {"Cancel", texts::SetUpCancel, false},
    {"GroupBox1", texts::SetUpUserGroup, false},
    {"Label3", texts::SetUpNameHeading, false},
    {"Label4", texts::SetUpStrokeLabel, false},
    {"User1groupbox", texts::SetUpUser1Group, false},
    {"Label5", texts::SetUpLabel5, false},
    {"Label6", texts::SetUpLabel6, false},
    {"Label7", texts::SetUpLabel7, false},
    {"Label8", texts::SetUpLabel8, false},
    {"Label9", texts::SetUpLabel9, false},
    {"Label10", texts::SetUpLabel10, false},
    {"AgeButton", texts::SetUpAgeButton, true},
    {"MaxHRButton", texts::SetUpMaxHRButton, true},
    {"ZonestestButton", texts::SetUpZonestestButton, true},
    {"Label23", texts::SetUpLabel23, false},
    {"ZoneCalculator", texts::SetUpZoneCalculator, false},
    {"LapcloudSettings", texts::SetUpLapcloudSettings, false},
    {"User3groupbox", texts::SetUpUser3Group, false},
    {"Label17", texts::SetUpLabel17, false},
    {"Label18", texts::SetUpLabel18, false},
    {"Label19", texts::SetUpLabel19, false},
    {"Label20", texts::SetUpLabel20, false},
    {"Label21", texts::SetUpLabel21, false},
    {"Label22", texts::SetUpLabel22, false},
    {"ZoneCalculator14", texts::SetUpZoneCalculator14, false},
    {"Label25", texts::SetUpLabel25, false},
    {"MaxHRButton2", texts::SetUpMaxHRButton2, true},
    {"AgeButton2", texts::SetUpAgeButton2, true},
    {"ZonestestButton2", texts::SetUpZonestestButton2, true},
    {"User2groupbox", texts::SetUpUser2Group, false},
    {"Label11", texts::SetUpLabel11, false},
    {"Label12", texts::SetUpLabel12, false},
    {"Label13", texts::SetUpLabel13, false},
    {"Label14", texts::SetUpLabel14, false},
    {"Label15", texts::SetUpLabel15, false},
    {"Label16", texts::SetUpLabel16, false},
    {"ZoneCalculator13", texts::SetUpZoneCalculator13, false},
    {"Label24", texts::SetUpLabel24, false},
    {"MaxHRButton1", texts::SetUpMaxHRButton1, true},
    {"AgeButton1", texts::SetUpAgeButton1, true},
    {"ZonestestButton1", texts::SetUpZonestestButton1, true},
};

// The new widget belongs to its parent, so Qt deletes it together with the window and controls_
// need not free anything.
QWidget* makeControl(Kind kind, QWidget* parent) {
    switch (kind) {
        case Kind::Radio:
            return new QRadioButton(parent);
        case Kind::Label:
            return new QLabel(parent);
        case Kind::Field:
            return new QLineEdit(parent);
        case Kind::Bevel: {
            auto* button = new QPushButton(parent);
            // A push button takes focus by default; here it is kept out of tabbing and a click
            // leaves the focus in the field being edited. createControls undoes this for
            // LapcloudSettings.
            button->setFocusPolicy(Qt::NoFocus);
            return button;
        }
        case Kind::Group:
            return new QGroupBox(parent);
        case Kind::Popup:
            return new QComboBox(parent);
    }
    // Reached only with a value outside the enumeration, as the cases cover every kind.
    return nullptr;
}

// Radio and push buttons share the first branch through their common base class. A combo box
// matches no branch, so the empty text in its table row has no effect.
void setCaption(QWidget* control, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->setText(text);
    }
}

}  // namespace

// Works in two passes: the first makes the widgets and notes, per container, which of them take
// focus; the second turns those notes into one tab chain. The chain has to wait because a group's
// contents come later in the table than the group.
void SetUpWindow::createControls() {
    struct Focus {
        QWidget* widget;
        int order;
    };
    QHash<QWidget*, std::vector<Focus>> focus;
    for (const ControlPlacement& spec : controlTable()) {
        QWidget* parent = this;
        QPoint origin;
        if (*spec.parent) {
            // Found because a control enters controls_ at the end of its own round. A container
            // missing from the table, or placed after its contents, would give a null parent here.
            parent = controls_.value(QString::fromLatin1(spec.parent));
            // GroupBox1's rows are given in window coordinates.
            if (QLatin1String(spec.parent) == QLatin1String("GroupBox1")) {
                // GroupBox1 stands at (10, 63), so TextField1, listed at (59, 97), lands at (49,
                // 34) inside it. For other containers the origin stays (0, 0) and the listed place
                // is used as it is.
                origin = parent->pos();
            }
        }
        QWidget* widget = makeControl(spec.kind, parent);
        widget->setObjectName(spec.name);
        widget->setGeometry(spec.left - origin.x(), spec.top - origin.y(), spec.width, spec.height);
        setCaption(widget, QString::fromUtf8(spec.text));
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            // Runs while no handler is connected. Radio buttons with the same parent exclude each
            // other, so at most one per container should be marked on: Metricbutton in the window,
            // AgeButton in user 1's group.
            radio->setChecked(spec.on);
        }
        if (spec.hidden) {
            // An explicit hide outlasts showing the window, whereas the other controls appear
            // along with it.
            widget->setVisible(false);
            if (spec.kind == Kind::Bevel) {
                widget->setEnabled(false);
            }
        }
        // The one push button with a focus order (20). Without this, makeControl's NoFocus would
        // keep the Tab key from reaching it in spite of its place in the chain.
        if (spec.kind == Kind::Bevel && spec.name == QLatin1String("LapcloudSettings")) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        if (spec.order >= 0) {
            focus[parent].push_back({widget, spec.order});
        } else if (spec.kind == Kind::Label) {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        // Names have to be unique, since a second control of the same name would replace the first
        // in this map.
        controls_.insert(widget->objectName(), widget);
    }
    // Focus runs through each container in its order; a group's controls follow the group.
    std::vector<QWidget*> chain;
    // Goes depth first: in the window, Metricbutton (1) and Imperialbutton (2) come before
    // GroupBox1 (20), whose own controls follow from RadioButton1 (3) on, and after them
    // PopupMenu1 (21). Orders are thus compared within one container and may repeat between
    // containers.
    const std::function<void(QWidget*)> walk = [&](QWidget* container) {
        // A copy, and empty for a widget that contains nothing, which is where the recursion ends.
        auto list = focus.value(container);
        std::stable_sort(list.begin(), list.end(),
                         [](const Focus& a, const Focus& b) { return a.order < b.order; });
        for (const Focus& f : list) {
            // A group box stays out of the chain itself; the call below puts its controls in its
            // place.
            if (!qobject_cast<QGroupBox*>(f.widget)) {
                chain.push_back(f.widget);
            }
            walk(f.widget);
        }
    };
    walk(this);
    // Links neighbours from front to back, as Qt expects: each call places the second widget right
    // after the first, which the call before has already placed. Starting at 1 also covers an
    // empty chain.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

void SetUpWindow::openControls() {
    const QFontMetricsF metrics(QApplication::font());
    // Replaces the design-time texts. Okay and Label1 have no entry: Okay keeps its "OK", and
    // Label1 is set by Event_Open and the units handlers, since its text depends on the units.
    for (const Caption& caption : kCaptions) {
        QWidget* widget = control(QString::fromLatin1(caption.control));
        const QString text = languageText(caption.text);
        setCaption(widget, text);
        if (caption.fitted) {
            // A caption measuring 41.7 gives a width of 41 + 30 = 71; the height stays. This has
            // to happen before sizeobjects, which lines up the method buttons by the widths of
            // user 1's.
            widget->resize(fittedWidth(metrics.horizontalAdvance(text)), widget->height());
        }
    }
}

}  // namespace lanewise::settings
