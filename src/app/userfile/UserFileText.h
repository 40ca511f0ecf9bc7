#pragma once
// How both settings readers cut a file: pieces at each line end, fields at each ",", and a
// property taken only from a field that is there.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace lanewise::userfile_detail {

// Pieces of a file's UTF-8 text at each line end; the piece behind a final line end counts,
// so eight written lines give nine pieces. A byte-order mark and a CR before a line end
// are dropped.
QStringList filePieces(const QByteArray& bytes);
// Fields of piece n (1-based); a missing or empty piece has none.
QStringList pieceFields(const QStringList& pieces, int n);
// Field n (1-based) into a property, only when the line has that field.
void takeText(const QStringList& fields, int n, QString& target);
void takeNumber(const QStringList& fields, int n, double& target);
void takeInt(const QStringList& fields, int n, std::int32_t& target);
// The current user from field 1; a number outside the watch's users 1 to 3 gives user 1.
void takeUserNumber(const QStringList& fields, std::int32_t& target);

// Whether a field is a plain decimal number (blanks around it allowed), as the writers
// write numbers.
bool isNumberField(const QString& field);
// The pieces that hold lines: those before the empty pieces at the end.
qsizetype linesIn(const QStringList& pieces);

// Whether the file has the older layout the take-over reads: five lines (current user and
// units; three names and weights; the stroke type, alone or with the age and five zone
// limits) and an optional port line, with numbers wherever numbers are read.
bool hasOlderLayout(const QStringList& pieces);
// Whether the file has the layout the writers write, with what the reader accepts beside
// it: user details lines of one or nine fields, "BootLoader" on line 8, a port on line 9.
bool hasCurrentLayout(const QStringList& pieces);

}  // namespace lanewise::userfile_detail
