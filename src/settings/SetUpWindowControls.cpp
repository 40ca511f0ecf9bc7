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

enum class Kind { Radio, Label, Field, Bevel, Group, Popup };

struct ControlPlacement {
    const char* name;
    Kind kind;
    const char* parent;  // "" for the window
    int left;
    int top;
    int width;
    int height;
    int order;  // focus order within the container; -1 takes no focus
    const char* text;
    bool on = false;      // radio buttons: selected at creation
    bool hidden = false;  // created hidden (and, for the spare buttons, disabled)
};

const std::vector<ControlPlacement>& controlTable() {
    static const std::vector<ControlPlacement> table = {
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
        {"User1groupbox", Kind::Group, "", 274, 16, 260, 334, 23, "Heart Rate Zones", false, true},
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
        {"Label10", Kind::Label, "User1groupbox", 16, 272, 145, 23, -1, "Zone 1 Upper HR limit"},
        {"AgeButton", Kind::Radio, "User1groupbox", 16, 105, 46, 20, 15, "Age", true},
        {"MaxHRButton", Kind::Radio, "User1groupbox", 74, 105, 86, 20, 16, "Max HR"},
        {"ZonestestButton", Kind::Radio, "User1groupbox", 179, 105, 85, 20, 17, "Zones Test"},
        {"Label23", Kind::Label, "User1groupbox", 16, 81, 180, 20, -1, "Calculate zones based on"},
        {"ZoneCalculator", Kind::Bevel, "User1groupbox", 14, 130, 231, 25, -1, "Calculate Zones"},
        {"LapcloudSettings", Kind::Bevel, "User1groupbox", 125, 300, 128, 22, 20,
         "lapcloud settings"},
        // User 3's zone group.
        {"User3groupbox", Kind::Group, "", 589, 14, 260, 336, 24, "Heart Rate Zones", false, true},
        {"Zone5Field3", Kind::Field, "User3groupbox", 187, 56, 58, 23, 0, ""},
        {"Label17", Kind::Label, "User3groupbox", 14, 55, 166, 23, -1, "Max HR"},
        {"Label18", Kind::Label, "User3groupbox", 14, 23, 79, 23, -1, "Age"},
        {"AgeField3", Kind::Field, "User3groupbox", 187, 24, 58, 23, 3, ""},
        {"Zone4Field3", Kind::Field, "User3groupbox", 187, 167, 58, 23, 6, ""},
        {"Label19", Kind::Label, "User3groupbox", 16, 167, 142, 23, -1, "Zone 4 Upper HR limit"},
        {"Zone3Field3", Kind::Field, "User3groupbox", 187, 203, 58, 23, 8, ""},
        {"Label20", Kind::Label, "User3groupbox", 16, 202, 148, 23, -1, "Zone 3 Upper HR limit"},
        {"Zone2Field3", Kind::Field, "User3groupbox", 187, 238, 58, 23, 10, ""},
        {"Label21", Kind::Label, "User3groupbox", 16, 237, 143, 23, -1, "Zone 2 Upper HR limit"},
        {"Zone1Field3", Kind::Field, "User3groupbox", 187, 273, 58, 23, 12, ""},
        {"Label22", Kind::Label, "User3groupbox", 16, 272, 154, 23, -1, "Zone 1 Upper HR limit"},
        {"ZoneCalculator14", Kind::Bevel, "User3groupbox", 13, 136, 231, 25, -1, "Calculate Zones"},
        {"Label25", Kind::Label, "User3groupbox", 15, 87, 180, 20, -1, "Calculate zones based on"},
        {"MaxHRButton2", Kind::Radio, "User3groupbox", 88, 111, 71, 20, 17, "Max HR"},
        {"AgeButton2", Kind::Radio, "User3groupbox", 15, 111, 46, 20, 18, "Age"},
        {"ZonestestButton2", Kind::Radio, "User3groupbox", 170, 111, 85, 20, 19, "Zones Test"},
        // User 2's zone group.
        {"User2groupbox", Kind::Group, "", -288, 28, 260, 328, 25, "Heart Rate Zones", false, true},
        {"Zone5Field2", Kind::Field, "User2groupbox", 187, 52, 58, 23, 0, ""},
        {"Label11", Kind::Label, "User2groupbox", 14, 51, 166, 23, -1, "Max HR"},
        {"Label12", Kind::Label, "User2groupbox", 14, 23, 79, 23, -1, "Age"},
        {"AgeField2", Kind::Field, "User2groupbox", 187, 24, 58, 23, 3, ""},
        {"Zone4Field2", Kind::Field, "User2groupbox", 187, 167, 58, 23, 6, ""},
        {"Label13", Kind::Label, "User2groupbox", 16, 167, 141, 23, -1, "Zone 4 Upper HR limit"},
        {"Zone3Field2", Kind::Field, "User2groupbox", 187, 203, 58, 23, 8, ""},
        {"Label14", Kind::Label, "User2groupbox", 16, 202, 150, 23, -1, "Zone 3 Upper HR limit"},
        {"Zone2Field2", Kind::Field, "User2groupbox", 187, 238, 58, 23, 10, ""},
        {"Label15", Kind::Label, "User2groupbox", 16, 237, 139, 23, -1, "Zone 2 Upper HR limit"},
        {"Zone1Field2", Kind::Field, "User2groupbox", 187, 273, 58, 23, 12, ""},
        {"Label16", Kind::Label, "User2groupbox", 16, 272, 142, 23, -1, "Zone 1 Upper HR limit"},
        {"ZoneCalculator13", Kind::Bevel, "User2groupbox", 13, 133, 231, 25, -1, "Calculate Zones"},
        {"Label24", Kind::Label, "User2groupbox", 15, 84, 180, 20, -1, "Calculate zones based on"},
        {"MaxHRButton1", Kind::Radio, "User2groupbox", 88, 108, 71, 20, 17, "Max HR"},
        {"AgeButton1", Kind::Radio, "User2groupbox", 15, 108, 46, 20, 18, "Age"},
        {"ZonestestButton1", Kind::Radio, "User2groupbox", 169, 108, 85, 20, 19, "Zones Test"},
        {"PopupMenu2", Kind::Popup, "", 155, 367, 86, 20, 26, ""},
        {"PopupMenu3", Kind::Popup, "", 155, 399, 86, 20, 27, ""},
        // Spare calculate buttons: hidden, disabled and above the window; nothing shows them.
        {"MAXHRcalculate", Kind::Bevel, "", 20, -100, 231, 25, -1, "Calculate Zones based on Age",
         false, true},
        {"MAXHRcalculate1", Kind::Bevel, "", 20, -130, 231, 25, -1, "Calculate Zones based on Age",
         false, true},
        {"MAXHRcalculate11", Kind::Bevel, "", 20, -160, 231, 25, -1, "Calculate Zones based on Age",
         false, true},
        {"ZoneCalculator1", Kind::Bevel, "", 280, -100, 231, 25, -1,
         "Calculate Zones based on Max HR", false, true},
        {"ZoneCalculator11", Kind::Bevel, "", 280, -130, 231, 25, -1,
         "Calculate Zones based on Max HR", false, true},
        {"ZoneCalculator12", Kind::Bevel, "", 20, -190, 231, 25, -1,
         "Calculate Zones from HR test swim", false, true},
        {"ZoneCalculator121", Kind::Bevel, "", 280, -160, 231, 25, -1,
         "Calculate Zones from HR test swim", false, true},
        {"ZoneCalculator1211", Kind::Bevel, "", 280, -190, 231, 25, -1,
         "Calculate Zones from HR test swim", false, true},
    };
    return table;
}

