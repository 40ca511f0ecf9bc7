#pragma once
// The program's one message box: a plain message with OK, and questions with Yes and No,
// Yes, No and Cancel, or OK and Cancel. Tests answer through a seam instead of a window.

#include <QString>
#include <functional>

class QWidget;

namespace lanewise {

enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageIcon { None, Question, Caution, Note };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
    // A second, smaller text under the message; empty: none.
    QString explanation;
    // The caption of the OK button, which then names the action it starts; empty: the
    // system's.
    QString actionCaption;
};

// Shows the box modally and returns the button pressed; closing the box counts as Cancel
// where there is one, otherwise as No, or OK for a plain message.
MessageAnswer showMessage(const MessageRequest& request, QWidget* parent = nullptr);

// A plain message with OK.
void MsgBox(const QString& text, QWidget* parent = nullptr);
// Yes and No with the question icon, Yes the default.
MessageAnswer askYesNo(const QString& text, QWidget* parent = nullptr);
// Yes and No with the caution icon, No the default.
MessageAnswer askYesNoCaution(const QString& text, QWidget* parent = nullptr);
MessageAnswer askYesNoCancel(const QString& text, QWidget* parent = nullptr);
MessageAnswer askOkCancel(const QString& text, QWidget* parent = nullptr);

// Test seam: while set, every box is handed to it instead of being shown, and its answer is
// taken. Returns the seam it replaces, so a test can put that one back.
using MessageSeam = std::function<MessageAnswer(const MessageRequest&)>;
MessageSeam setMessageSeam(MessageSeam seam);

}  // namespace lanewise
