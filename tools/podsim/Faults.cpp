/*
 * Reads a written fault by cutting the text from its right end: first the target after @, then the
 * count after *, then the value after =, until only the kind's name is left to look up. A part
 * left out keeps the default in Fault. One table serves both the lookup and the list of known
 * names in the error message.
 */
#include "podsim/Faults.h"

#include <QStringList>
#include <array>
#include <utility>

namespace lanewise::podsim {

namespace {
// A new FaultKind can be written only once it has a row here. The count must match the rows, since
// too large a count leaves null names at the end.
constexpr std::array<std::pair<const char*, FaultKind>, 17> kNames{{
    {"no-echo", FaultKind::NoEcho},
    {"short-echo", FaultKind::ShortEcho},
    {"extra-zeros", FaultKind::ExtraZeros},
    {"wrong-first", FaultKind::WrongFirstByte},
    {"corrupt-echo", FaultKind::CorruptEcho},
    {"no-status", FaultKind::NoStatus},
    {"status", FaultKind::Status},
    {"bad-crc", FaultKind::BadCrc},
    {"missing", FaultKind::MissingBytes},
    {"extra-lead", FaultKind::ExtraLead},
    {"extra-trail", FaultKind::ExtraTrail},
    {"late-echo", FaultKind::LateEcho},
    {"late-data", FaultKind::LateData},
    {"bad-image-crc", FaultKind::BadImageCrc},
    {"short-image", FaultKind::ShortImage},
    {"image-pause", FaultKind::ImagePause},
    {"image-trail", FaultKind::ImageTrail},
}};

// Base 0 reads 0x500 as 1280 and 010 as octal 8. On failure, as with empty or overflowing text,
// out keeps its old value.
bool parseNumber(const QString& text, qint64* out) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 0);
    if (ok) {
        *out = v;
    }
    return ok;
}
}  // namespace

QString faultKindNames() {
    QStringList names;
    for (const auto& entry : kNames) {
        names << QString::fromLatin1(entry.first);
    }
    return names.join(QStringLiteral(", "));
}

std::optional<Fault> parseFault(const QString& text, QString* error) {
    const auto fail = [&](const QString& why) -> std::optional<Fault> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    QString rest = text.trimmed();
    Fault fault;
    qint64 number = 0;
    const qsizetype at = rest.indexOf(QLatin1Char('@'));
    // From "bad-crc*-1@4:0x500" this takes address 1280 and command 4 and leaves "bad-crc*-1". An
    // address needs a command before it: "@:0x500" fails on the empty code.
    if (at >= 0) {
        QString target = rest.mid(at + 1);
        const qsizetype colon = target.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            if (!parseNumber(target.mid(colon + 1), &number) || number < 0 ||
                number > 0xFFFFFFFFLL) {
                return fail(QStringLiteral("bad address in \"%1\"").arg(text));
            }
            fault.address = number;
            target.truncate(colon);
        }
        if (!parseNumber(target, &number) || number < 0 || number > 255) {
            return fail(QStringLiteral("bad command code in \"%1\"").arg(text));
        }
        fault.command = static_cast<int>(number);
        rest.truncate(at);
    }
    const qsizetype star = rest.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        // -1 stands for every answer; 0 would spoil none and is refused.
        if (!parseNumber(rest.mid(star + 1), &number) || number < -1 || number == 0) {
            return fail(QStringLiteral("bad count in \"%1\"").arg(text));
        }
        fault.times = static_cast<int>(number);
        rest.truncate(star);
    }
    const qsizetype eq = rest.indexOf(QLatin1Char('='));
    if (eq >= 0) {
        if (!parseNumber(rest.mid(eq + 1), &number) || number < 0) {
            return fail(QStringLiteral("bad value in \"%1\"").arg(text));
        }
        fault.value = number;
        rest.truncate(eq);
    }
    for (const auto& entry : kNames) {
        // The match is exact, so capitals or a space before a mark make the kind unknown.
        if (rest == QLatin1String(entry.first)) {
            fault.kind = entry.second;
            return fault;
        }
    }
    return fail(QStringLiteral("unknown fault \"%1\"; known: %2").arg(rest, faultKindNames()));
}

}  // namespace lanewise::podsim
