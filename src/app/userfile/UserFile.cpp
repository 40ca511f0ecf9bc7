#include "app/userfile/UserFile.h"

#include "app/TextIds.h"
#include "model/ClubMemberName.h"

#include "app/userfile/PasswordKey.h"
#include "app/userfile/UserFileText.h"
#include "app/userfile/UserMembers.h"
#include "platform/DebugLog.h"
#include "platform/FileGuard.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace lanewise {

using userfile_detail::kUsers;
using userfile_detail::pieceFields;
using userfile_detail::takeInt;
using userfile_detail::takeNumber;
using userfile_detail::takeText;
using userfile_detail::takeUserNumber;
using userfile_detail::UserMembers;

namespace userfile_detail {

QStringList filePieces(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) {
        data.remove(0, 3);
    }
    QStringList pieces = QString::fromUtf8(data).split(QLatin1Char('\n'));
    for (QString& piece : pieces) {
        if (piece.endsWith(QLatin1Char('\r'))) {
            piece.chop(1);
        }
    }
    return pieces;
}

QStringList pieceFields(const QStringList& pieces, int n) {
    if (n < 1 || n > pieces.size() || pieces.at(n - 1).isEmpty()) {
        return {};
    }
    return Split(pieces.at(n - 1), QStringLiteral(","));
}

void takeText(const QStringList& fields, int n, QString& target) {
    if (n >= 1 && n <= fields.size()) {
        target = fields.at(n - 1);
    }
}

void takeNumber(const QStringList& fields, int n, double& target) {
    if (n >= 1 && n <= fields.size()) {
        target = Val(fields.at(n - 1));
    }
}

void takeInt(const QStringList& fields, int n, std::int32_t& target) {
    if (n >= 1 && n <= fields.size()) {
        target = toInt32(Val(fields.at(n - 1)));
    }
}

void takeUserNumber(const QStringList& fields, std::int32_t& target) {
    takeInt(fields, 1, target);
    // Every window reaches the current user's slot by this number; a hand-edited or
    // damaged file must not point past the three the watch has.
    if (target < 1 || target > 3) {
        target = 1;
    }
}

}  // namespace userfile_detail

namespace {

constexpr std::int32_t kNoPort = 9999;

// Names and e-mail addresses are written unescaped, so a comma or a line end in them would
// shift every later field when the file is read back. A CR is no line end to the reader,
// and never ends a line here (a number follows every name and address): it is kept as read.
QString fieldText(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\n')) {
            c = QLatin1Char(' ');
        }
    }
    return out;
}

QByteArray fileLine(const QStringList& fields) {
    return fields.join(QLatin1Char(',')).toUtf8() + kLineEnd;
}

UserFileWrite writeFailure(UserFileWriteStatus status, const QString& error) {
    UserFileWrite failed;
    failed.status = status;
    failed.error = error;
    return failed;
}

// One user's details line: stroke type, age, zones 5 to 1, e-mail, password, export flag.
void readDetails(UserFileFields& fields, const UserMembers& user, int userNumber,
                 const QStringList& details, const std::optional<BlowfishCfb64>& cipher) {
    // A line of one field is a placeholder that keeps the user's details.
    if (details.size() == 1) {
        return;
    }
    takeInt(details, 1, fields.*(user.strokeType));
    takeNumber(details, 2, fields.*(user.age));
    for (std::size_t i = 0; i < user.zones.size(); ++i) {
        takeNumber(details, static_cast<int>(i) + 3, fields.*(user.zones[i]));
    }
    takeText(details, 8, fields.*(user.email));
    if (details.size() >= 9) {
        const QString& field = details.at(8);
        if (field.isEmpty()) {
            (fields.*(user.password)).clear();
        } else {
            const auto raw = decodePassword(field);
            const auto plain = raw && cipher ? cipher->decrypt(*raw) : std::nullopt;
            if (plain) {
                fields.*(user.password) = QString::fromUtf8(*plain);
            } else {
                // The password cannot be recovered; the one held is kept. Never log the field.
                qCWarning(lcLanewise) << "password of user" << userNumber << "not readable";
            }
        }
    }
    // The flag is only trusted in the full ten-field layout.
    if (details.size() == 10) {
        takeInt(details, 10, fields.*(user.autoExport));
    }
}

