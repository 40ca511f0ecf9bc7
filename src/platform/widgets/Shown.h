#pragma once
// A control that is offered only while it can act: shown and enabled together, hidden and
// disabled together. A missing control is passed over.

class QWidget;

namespace lanewise {

void enableAndShow(QWidget* control);
void disableAndHide(QWidget* control);

}  // namespace lanewise
