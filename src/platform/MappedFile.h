#pragma once
// A regular file's bytes mapped into memory for reading, whole, so that readers take them
// where the system keeps them instead of copying them first. Should the file be cut shorter
// while it is mapped (another program truncating it in place), its bytes past the new end
// read as zeros instead of stopping the program, and the mapping says it was cut short:
// what was read from it is then not the file.

#include <QByteArrayView>
#include <QFile>

namespace lanewise {

class MappedFile {
public:
    // Maps the first size bytes of an open file; not valid when they cannot be mapped
    // (none, a file system that maps nothing, too many mappings at once).
    MappedFile(const QFile& file, qint64 size);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool valid() const { return at_ != nullptr; }
    QByteArrayView bytes() const { return {at_, size_}; }

    // Whether bytes of the file went away while it was mapped.
    bool cutShort() const;

    // Bytes of the mapping read and not wanted again soon: the memory pages wholly within
    // them are let go (they are read in again from the file if asked for). Bytes that are
    // not the mapping's are left alone.
    void release(QByteArrayView part) const;

private:
    const char* at_ = nullptr;
    qsizetype size_ = 0;
    int slot_ = -1;
};

}  // namespace lanewise
