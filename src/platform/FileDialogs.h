#pragma once
// The program's file dialogs: choose a file to open, a file to save and a folder. Each is
// modal and gives the chosen path, or nothing when the user cancels. Tests answer through a
// seam instead of a window, as they do for the message box.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace lanewise {

enum class FileDialogKind { Open, Save, ChooseFolder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString filter;         // "Comma Separated Varible (*.csv *.CSV)"; empty: every file
    QString suggestedName;  // the name a save dialog offers
    QString initialFolder;  // empty: the user's Documents folder (see dialogStartFolder)
    QString title;
    QString prompt;         // a line shown in the dialog above its buttons
    QString actionCaption;  // the accept button's caption; empty: the system's
};

// The folder a dialog opens in: the one asked for when it exists, else its nearest folder that
// does; without one asked for, the user's Documents folder, or the home folder while that is
// missing. A dialog given a missing folder would offer its name as the file name.
QString dialogStartFolder(const QString& initialFolder);

// Shows the dialog modally: the chosen path, or nullopt when the user cancels.
std::optional<QString> showFileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);

std::optional<QString> GetOpenFile(const QString& filter, QWidget* parent = nullptr);
std::optional<QString> GetSaveFile(const QString& filter, const QString& suggestedName,
                                   QWidget* parent = nullptr);
std::optional<QString> SelectFolder(const QString& title, const QString& prompt,
                                    const QString& actionCaption, QWidget* parent = nullptr);

// Test seam: while set, every dialog is handed to it instead of being shown, and its answer
// is taken. Returns the seam it replaces, so a test can put it back.
using FileDialogSeam = std::function<std::optional<QString>(const FileDialogRequest&)>;
FileDialogSeam setFileDialogSeam(FileDialogSeam seam);

}  // namespace lanewise
