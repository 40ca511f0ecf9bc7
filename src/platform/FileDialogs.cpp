/*
 * Builds the open, save and folder dialogs from one request type. The three named functions each
 * fill in a request and pass it to showFileDialog, which hands it to the seam if one is set and
 * otherwise runs a QFileDialog modally. None of them sets initialFolder, so their dialogs start
 * from the Documents folder. The seam is shared by the whole process and stays in force until it
 * is replaced.
 */
#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>
#include <utility>

namespace lanewise {

namespace {

FileDialogSeam& seam() {
    static FileDialogSeam s;
    return s;
}

}  // namespace

QString dialogStartFolder(const QString& initialFolder) {
    QString folder = initialFolder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    if (folder.isEmpty()) {
        return QDir::homePath();
    }
    // Made absolute and cleaned first, so that each step up drops one real folder name: with only
    // /home/u present, /home/u/a/b goes to /home/u/a and then stops at /home/u.
    QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    while (!info.isDir()) {
        const QString parent = info.absolutePath();
        // A root is its own parent; without this check a root that is no folder would keep the
        // loop going forever.
        if (parent == info.absoluteFilePath()) {
            return QDir::homePath();
        }
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

// An empty function brings the real dialogs back.
FileDialogSeam setFileDialogSeam(FileDialogSeam s) {
    return std::exchange(seam(), std::move(s));
}

std::optional<QString> showFileDialog(const FileDialogRequest& request, QWidget* parent) {
    // The seam gets the request as the caller made it, before any start folder is worked out, and
    // the parent is not passed on.
    if (seam()) {
        return seam()(request);
    }
    QFileDialog dialog(parent, request.title, dialogStartFolder(request.initialFolder),
                       request.filter);
    // The system's own dialog has no room for a prompt.
    dialog.setOption(QFileDialog::DontUseNativeDialog, !request.prompt.isEmpty());
    switch (request.kind) {
        case FileDialogKind::Open:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case FileDialogKind::Save:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.selectFile(request.suggestedName);
            break;
        case FileDialogKind::ChooseFolder:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly, true);
            break;
    }
    if (!request.actionCaption.isEmpty()) {
        dialog.setLabelText(QFileDialog::Accept, request.actionCaption);
    }
    if (!request.prompt.isEmpty()) {
        // Without a grid layout the cast gives null and the dialog is shown without its prompt.
        // The dialog owns the label.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            grid->addWidget(new QLabel(request.prompt, &dialog), grid->rowCount(), 0, 1, -1);
        }
    }
    // An accepted dialog with nothing selected counts as cancelled, since constFirst needs a list
    // that is not empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> GetOpenFile(const QString& filter, QWidget* parent) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter = filter;
    return showFileDialog(request, parent);
}

std::optional<QString> GetSaveFile(const QString& filter, const QString& suggestedName,
                                   QWidget* parent) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filter = filter;
    request.suggestedName = suggestedName;
    return showFileDialog(request, parent);
}

std::optional<QString> SelectFolder(const QString& title, const QString& prompt,
                                    const QString& actionCaption, QWidget* parent) {
    FileDialogRequest request;
    request.kind = FileDialogKind::ChooseFolder;
    request.title = title;
    request.prompt = prompt;
    request.actionCaption = actionCaption;
    return showFileDialog(request, parent);
}

}  // namespace lanewise
