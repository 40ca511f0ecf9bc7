#pragma once
// What a guarded save or remove (platform/FileGuard.h) killed before its verdict leaves beside
// the file, and how the next read finds and judges it.
//
// Until its verdict, what came out of the path (or its second name, or what a remove moved out)
// has a hidden name of this process's own whose kind (outKind) carries what the next read's
// sweep needs: which file the save was putting in, and the file last read or written there.
// The sweep (sweepCameOut) removes such a name that no live save holds when it stands for
// either of those, or for the file still at the path; any other file is given its kept name
// (keepOut) and listed for the caller to tell the user of.

#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace lanewise::recovery {

// What the guard knows of the file at a path, which the hidden name of what comes out of it
// carries.
struct OutKnown {
    enum class Kind {
        Unchecked,  // the guard has seen no read or write of the path: the sweep removes it
        Keep,       // kept whatever it is (not read whole, no stamp or digest)
        Known,      // the file last read or written whole there
    };
    Kind kind = Kind::Keep;
    FileStamp stamp;    // Known: its stamp
    QByteArray digest;  // Known: its digest (files::contentDigest)
};

// A file as a hidden name carries it: its node, size and modification time, and part of the
// digest of its bytes.
struct OutFile {
    FileStamp stamp;
    QByteArray digest;  // files::contentDigest
};

// The kind of hidden name (files::nameHidden) what stands at a path has from the moment a
// replace or a remove moves it out or gives it a second name until its verdict,
// "out-<o|p>-<new>-<known>": the new file ("0" for a remove, which has none) and what the
// guard knows of the file there ("y" unchecked, "x" kept, or the file known), each file as
// "<node>.<size>.<modification time>.<digest part>" in hex; a file kept is its owner's alone
// with o. An older form, "<new node>" and "<node>.<modification time>.<digest part>", is still
// read: a file it names is judged without being read.
QByteArray outKind(bool ownerOnly, const std::optional<OutFile>& newFile, const OutKnown& known);

// What saves and removes killed before their verdicts left beside the file at target: removed,
// or given their kept names (at the moment keptAt answers), which are returned for the caller
// to tell. A name no process holds locked is judged; where it cannot be locked for another
// reason than another's lock (a link, a folder, a file system without locks), once no live
// process other than this one has the number it carries. A file is read for its digest only
// when its node, size and modification time are those its name gives.
QStringList sweepCameOut(const QString& target, const std::function<QDateTime()>& keptAt);

// Removes the hidden files of the file at path (files::openHidden, files::nameHidden) that no
// process holds, or where they cannot be locked, whose process has ended: what a program killed
// while it wrote them left.
void sweepHidden(const QString& path);

// Gives what came out under the hidden name out in folder the first free kept name of keptBase,
// once judged another program's: the kept file's path (the hidden one when no kept name could
// be taken, where the next read's sweep tries again).
QString keepOut(const files::Fd& folder, const QByteArray& out, const QString& keptBase,
                const QDateTime& at);

// A regular file kept aside under name in folder made its owner's alone, through a handle on
// the file itself: a link there is never followed, and nothing that takes the name after a look
// is changed instead. A file with another name as well is left as it is: its mode is that
// name's too. Changed through held where that is the file, which closing another handle of it
// would unlock on NFS.
void makeOwnerOnly(const files::Fd& folder, const QByteArray& name, const files::Fd& held);

// Whether the process id a hidden name carries is that of another process still running: the
// process that named it, or one that has taken its number since.
bool namedByAnotherLiveProcess(const QString& pid);

// The debug log's line for a file kept aside; replaced: it is not the file last read or written.
void logKept(const QString& keptAside, bool replaced);

}  // namespace lanewise::recovery
