#pragma once
// The link's CRC-32: polynomial 0x04C11DB7, bits most significant first, register preset to
// 0xFFFFFFFF, result complemented, no reflection. "123456789" gives 0xFC891918.

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <cstddef>

namespace lanewise::crc32 {

inline constexpr quint32 kPolynomial = 0x04C11DB7;

using Table = std::array<quint32, 256>;

// Entry i is i shifted to the top byte and run through eight steps of the polynomial.
void fillTable(Table& table);
// A table filled once, for code that has no table of its own.
const Table& sharedTable();

quint32 bitwise(const quint8* data, std::size_t size);
quint32 withTable(const Table& table, const quint8* data, std::size_t size);

inline quint32 of(const QByteArray& bytes) {
    return withTable(sharedTable(), reinterpret_cast<const quint8*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size()));
}

}  // namespace lanewise::crc32
