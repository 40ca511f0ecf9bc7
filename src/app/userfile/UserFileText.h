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

}  // namespace lanewise::userfile_detail
