// The folder the file dialogs open in, and what the shown dialog offers there.
#include "platform/FileDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace lanewise {
namespace {

TEST(FileDialogs, TheStartFolderIsOneThatExists) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("firmware/old"));
    // Links in the temporary path are resolved first, because the folders are compared as plain
    // strings.
    const QString root = QDir(dir.path()).canonicalPath();
    const struct {
        const char* asked;  // under the temporary folder
        const char* opens;
    } cases[] = {
        {"/firmware/old", "/firmware/old"},
        {"/firmware/missing", "/firmware"},
        {"/firmware/missing/deeper", "/firmware"},
        {"/missing", ""},
    };
    // The search climbs until a folder exists: "/firmware/missing/deeper" passes two missing
    // levels before "/firmware", and "/missing" ends at the temporary folder itself.
    for (const auto& c : cases) {
        EXPECT_EQ(dialogStartFolder(root + QLatin1String(c.asked)), root + QLatin1String(c.opens))
            << c.asked;
    }
    // Nothing asked for: Documents while it exists (the test home has none), else home.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(dialogStartFolder(QString()),
              QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

// The shown dialog: its folder, and the text of its file name field.
struct Shown {
    QString folder;
    QString fileName;
    // Set once the timer has found the dialog, which tells an empty field apart from a dialog that
    // never came up.
    bool seen = false;
};

// Opens the real dialog and closes it again. showFileDialog blocks until the dialog ends, so the
// timer, running in the dialog's own event loop, reads the fields and rejects it.
Shown showOpenDialog(const QString& initialFolder) {
    // An empty seam lets the real dialog through; the previous one is put back before returning,
    // so other tests keep theirs.
    const FileDialogSeam previous = setFileDialogSeam({});
    Shown shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Not up yet, or another modal widget is in front: the next tick looks again.
        if (!dialog) {
            return;
        }
        shown.seen = true;
        shown.folder = dialog->directory().absolutePath();
        if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            shown.fileName = field->text();
        }
        dialog->reject();
    });
    // Has to start before the blocking call below, or nothing would close the dialog.
    poll.start(10);
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter = QStringLiteral("bin (*.bin)");
    request.initialFolder = initialFolder;
    EXPECT_EQ(showFileDialog(request), std::nullopt);
    setFileDialogSeam(previous);
    return shown;
}

TEST(FileDialogs, AMissingFolderOpensItsParentWithNoFileNameOffered) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = QDir(dir.path()).canonicalPath();
    const Shown shown = showOpenDialog(root + QStringLiteral("/Documents"));
    // Stops here if no dialog came up, since QDir takes an empty path for the current directory.
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(QDir(shown.folder).canonicalPath(), root);
    // The missing folder's name, "Documents", must not turn up as a file to open.
    EXPECT_EQ(shown.fileName, "");
}

}  // namespace
}  // namespace lanewise
