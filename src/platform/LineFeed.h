#pragma once
// Cuts text fed in blocks into lines: a byte-order mark before the first line and a CR
// before each LF are dropped, and a last line end gives no extra empty line. A line longer
// than the longest line given is passed on as too long, without its bytes, which are never
// held. The callback takes (QByteArrayView line, bool tooLong); while it runs, the feed tells
// whether a CR was dropped from that line, and whether it is the last and had no line end.
// A feed that takes up text after its first line (midText) drops no byte-order mark.

#include <QByteArray>
#include <QByteArrayView>

namespace lanewise {

// A line without the byte-order mark a text's first line may begin with and the CR that may
// end it, and which of the two it had.
struct BareLine {
    QByteArrayView text;
    bool hadMark = false;
    bool hadCarriageReturn = false;
};
inline BareLine bareLine(QByteArrayView line, bool firstLine) {
    BareLine bare;
    if (firstLine && line.startsWith("\xEF\xBB\xBF")) {
        line = line.sliced(3);
        bare.hadMark = true;
    }
    if (line.endsWith('\r')) {
        line.chop(1);
        bare.hadCarriageReturn = true;
    }
    bare.text = line;
    return bare;
}

class LineFeed {
public:
    explicit LineFeed(qsizetype longestLine, bool midText = false)
        : longest_(longestLine), held_(heldFor(longestLine)), first_(!midText) {}

    // A line of more bytes than this, its end not counted, is too long whatever it holds.
    static constexpr qsizetype heldFor(qsizetype longestLine) { return longestLine + 4; }

    template <typename OnLine>
    void feed(QByteArrayView block, OnLine&& onLine) {
        qsizetype start = 0;
        while (start < block.size()) {
            const qsizetype end = block.indexOf('\n', start);
            const QByteArrayView piece =
                block.sliced(start, (end < 0 ? block.size() : end) - start);
            if (!tooLong_ && pending_.size() + piece.size() > held_) {
                tooLong_ = true;
                pending_ = QByteArray();
            }
            if (end < 0) {
                if (!tooLong_) {
                    pending_.append(piece);
                }
                return;
            }
            if (tooLong_) {
                deliverTooLong(onLine);
            } else if (pending_.isEmpty()) {
                deliver(piece, onLine);
            } else {
                pending_.append(piece);
                deliver(pending_, onLine);
                pending_.clear();
            }
            start = end + 1;
        }
    }

    bool lineHadCarriageReturn() const { return hadCr_; }
    bool lineHadNoEnd() const { return unended_; }

    template <typename OnLine>
    void finish(OnLine&& onLine) {
        unended_ = true;
        if (tooLong_) {
            deliverTooLong(onLine);
        } else if (!pending_.isEmpty()) {
            deliver(pending_, onLine);
            pending_.clear();
        }
    }

private:
    template <typename OnLine>
    void deliver(QByteArrayView whole, OnLine& onLine) {
        const BareLine bare = bareLine(whole, first_);
        first_ = false;
        hadCr_ = bare.hadCarriageReturn;
        const QByteArrayView line = bare.text;
        if (line.size() > longest_) {
            onLine(QByteArrayView(), true);
            return;
        }
        onLine(line, false);
    }

    template <typename OnLine>
    void deliverTooLong(OnLine& onLine) {
        first_ = false;
        hadCr_ = false;
        tooLong_ = false;
        onLine(QByteArrayView(), true);
    }

    // Room for the byte-order mark and the CR that are not part of the line.
    qsizetype longest_;
    qsizetype held_;
    QByteArray pending_;
    bool first_;
    bool tooLong_ = false;
    bool hadCr_ = false;
    bool unended_ = false;
};

}  // namespace lanewise
