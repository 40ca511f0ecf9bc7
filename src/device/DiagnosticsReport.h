#pragma once
// The Diagnostics window's report as the operations that write it see it: one text whose lines
// end in CR LF. A writer reads the whole text and writes it back, so text the user typed into
// the window stays until an operation empties the report. The window answers text() and
// setText() with its text area; core steps and tests use TextReport.

#include <QString>

namespace lanewise {

class DiagnosticsReport {
public:
    virtual ~DiagnosticsReport() = default;

    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;

    void empty() { setText(QString()); }
    // The line, then CR LF.
    void reportLine(const QString& line) { setText(text() + line + QStringLiteral("\r\n")); }
    // The text with no line end: it runs on into whatever comes next.
    void addText(const QString& more) { setText(text() + more); }
};

// A report that only holds its text.
class TextReport final : public DiagnosticsReport {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override { text_ = text; }

private:
    QString text_;
};

}  // namespace lanewise
