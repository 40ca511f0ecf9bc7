#pragma once
// The report as the diagnostics' runs write it: the Diagnostics report, which also tells when
// its window has begun to close, so that a run ends at its next step; and the number forms of
// its lines, the same in every line.

#include "device/DiagnosticsReport.h"

#include <QString>

namespace lanewise::diagnostics {

class RunReport : public DiagnosticsReport {
public:
    // True once the report's window has begun to close.
    virtual bool closing() const { return false; }
    // Every earlier line goes: the report becomes this one line.
    void replaceBy(const QString& line) { setText(line + QStringLiteral("\r\n")); }
};

// A run's report held as plain text.
class TextRunReport : public RunReport {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override { text_ = text; }

private:
    QString text_;
};

// A single-precision value in the shortest digits that read back to it ("24.987165", "-300").
QString singleText(float value);
// Hexadecimal, upper case, without leading zeros ("0", "1F").
QString hexText(quint32 value);
// A 32-bit word as the unsigned decimal number of its bits.
inline QString unsignedText(quint32 value) {
    return QString::number(value);
}
inline QString signedText(qint32 value) {
    return QString::number(value);
}
// Seconds with three decimals ("12.345").
QString secondsText(qint64 micros);

}  // namespace lanewise::diagnostics
