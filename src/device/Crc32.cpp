/*
 * Computes one checksum in two ways, bit by bit or a byte at a time through a 256-entry table, so
 * that either can check what the other produced.
 */
#include "device/Crc32.h"

namespace lanewise::crc32 {

void fillTable(Table& table) {
    for (quint32 i = 0; i < 256; ++i) {
        quint32 v = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            v = (v & 0x80000000u) != 0 ? (v << 1) ^ kPolynomial : v << 1;
        }
        table[i] = v;
    }
}

const Table& sharedTable() {
    static const Table table = [] {
        Table t{};
        fillTable(t);
        return t;
    }();
    return table;
}

quint32 bitwise(const quint8* data, std::size_t size) {
    quint32 r = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        quint32 c = static_cast<quint32>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            const bool top = ((c ^ r) & 0x80000000u) != 0;
            r <<= 1;
            if (top) {
                r ^= kPolynomial;
            }
            c <<= 1;
        }
    }
    // With no data the preset is complemented straight away and the result is 0.
    return r ^ 0xFFFFFFFFu;
}

quint32 withTable(const Table& table, const quint8* data, std::size_t size) {
    quint32 r = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        // The register's top byte mixed with the data byte picks the entry, which stands for the
        // eight shifts bitwise makes.
        r = table[((r >> 24) ^ data[i]) & 0xFFu] ^ (r << 8);
    }
    return r ^ 0xFFFFFFFFu;
}

}  // namespace lanewise::crc32
