/*
 * Runs poppler's command-line tools as child processes and parses what they print. A tool that
 * fails comes back from run as an empty array, which the callers turn into their own empty
 * answers. The page picture takes another way: the tool writes a file to a temporary folder, and
 * that file is loaded.
 */
#include "support/PdfReadBack.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace lanewise::testing {

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The wait also fails when the program could not be started, so a missing tool gives the same
    // empty result as a bad exit code.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

}  // namespace

int pdfPageCount(const QString& pdf) {
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    // Multiline lets ^ match at the start of each line, since the page count stands in the middle
    // of the output.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString pdfText(const QString& pdf, int page) {
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    // A dash as the output file sends the text to standard output, where run collects it.
    arguments << pdf << QStringLiteral("-");
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments));
}

std::vector<PdfWord> pdfWords(const QString& pdf, int page) {
    const QString html = QString::fromUtf8(
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")}));
    // Groups 1 to 4 are the box's left, top, right and bottom, group 5 the word.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

int pdfImageCount(const QString& pdf) {
    const QByteArray list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // Headings are printed even without images, so no output at all means failure. Five lines of
    // output make three images.
    if (list.isEmpty()) {
        return -1;
    }
    // Two lines of headings, then one line an image.
    return int(list.count('\n')) - 2;
}

QImage pdfPage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number to the stem, so the name loaded below is known
    // beforehand.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

}  // namespace lanewise::testing
