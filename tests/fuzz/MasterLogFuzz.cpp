// The master log reader over any bytes: whatever the plan (one thread or several, pieces of
// any size, the bytes whole, a block at a time, or from a file on disk) it reads the same
// store and the same counts and debug lines as one reading on one thread; a file it says is
// in the writer's form is what the writer makes of its store; and what it read, written and
// read again, is the same store and the same bytes.
//
// The input's first five bytes are the plan, the rest is the file:
//   0  threads (2, 3, 4, 8) in bits 0-1, the piece size (1, 97, 4 KiB, 256 KiB) in bits 2-3,
//      a block at a time in bit 4, from a file on disk in bit 5
//   1  the unit in bit 0 (metric when set), the writer's-form check asked in bit 1, the
//      debug log on in bit 2
//   2  a stretch: bits 0-4 give 2^(n-1) copies (none for 0), bits 5-7 one to eight bytes
//   3  and 4: where the copied bytes stand in the file (little-endian, modulo its size),
//      copied in place, so that a few bytes of input make a line as long as a row may be or
//      longer
#include "FuzzSupport.h"

#include "platform/Files.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringList>
#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <utility>

namespace {

using namespace lanewise;

constexpr std::size_t kPlanBytes = 5;
// Past the longest row, so that a stretched line can be one too long to be a row.
constexpr qsizetype kMostStretched = masterlog::kLongestLine + 256 * 1024;

// The debug lines of the reads, when the log is on.
std::mutex linesLock;
QStringList debugLines;

void keepLine(QtMsgType, const QMessageLogContext&, const QString& text) {
    const std::lock_guard lock(linesLock);
    debugLines.append(text);
}

QStringList takeLines() {
    const std::lock_guard lock(linesLock);
    return std::exchange(debugLines, {});
}

QByteArray fileOf(const uint8_t* data, size_t size) {
    QByteArray file(reinterpret_cast<const char*>(data + kPlanBytes),
                    static_cast<qsizetype>(size - kPlanBytes));
    const int copies = data[2] & 31;
    if (copies == 0 || file.isEmpty()) {
        return file;
    }
    const qsizetype at = (data[3] | (data[4] << 8)) % file.size();
    const qsizetype length = std::min<qsizetype>((data[2] >> 5) + 1, file.size() - at);
    const qsizetype most = (kMostStretched - file.size()) / length;
    const qsizetype times = std::min<qsizetype>(qsizetype(1) << (copies - 1), most);
    const QByteArray piece = file.mid(at, length);
    QByteArray stretched;
    stretched.reserve(file.size() + times * length);
    stretched.append(file.constData(), at);
    for (qsizetype i = 0; i < times; ++i) {
        stretched.append(piece);
    }
    stretched.append(file.constData() + at, file.size() - at);
    return stretched;
}

// Two draws for the heart-rate repair that do not depend on the order they are called in,
// so that a read on several threads repairs as one on one thread does.
int lowest(int lo, int) {
    return lo;
}
int highest(int, int hi) {
    return hi;
}

bool sameReading(const masterlog::LoadResult& a, const masterlog::LoadResult& b) {
    return a.status == b.status && a.layout == b.layout && a.rowsRead == b.rowsRead &&
           a.skippedRows == b.skippedRows && a.droppedTails == b.droppedTails &&
           a.differingRows == b.differingRows && a.writersFormIn == b.writersFormIn &&
           a.store == b.store;
}

QByteArray shown(const QByteArray& file) {
    return file.left(2000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useOwnFolders();
    static const bool handled = [] {
        qInstallMessageHandler(keepLine);
        return true;
    }();
    (void)handled;
    if (size < kPlanBytes) {
        return 0;
    }
    const QByteArray file = fileOf(data, size);
    const bool metric = (data[1] & 1) != 0;
    const std::optional<bool> form =
        (data[1] & 2) != 0 ? std::optional<bool>(metric) : std::nullopt;
    static bool noting = false;
    if (noting != ((data[1] & 4) != 0)) {
        noting = !noting;
        QLoggingCategory::setFilterRules(noting ? QStringLiteral("lanewise.debug=true")
                                                : QStringLiteral("lanewise.debug=false"));
    }

    masterlog::ReadPlan one;
    one.threads = 1;
    one.pieceBytes = kMostStretched;
    one.writersFormIn = form;
    takeLines();
    const masterlog::LoadResult reference = masterlog::parse(file, lowest, one);
    const QStringList referenceLines = takeLines();

    masterlog::ReadPlan plan;
    plan.threads = std::array{2, 3, 4, 8}[data[0] & 3];
    plan.pieceBytes = std::array<qsizetype, 4>{1, 97, 4096, 256 * 1024}[(data[0] >> 2) & 3];
    plan.streamed = (data[0] & 16) != 0;
    plan.writersFormIn = form;
    masterlog::LoadResult spread;
    if ((data[0] & 32) != 0) {
        if (!ensureDataFolder()) {
            return 0;
        }
        const QString path = dataFile(QStringLiteral("MasterLog.csv"));
        QFile::remove(path);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
            return 0;
        }
        out.close();
        spread = masterlog::loadFile(path, lowest, plan);
    } else {
        spread = masterlog::parse(file, lowest, plan);
    }
    if (!sameReading(spread, reference)) {
        fuzz::fail("a read on several threads differs from one on one thread", shown(file));
    }
    if (takeLines() != referenceLines) {
        fuzz::fail("the debug log names other lines on several threads", shown(file));
    }

    if (reference.writersFormIn &&
        masterlog::render(reference.store, *reference.writersFormIn) != file) {
        fuzz::fail("a file said to be in the writer's form is not what the writer makes",
                   shown(file));
    }
    if (reference.status != masterlog::LoadStatus::Loaded &&
        reference.status != masterlog::LoadStatus::RowsSkipped) {
        return 0;
    }
    // What was read goes into the file at the next save and is read at the next start, then
    // with other draws: samples the first read repaired do not move again.
    const QByteArray written = masterlog::render(reference.store, metric);
    masterlog::ReadPlan again = plan;
    again.streamed = false;
    again.writersFormIn = metric;
    const masterlog::LoadResult next = masterlog::parse(written, highest, again);
    if (next.status != masterlog::LoadStatus::Loaded || !(next.store == reference.store)) {
        fuzz::fail("the store written and read again is not the store read",
                   shown(file) + "\n----\n" + shown(written));
    }
    if (next.writersFormIn != metric) {
        fuzz::fail("the writer's own file is not said to be in its form", shown(written));
    }
    if (masterlog::render(next.store, metric) != written) {
        fuzz::fail("the store read again writes other bytes", shown(written));
    }
    takeLines();
    return 0;
}
