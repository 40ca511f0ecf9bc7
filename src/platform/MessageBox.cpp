/*
 * Turns a MessageRequest into a modal QMessageBox and the button pressed back into a
 * MessageAnswer. MsgBox and the ask functions only fill in a request, so they all pass through
 * showMessage, where a seam, if one is set, answers before a window is built. The seam is one
 * static shared by the whole process.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace lanewise {

namespace {

// Starts as an empty function, which showMessage takes to mean that real boxes are shown.
MessageSeam& seam() {
    static MessageSeam s;
    return s;
}

QMessageBox::StandardButton standardButton(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return QMessageBox::Ok;
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The answer that closing the box stands for. It must name a button the same choice puts in the
// box, since showMessage makes that button the escape button: Yes and No has no Cancel, so there
// it is No.
MessageAnswer escapeAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::YesNoCancel:
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

}  // namespace

// Passing an empty function brings the real boxes back.
MessageSeam setMessageSeam(MessageSeam s) {
    return std::exchange(seam(), std::move(s));
}

MessageAnswer showMessage(const MessageRequest& request, QWidget* parent) {
    // Asked before the QMessageBox is constructed, so a seam needs no window; it gets the request
    // but not the parent.
    if (seam()) {
        return seam()(request);
    }
    QMessageBox box(parent);
    box.setText(request.text);
    box.setInformativeText(request.explanation);
    box.setWindowTitle(QApplication::applicationName());
    switch (request.icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Caution:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Note:
            box.setIcon(QMessageBox::Information);
            break;
    }
    QMessageBox::StandardButtons buttons;
    switch (request.buttons) {
        case MessageButtons::Ok:
            buttons = QMessageBox::Ok;
            break;
        case MessageButtons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case MessageButtons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case MessageButtons::OkCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
    }
    // Has to come before the caption, default and escape lines below: they look their buttons up
    // in the box and find only those added here.
    box.setStandardButtons(buttons);
    // Only the Ok and OkCancel choices have an OK button; with the others the caption is ignored.
    if (!request.actionCaption.isEmpty() && box.button(QMessageBox::Ok) != nullptr) {
        box.button(QMessageBox::Ok)->setText(request.actionCaption);
    }
    // A default that is not among the buttons has no effect: a YesNo request whose defaultAnswer
    // stays at Ok leaves the choice to Qt.
    box.setDefaultButton(standardButton(request.defaultAnswer));
    // Makes the Escape key and the window's close button come back from exec() as a button: a
    // closed YesNoCancel box returns Cancel, not No.
    box.setEscapeButton(standardButton(escapeAnswer(request.buttons)));
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return escapeAnswer(request.buttons);
    }
}

// The values follow the field order of MessageRequest, here and in the functions below; the last
// two are the explanation and the caption, left empty.
void MsgBox(const QString& text, QWidget* parent) {
    showMessage({text, MessageButtons::Ok, MessageIcon::None, MessageAnswer::Ok, {}, {}}, parent);
}

MessageAnswer askYesNo(const QString& text, QWidget* parent) {
    return showMessage(
        {text, MessageButtons::YesNo, MessageIcon::Question, MessageAnswer::Yes, {}, {}}, parent);
}

// With No the default, pressing Enter at once declines, as closing the box does.
MessageAnswer askYesNoCaution(const QString& text, QWidget* parent) {
    return showMessage(
        {text, MessageButtons::YesNo, MessageIcon::Caution, MessageAnswer::No, {}, {}}, parent);
}

// Enter answers Yes, while Escape gives Cancel, so No has to be chosen expressly.
MessageAnswer askYesNoCancel(const QString& text, QWidget* parent) {
    return showMessage(
        {text, MessageButtons::YesNoCancel, MessageIcon::None, MessageAnswer::Yes, {}, {}}, parent);
}

MessageAnswer askOkCancel(const QString& text, QWidget* parent) {
    return showMessage(
        {text, MessageButtons::OkCancel, MessageIcon::None, MessageAnswer::Ok, {}, {}}, parent);
}

}  // namespace lanewise