// The settings of a current file's pieces.
void readFields(UserFileFields& fields, const QStringList& pieces,
                const std::optional<BlowfishCfb64>& cipher) {
    if (pieces.size() >= 8) {
        const QStringList marker = pieceFields(pieces, 8);
        const QStringList port = pieceFields(pieces, 9);
        if (!port.isEmpty() && !port.at(0).isEmpty()) {
            fields.COM = toInt32(Val(port.at(0)));
            fields.ManualCom = true;
        }
        if (marker.size() >= 2 && textEquals(marker.at(1), QStringLiteral("BootLoader"))) {
            fields.BootLoaderBoolean = true;
        }
    }
    const QStringList first = pieceFields(pieces, 1);
    takeUserNumber(first, fields.UserNumber);
    if (first.size() >= 2) {
        fields.Metric = textEquals(first.at(1), QStringLiteral("Metric"));
    }
    for (std::size_t i = 0; i < kUsers.size(); ++i) {
        const QStringList nameLine = pieceFields(pieces, static_cast<int>(2 * i + 2));
        takeText(nameLine, 1, fields.*(kUsers[i].name));
        takeNumber(nameLine, 2, fields.*(kUsers[i].weight));
    }
    for (std::size_t i = 0; i < kUsers.size(); ++i) {
        readDetails(fields, kUsers[i], static_cast<int>(i) + 1,
                    pieceFields(pieces, static_cast<int>(2 * i + 3)), cipher);
    }
}

}  // namespace

bool isSafeMemberName(const QString& member) {
    return !member.isEmpty() && checkMemberName(member) == MemberName::Ok;
}

std::optional<QString> userFileName(const QString& clubMember) {
    if (clubMember.isEmpty()) {
        return QStringLiteral("Users1.csv");
    }
    if (!isSafeMemberName(clubMember)) {
        return std::nullopt;
    }
    return QStringLiteral("Users1-") + clubMember + QStringLiteral(".csv");
}

QString encodePassword(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> decodePassword(const QString& text) {
    auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result) {
        return std::nullopt;
    }
    return result.decoded;
}

std::optional<QByteArray> userFileBytes(const UserFileFields& fields, const BlowfishCfb64& cipher) {
    QByteArray out;
    out += fileLine({Str(fields.UserNumber),
                     fields.Metric ? QStringLiteral("Metric") : QStringLiteral("Imperial")});
    for (const UserMembers& user : kUsers) {
        out += fileLine({fieldText(fields.*(user.name)), Str(fields.*(user.weight))});
        // Every password is enciphered from the initial state: equal passwords give equal
        // fields, and none depends on another user's.
        const auto enciphered = cipher.encrypt((fields.*(user.password)).toUtf8());
        if (!enciphered) {
            return std::nullopt;
        }
        QStringList details{Str(fields.*(user.strokeType)), Str(fields.*(user.age))};
        for (const auto zone : user.zones) {
            details << Str(fields.*zone);
        }
        details << fieldText(fields.*(user.email)) << encodePassword(*enciphered)
                << Str(fields.*(user.autoExport));
        out += fileLine(details);
    }
    out += fileLine({QStringLiteral("Change for BootloaderUpdate")});
    if (fields.ManualCom && fields.COM != kNoPort) {
        out += fileLine({Str(fields.COM)});
    }
    return out;
}

UserFileWrite CreateUserFile1(const UserFileFields& fields, const QString& clubMember,
                              FileGuard& guard) {
    const auto name = userFileName(clubMember);
    if (!name) {
        return writeFailure(UserFileWriteStatus::UnsafeName, QStringLiteral("unsafe member name"));
    }
    const auto cipher = BlowfishCfb64::create(UserFilePasswordKey());
    if (!cipher) {
        return writeFailure(UserFileWriteStatus::NoCipher, QStringLiteral("password key unusable"));
    }
    const auto bytes = userFileBytes(fields, *cipher);
    if (!bytes) {
        return writeFailure(UserFileWriteStatus::NoCipher, QStringLiteral("cipher failed"));
    }
    // Its reader would refuse it, and the settings with it.
    if (bytes->size() > kLargestUserFile) {
        qCWarning(lcLanewise) << "user settings file not written: larger than its reader reads";
        return writeFailure(UserFileWriteStatus::TooLarge, QStringLiteral("too large"));
    }
    const GuardedWrite written = guard.replace(dataFile(*name), *bytes, true);
    UserFileWrite result;
    switch (written.status) {
        case GuardedWrite::Status::Written:
            break;
        case GuardedWrite::Status::CannotOpen:
            result = writeFailure(UserFileWriteStatus::CannotOpen, written.error);
            break;
        case GuardedWrite::Status::WriteFailed:
            result = writeFailure(UserFileWriteStatus::WriteFailed, written.error);
            break;
        case GuardedWrite::Status::NotReplaced:
            result = writeFailure(UserFileWriteStatus::KeepAsideFailed, written.error);
            break;
    }
    result.keptAside = written.keptAside;
    result.replaced = written.replaced;
    return result;
}

