/*
 * Switches the enabled flag before the visibility, so a control being shown is already enabled
 * when it appears.
 */
#include "platform/widgets/Shown.h"

#include <QWidget>

namespace lanewise {

void enableAndShow(QWidget* control) {
    if (control) {
        control->setEnabled(true);
        control->setVisible(true);
    }
}

void disableAndHide(QWidget* control) {
    if (control) {
        control->setEnabled(false);
        control->setVisible(false);
    }
}

}  // namespace lanewise
