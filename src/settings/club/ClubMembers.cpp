/*
 * Keeps a comma-separated member list file in step with the two data files named after each
 * member. Names are compared without regard to case, and the functions that change a MemberList
 * leave the files alone when the list could not be read. A rename touches several files, so it
 * writes a record before its first change and removes it at the end. finishInterruptedRename uses
 * a record left behind to complete the rename or take it back; it may rewrite the list file, so it
 * belongs before readMemberList.
 */
#include "settings/club/ClubMembers.h"

#include "app/userfile/UserFile.h"
#include "model/ClubMemberName.h"
#include "platform/Files.h"
#include "store/MasterLogFormat.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

namespace lanewise::club {

namespace {

QString listPath() {
    return dataFile(QString::fromLatin1(kMemberListFileName));
}

QString recordPath() {
    return dataFile(QString::fromLatin1(kRenameRecordFileName));
}

// Holds the hook that setRenameInterruption sets; while it is empty, a rename runs straight
// through.
std::function<bool(RenameStep)>& interruption() {
    static std::function<bool(RenameStep)> stop;
    return stop;
}

bool stopsAfter(RenameStep step) {
    // The hook is tested first because calling an empty std::function throws.
    return interruption() && interruption()(step);
}

bool exists(const QString& path) {
    // QFileInfo::exists follows links, so a link whose target is gone reports false; the second
    // test makes it count as occupying the name.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// Holds what is needed to go either way: the list to write when the rename is finished, and the
// one to restore when it is undone.
struct RenameRecord {
    QString oldName;
    QString newName;
    QStringList after;
    QStringList before;
};

// Names hold no line end (the name check refuses control characters), so one a line.
QByteArray recordBytes(const RenameRecord& record) {
    return record.oldName.toUtf8() + '\n' + record.newName.toUtf8() + '\n' +
           memberListBytes(record.after) + '\n' + memberListBytes(record.before) + '\n';
}

std::optional<RenameRecord> parseRecord(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    // Four lines, each ended.
    if (lines.size() != 5 || !lines[4].isEmpty()) {
        return std::nullopt;
    }
    RenameRecord record{QString::fromUtf8(lines[0]), QString::fromUtf8(lines[1]),
                        parseMemberList(lines[2]), parseMemberList(lines[3])};
    if (!namesFiles(record.oldName) || !namesFiles(record.newName)) {
        return std::nullopt;
    }
    return record;
}

// The member's two files, named by their owners' name functions; empty when the name names
// no files.
QStringList memberFiles(const QString& name) {
    if (!namesFiles(name)) {
        return {};
    }
    const auto log = masterlog::masterLogFileName(name);
    const auto user = userFileName(name);
    if (!log || !user) {
        return {};
    }
    // The order matters: the steps array in renameMember is matched to these files by index,
    // settings first and master log second.
    return {dataFile(*user), dataFile(*log)};
}

}  // namespace

QStringList parseMemberList(const QByteArray& bytes) {
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    }
    if (text.endsWith("\r\n")) {
        text.chop(2);
    } else if (text.endsWith('\n')) {
        text.chop(1);
    }
    // Splitting an empty text would give one empty name instead of no names.
    if (text.isEmpty()) {
        return {};
    }
    return QString::fromUtf8(text).split(QLatin1Char(','));
}

QByteArray memberListBytes(const QStringList& names) {
    return names.join(QLatin1Char(',')).toUtf8();
}

MemberList readMemberList() {
    const QString path = listPath();
    // A link without a target is not treated as a missing file: it goes on to the read, and a
    // failed read marks the list unreadable, which keeps it from being overwritten.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return {};
    }
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        return {{}, false};
    }
    return {parseMemberList(*bytes), true};
}

bool writeMemberList(const QStringList& names) {
    if (!ensureDataFolder()) {
        return false;
    }
    return replaceFile(listPath(), memberListBytes(names)).ok();
}

bool namesFiles(const QString& name) {
    // A comma would split the name into two members when the list is read back.
    return !name.isEmpty() && !name.contains(QLatin1Char(',')) &&
           checkMemberName(name) == MemberName::Ok;
}