std::optional<UserFileMessage> keptAsideMessage(const UserFileWrite& write) {
    if (write.keptAside.isEmpty()) {
        return std::nullopt;
    }
    return write.replaced ? UserFileMessage::KeptAside : UserFileMessage::UnreadKeptAside;
}

TextId userFileMessageText(UserFileMessage message) {
    switch (message) {
        case UserFileMessage::CannotOpen:
            return texts::UserFileCannotOpen;
        case UserFileMessage::OlderNotTakenOver:
            return texts::OlderUserFileKept;
        case UserFileMessage::NotInCurrentLayout:
            return texts::UserFileOddLayout;
        case UserFileMessage::KeptAside:
            return texts::UserFileReplaced;
        case UserFileMessage::UnreadKeptAside:
            return texts::UserFileUnreadKept;
        case UserFileMessage::OlderKeptAside:
            return texts::OlderUserFileReplaced;
        case UserFileMessage::KeptAtRead:
        case UserFileMessage::OlderKeptAtRead:
            return texts::UserFileKeptAtStart;
        case UserFileMessage::NotSaved:
            break;
    }
    return texts::UserFileNotSaved;
}

namespace {

QSet<QByteArray>& reportedFiles() {
    static QSet<QByteArray> reported;
    return reported;
}

// The reader runs at every opening of the main window and after every change of the
// settings: a file that stays as it was is reported the first time only.
bool firstReport(const QString& path, const QByteArray& bytes) {
    const QByteArray key =
        path.toUtf8() + '\0' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    if (reportedFiles().contains(key)) {
        return false;
    }
    reportedFiles().insert(key);
    return true;
}

}  // namespace

void forgetReportedUserFiles() {
    reportedFiles().clear();
}

