#pragma once
// The files kept aside that the user has not yet been told of. A kept name goes into a small
// journal beside the file it is kept from (".<file name>.untold", names only) before anything
// takes it, and leaves it once the user has been told, so that a program ended in between (kill
// -9, a log-out) tells of the file at its next start: FileGuard::noteRead lists what the journal
// holds with the files it keeps itself (keptAtRead).
//
// The journal is replaced whole, by one writer at a time, and synced before the name it notes
// is taken. A name whose file is gone (a program ended before it took the name, or a kept file
// the user has since moved) leaves it at the next look.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lanewise::untold {

// Notes that name, within the folder of path, is about to be taken as one of path's kept names.
// False when something has that name already: it is not noted, and not to be tried.
bool aboutToTake(const QString& path, const QByteArray& name);
// The name noted was not taken after all.
void notTaken(const QString& path, const QByteArray& name);

// The user has been told of these kept files (as keptAsideName names them): they leave their
// journals. Any other path is passed over.
void told(const QStringList& kept);

// The kept files of path that its journal holds and that are still there, in the order their
// names were taken, each as keptAsideName names it; the names of files gone leave the journal.
QStringList untoldKept(const QString& path);

}  // namespace lanewise::untold