int findMember(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

AddResult addMember(MemberList& list, const QString& name) {
    if (name.isEmpty()) {
        return AddResult::Empty;
    }
    if (!list.readable) {
        return AddResult::ListUnreadable;
    }
    if (!namesFiles(name)) {
        return AddResult::Refused;
    }
    if (findMember(list.names, name) >= 0) {
        return AddResult::Duplicate;
    }
    // The change is made on a copy, so list.names still matches the file if the write fails.
    QStringList names = list.names;
    names.append(name);
    if (!writeMemberList(names)) {
        return AddResult::WriteFailed;
    }
    list.names = names;
    return AddResult::Added;
}

DeleteResult deleteMembers(MemberList& list, const QStringList& doomed, const QString& current) {
    DeleteResult result;
    if (doomed.isEmpty()) {
        return result;
    }
    if (!list.readable) {
        result.listUnreadable = true;
        return result;
    }
    QStringList names = list.names;
    for (const QString& name : doomed) {
        for (const QString& file : memberFiles(name)) {
            QFile::remove(file);
        }
        // Every spelling of the name goes, so deleting "anna" also drops "Anna". An entry that
        // names no files has nothing to remove on disk but still leaves the list.
        names.removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        if (!current.isEmpty() && current.compare(name, Qt::CaseInsensitive) == 0) {
            result.currentDeleted = true;
        }
    }
    // The names leave the list in memory even when the write fails, since removal of their files
    // has already been attempted; writeFailed tells the caller, with done set as well.
    list.names = names;
    result.writeFailed = !writeMemberList(names);
    result.done = true;
    return result;
}

SelectResult selectTyped(MemberList& list, const QString& typed) {
    SelectResult result;
    // Tested ahead of addMember, which looks at an empty name first, so an unreadable list is
    // reported even when nothing was typed.
    if (!list.readable) {
        result.kind = SelectKind::ListUnreadable;
        return result;
    }
    result.added = addMember(list, typed);
    switch (result.added) {
        case AddResult::Added:
            result.kind = SelectKind::Switch;
            result.member = typed;
            break;
        case AddResult::Duplicate:
            result.kind = SelectKind::Switch;
            // Opens the member under the spelling in the list: typing "anna" when the list has
            // "Anna" selects "Anna". The index is valid because addMember has just found the name.
            result.member = list.names[findMember(list.names, typed)];
            break;
        case AddResult::ListUnreadable:
            result.kind = SelectKind::ListUnreadable;
            break;
        default:  // empty, refused, or a list that could not be written: no member to open
            result.kind = SelectKind::Refused;
            break;
    }
    return result;
}

SelectResult selectListed(const QString* rowName, const QString& current) {
    SelectResult result;
    if (!rowName) {
        result.kind = SelectKind::NothingSelected;
    } else if (rowName->compare(current, Qt::CaseInsensitive) == 0) {
        result.kind = SelectKind::Stay;
    } else if (!rowName->isEmpty() && !namesFiles(*rowName)) {
        result.kind = SelectKind::Refused;
    } else {
        // An empty row leaves club mode for the shared files.
        result.kind = SelectKind::Switch;
        result.member = *rowName;
    }
    return result;
}

// Gives a title only when every user name is empty, which includes an empty list; a single name
// that is filled in yields nullopt.
std::optional<QString> memberTitle(const QStringList& userNames, const QString& member) {
    for (const QString& name : userNames) {
        if (!name.isEmpty()) {
            return std::nullopt;
        }
    }
    return QStringLiteral("LanewisePro - ") + member;
}

// All checks come before the first write, so a refused rename leaves the disk untouched. After
// them the order is record, files, list file, removal of the record and finally list.names. A
// change of case only, "Anna" to "anna", returns the default result.
RenameResult renameMember(MemberList& list, const QStringList& rows, int row,
                          const QString& oldName, const QString& newName, const QString& current) {
    RenameResult result;
    if (row < 0 || row >= rows.size() || oldName.isEmpty() ||
        newName.compare(oldName, Qt::CaseInsensitive) == 0) {
        return result;
    }
    if (!list.readable) {
        result.kind = RenameKind::ListUnreadable;
        return result;
    }
    if (newName.isEmpty()) {
        result.kind = RenameKind::Empty;
        return result;
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (i != row && rows[i].compare(newName, Qt::CaseInsensitive) == 0) {
            result.kind = RenameKind::Duplicate;
            return result;
        }
    }
    if (!namesFiles(oldName) || !namesFiles(newName)) {
        result.kind = RenameKind::Refused;
        return result;
    }
    const QStringList from = memberFiles(oldName);
    const QStringList to = memberFiles(newName);
    for (const QString& file : to) {
        if (QFileInfo::exists(file) || QFileInfo(file).isSymLink()) {
            result.kind = RenameKind::FileExists;
            return result;
        }
    }
    QStringList names = rows;
    names[row] = newName;
    // The record first: from it the next start finishes a rename that was cut short.
    if (!replaceFile(recordPath(), recordBytes({oldName, newName, names, list.names})).ok()) {
        result.kind = RenameKind::Failed;
        return result;
    }
    if (stopsAfter(RenameStep::RecordWritten)) {
        result.kind = RenameKind::Interrupted;
        return result;
    }
    // Then the files: a list naming the new member while its files keep the old name would
    // lose them.
    const RenameStep steps[] = {RenameStep::SettingsRenamed, RenameStep::MasterLogRenamed};
    std::vector<int> moved;
    bool failed = false;
    for (int i = 0; i < from.size() && !failed; ++i) {
        // A file the member does not have is passed over, so a member without a master log can
        // still be renamed. The vector moved keeps the indexes that really changed name, for the
        // way back.
        if (QFileInfo::exists(from[i])) {
            if (QFile::rename(from[i], to[i])) {
                moved.push_back(i);
            } else {
                failed = true;
                break;
            }
        }
        // An interruption returns without undoing anything: the record and the files moved so far
        // stay as finishInterruptedRename expects to find them.
        if (stopsAfter(steps[i])) {
            result.kind = RenameKind::Interrupted;
            return result;
        }
    }
    if (!failed && !writeMemberList(names)) {
        failed = true;
    }
    if (failed) {
        // Only files this call moved go back. The record is removed after them, so a stop during
        // the way back still leaves something to recover from.
        for (const int i : moved) {
            QFile::rename(to[i], from[i]);
        }
        QFile::remove(recordPath());
        result.kind = RenameKind::Failed;
        return result;
    }
    if (stopsAfter(RenameStep::ListWritten)) {
        result.kind = RenameKind::Interrupted;
        return result;
    }
    // Removed only after the list file is written; without the record, a rename stopped earlier
    // could not be completed.
    QFile::remove(recordPath());
    list.names = names;
    result.kind = RenameKind::Renamed;
    result.currentRenamed =
        !current.isEmpty() && current.compare(oldName, Qt::CaseInsensitive) == 0;
    return result;
}

void setRenameInterruption(std::function<bool(RenameStep)> stop) {
    interruption() = std::move(stop);
}

// Works from each stopping point because it moves only what still has the old name. If the stop
// came after the settings file, that file is skipped, the master log is moved and the list is
// written.
RecoveryResult finishInterruptedRename() {
    const QString path = recordPath();
    if (!exists(path)) {
        return RecoveryResult::NothingToDo;
    }
    const std::optional<QByteArray> bytes = readFileBytes(path);
    const std::optional<RenameRecord> record = bytes ? parseRecord(*bytes) : std::nullopt;
    if (!record) {
        // Written whole or not at all, so this is no record of ours: nothing to finish.
        QFile::remove(path);
        return RecoveryResult::RecordDropped;
    }
    const QStringList from = memberFiles(record->oldName);
    const QStringList to = memberFiles(record->newName);
    bool failed = false;
    for (int i = 0; i < from.size() && !failed; ++i) {
        if (QFileInfo::exists(from[i])) {
            // Something else under the new name since: the rename cannot be finished.
            failed = exists(to[i]) || !QFile::rename(from[i], to[i]);
        }
    }
    if (!failed && writeMemberList(record->after)) {
        QFile::remove(path);
        return RecoveryResult::Finished;
    }
    // Back to the old name: every file the rename had moved, and the list before it.
    for (int i = 0; i < from.size(); ++i) {
        // A file goes back only if its old name is free, so one that blocked the rename stays
        // where it is.
        if (QFileInfo::exists(to[i]) && !exists(from[i])) {
            QFile::rename(to[i], from[i]);
        }
    }
    // If the old list cannot be written, the record stays and the next call tries again.
    if (writeMemberList(record->before)) {
        QFile::remove(path);
    }
    return RecoveryResult::Undone;
}

}  // namespace lanewise::club