UserFileLoad ImportUserData1(UserFileFields& fields, const QString& clubMember, FileGuard& guard) {
    UserFileLoad load;
    const auto name = userFileName(clubMember);
    if (!name) {
        qCWarning(lcLanewise) << "club member name cannot name a settings file";
        load.status = UserFileStatus::UnsafeName;
        return load;
    }

    const QString path = dataFile(*name);
    const QString olderPath = dataFile(QString::fromLatin1(kOlderUserFileName));
    // Each read sweeps what a write or a take-over killed before its verdict left: another
    // program's file it had moved out is kept aside, and the user told. So are the files kept
    // that no one has told of yet, but those this load's own write or take-over tells of.
    const auto tellKeptAtRead = [&](const FileGuard& read, UserFileMessage message) {
        for (const QString& kept : read.keptAtRead()) {
            if (load.keptAtRead.contains(kept) || kept == load.write.keptAside ||
                kept == load.olderKeptAside) {
                continue;
            }
            load.keptAtRead << kept;
            load.messages << message;
        }
    };
    const auto noteRead = [&](const std::optional<FileStamp>& stamp, bool whole) {
        guard.noteRead(path, stamp, whole);
        tellKeptAtRead(guard, UserFileMessage::KeptAtRead);
    };

    // The older file is taken over once: written as the current file, then deleted. It is
    // kept whenever the new file could not be written, so nothing is lost; and only the file
    // read is deleted: another program's put in its place meanwhile is kept aside. A take-over
    // killed while it deleted the file leaves none there: its sweep comes first.
    FileGuard olderGuard;
    olderGuard.noteRead(olderPath, std::nullopt, true);
    tellKeptAtRead(olderGuard, UserFileMessage::OlderKeptAtRead);
    if (QFileInfo::exists(olderPath)) {
        const OlderUserFileRead older = ImportUserData(fields);
        if (older.status == OlderUserFileStatus::CannotOpen) {
            load.messages << UserFileMessage::CannotOpen;
        } else if (older.status == OlderUserFileStatus::NotInLayout) {
            qCWarning(lcLanewise) << "older settings file not in its layout, kept:" << olderPath;
            if (firstReport(olderPath, readFileBytes(olderPath, kLargestUserFile).value_or(""))) {
                load.messages << UserFileMessage::OlderNotTakenOver;
            }
        } else if (older.status == OlderUserFileStatus::Read) {
            olderGuard.noteRead(olderPath, older.stamp, true);
            tellKeptAtRead(olderGuard, UserFileMessage::OlderKeptAtRead);
            load.title = older.title;
            load.redraw = true;
            // A current file this run has not read (another process wrote it meanwhile, or it
            // was restored beside the older one) is kept aside and the user told, as is one
            // that appears where none is.
            if (!guard.hasSeen(path)) {
                noteRead(std::nullopt, true);
            }
            load.write = CreateUserFile1(fields, clubMember, guard);
            if (const auto kept = keptAsideMessage(load.write)) {
                load.messages << *kept;
            }
            if (load.write.ok()) {
                // It holds passwords, as the current file does.
                const GuardedRemove removed = olderGuard.remove(olderPath, true);
                load.converted = removed.ok;
                if (!removed.ok) {
                    qCWarning(lcLanewise) << "cannot delete" << olderPath << removed.error;
                }
                if (!removed.keptAside.isEmpty()) {
                    load.olderKeptAside = removed.keptAside;
                    load.messages << UserFileMessage::OlderKeptAside;
                }
            } else {
                load.messages << UserFileMessage::NotSaved;
            }
        }
    }

    if (!clubMember.isEmpty() && !QFileInfo::exists(path)) {
        qCDebug(lcLanewise) << "creating club member user file";
        load.newMemberFile = true;
        // Should a file appear there meanwhile, the write keeps it aside.
        noteRead(std::nullopt, true);
        load.write = CreateUserFile1(fields, clubMember, guard);
        if (const auto kept = keptAsideMessage(load.write)) {
            load.messages << *kept;
        }
        if (!load.write.ok()) {
            load.messages << UserFileMessage::NotSaved;
        }
    }
    if (!QFileInfo::exists(path)) {
        noteRead(std::nullopt, true);
        load.status = UserFileStatus::Absent;
        return load;
    }
    std::optional<FileStamp> stamp;
    const auto bytes = readFileBytes(path, kLargestUserFile, &stamp);
    // What could not be read is kept aside before a write replaces it.
    const auto refuse = [&] {
        noteRead(stamp, false);
        load.messages << UserFileMessage::CannotOpen;
        load.status = UserFileStatus::CannotOpen;
        return load;
    };
    if (!bytes) {
        return refuse();
    }
    // Without a usable key the passwords stay as they are; everything else is still read.
    const auto cipher = BlowfishCfb64::create(UserFilePasswordKey());
    const QStringList pieces = userfile_detail::filePieces(*bytes);
    UserFileFields read = fields;
    readFields(read, pieces, cipher);
    // The writer would write it larger than the reader reads (a byte that is not UTF-8 is
    // written as a character of three): taken and saved, it would be lost at the next start.
    if (cipher) {
        const auto written = userFileBytes(read, *cipher);
        if (written && written->size() > kLargestUserFile) {
            qCWarning(lcLanewise) << "settings file refused: it would not read back:" << path;
            return refuse();
        }
    }
    noteRead(stamp, true);
    // Such a file is read as far as it goes; the user is told, so that a value read from
    // the wrong place is not taken for the one set.
    if (!userfile_detail::hasCurrentLayout(pieces)) {
        qCWarning(lcLanewise) << "settings file not in the current layout:" << path;
        if (firstReport(path, *bytes)) {
            load.messages << UserFileMessage::NotInCurrentLayout;
        }
    }
    fields = std::move(read);
    if (copyCurrentUser(fields)) {
        load.title = userWindowTitle(fields);
    }
    load.status = UserFileStatus::Read;
    load.redraw = true;
    return load;
}

}  // namespace lanewise
