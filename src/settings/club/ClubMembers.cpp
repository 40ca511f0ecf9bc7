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
        names.removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        if (!current.isEmpty() && current.compare(name, Qt::CaseInsensitive) == 0) {
            result.currentDeleted = true;
        }
    }
    list.names = names;
    result.writeFailed = !writeMemberList(names);
    result.done = true;
    return result;
}

SelectResult selectTyped(MemberList& list, const QString& typed) {
    SelectResult result;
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

std::optional<QString> memberTitle(const QStringList& userNames, const QString& member) {
    for (const QString& name : userNames) {
        if (!name.isEmpty()) {
            return std::nullopt;
        }
    }
    return QStringLiteral("LanewisePro - ") + member;
}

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
    // Files first: a list naming the new member while its files keep the old name would
    // lose them.
    std::vector<int> moved;
    bool failed = false;
    for (int i = 0; i < from.size() && !failed; ++i) {
        if (!QFileInfo::exists(from[i])) {
            continue;
        }
        if (QFile::rename(from[i], to[i])) {
            moved.push_back(i);
        } else {
            failed = true;
        }
    }
    QStringList names = rows;
    names[row] = newName;
    if (!failed && !writeMemberList(names)) {
        failed = true;
    }
    if (failed) {
        for (const int i : moved) {
            QFile::rename(to[i], from[i]);
        }
        result.kind = RenameKind::Failed;
        return result;
    }
    list.names = names;
    result.kind = RenameKind::Renamed;
    result.currentRenamed =
        !current.isEmpty() && current.compare(oldName, Qt::CaseInsensitive) == 0;
    return result;
}

}  // namespace lanewise::club
