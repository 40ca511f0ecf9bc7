// The user settings files, the current one and the older one, as any bytes in the data
// folder: read at start as the main window reads them, older files taken over.
#include "FuzzSupport.h"

#include "app/userfile/UserFile.h"
#include "app/userfile/UserFileFields.h"
#include "platform/FileGuard.h"
#include "platform/Files.h"

#include <QFile>

using namespace lanewise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useOwnFolders();
    if (size == 0 || !ensureDataFolder()) {
        return 0;
    }
    const bool older = (data[0] & 1) != 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const QString current = dataFile(*userFileName(QString()));
    const QString olderFile = dataFile(QString::fromLatin1(kOlderUserFileName));
    QFile::remove(current);
    QFile::remove(olderFile);
    QFile file(older ? olderFile : current);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return 0;
    }
    file.close();
    forgetReportedUserFiles();
    UserFileFields fields;
    FileGuard guard;
    ImportUserData1(fields, QString(), guard);
    return 0;
}