struct Caption {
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
            button->setFocusPolicy(Qt::NoFocus);
            return button;
        }
        case Kind::Group:
            return new QGroupBox(parent);
        case Kind::Popup:
            return new QComboBox(parent);
    }
    return nullptr;
}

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
            parent = controls_.value(QString::fromLatin1(spec.parent));
            // GroupBox1's rows are given in window coordinates.
            if (QLatin1String(spec.parent) == QLatin1String("GroupBox1")) {
                origin = parent->pos();
            }
        }
        QWidget* widget = makeControl(spec.kind, parent);
        widget->setObjectName(QString::fromLatin1(spec.name));
        widget->setGeometry(spec.left - origin.x(), spec.top - origin.y(), spec.width, spec.height);
        setCaption(widget, QString::fromUtf8(spec.text));
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            radio->setChecked(spec.on);
        }
        if (spec.hidden) {
            widget->setVisible(false);
            if (spec.kind == Kind::Bevel) {
                widget->setEnabled(false);
            }
        }
        if (spec.kind == Kind::Bevel &&
            QLatin1String(spec.name) == QLatin1String("LapcloudSettings")) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        if (spec.order >= 0) {
            focus[parent].push_back({widget, spec.order});
        } else if (spec.kind == Kind::Label) {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        controls_.insert(widget->objectName(), widget);
    }
    // Focus runs through each container in its order; a group's controls follow the group.
    std::vector<QWidget*> chain;
    const std::function<void(QWidget*)> walk = [&](QWidget* container) {
        auto list = focus.value(container);
        std::stable_sort(list.begin(), list.end(),
                         [](const Focus& a, const Focus& b) { return a.order < b.order; });
        for (const Focus& f : list) {
            if (!qobject_cast<QGroupBox*>(f.widget)) {
                chain.push_back(f.widget);
            }
            walk(f.widget);
        }
    };
    walk(this);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

void SetUpWindow::openControls() {
    const QFontMetricsF metrics(QApplication::font());
    for (const Caption& caption : kCaptions) {
        QWidget* widget = control(QString::fromLatin1(caption.control));
        const QString text = languageText(caption.text);
        setCaption(widget, text);
        if (caption.fitted) {
            widget->resize(fittedWidth(metrics.horizontalAdvance(text)), widget->height());
        }
    }
}

}  // namespace lanewise::settings
