#pragma once
// Duration texts of the store: "h:m:s" for totals and sets, "m:s" for rests.

#include <QString>
#include <cstdint>
#include <string>
#include <utility>

namespace lanewise::durations {

// The separator a duration text uses: the last of "/", "-", ".", ":" in that order that
// occurs in it (":" wins over all others); ":" when none occurs.
QString separatorOf(const QString& text);

// Seconds of an "h:m:s" text. Missing parts count as 0; each part is the number it begins
// with, fractions included. trim removes blanks around the text before splitting.
std::int32_t hmsSeconds(const QString& text, bool trim);
// Seconds of an "m:s" text, read the same way.
std::int32_t msSeconds(const QString& text, bool trim);

// Writes seconds as hh:mm:ss with at least two digits each (100 hours keep three).
QString hmsText(std::int32_t seconds);

// The seconds of the store's duration fields: a set's duration and its rest are read with the
// blanks around them dropped, and 0 when empty; a log's total is read untrimmed.
std::int32_t setDurationSeconds(const QString& text);
std::int32_t totalDurationSeconds(const QString& text);
std::int32_t restSeconds(const QString& text);

// A duration field of the store: its text, as stored and written, and its seconds, read
// once each time the text is set. Charts, tables and the master log ask for the seconds of
// every set again and again; reading the text each time was a good part of their work. The
// text can only be replaced whole, so the seconds always belong to it.
template <std::int32_t (*Read)(const QString&)>
class Text {
public:
    Text() = default;
    Text(const QString& text) : text_(text), seconds_(Read(text_)) {}
    Text(QString&& text) : text_(std::move(text)), seconds_(Read(text_)) {}
    Text(const char* text) : Text(QString::fromUtf8(text)) {}

    Text& operator=(const QString& text) { return *this = Text(text); }
    Text& operator=(QString&& text) { return *this = Text(std::move(text)); }
    Text& operator=(const char* text) { return *this = Text(text); }

    const QString& text() const { return text_; }
    operator const QString&() const { return text_; }
    std::int32_t seconds() const { return seconds_; }
    bool isEmpty() const { return text_.isEmpty(); }
    qsizetype size() const { return text_.size(); }
    void clear() { *this = Text(); }
    QString trimmed() const { return text_.trimmed(); }
    QByteArray toUtf8() const { return text_.toUtf8(); }
    std::string toStdString() const { return text_.toStdString(); }

    friend bool operator==(const Text& a, const Text& b) { return a.text_ == b.text_; }
    friend bool operator==(const Text& a, const QString& b) { return a.text_ == b; }
    friend bool operator==(const Text& a, const char* b) { return a.text_ == QString::fromUtf8(b); }

private:
    QString text_;
    std::int32_t seconds_ = 0;
};

using SetDuration = Text<setDurationSeconds>;
using TotalDuration = Text<totalDurationSeconds>;
using RestTime = Text<restSeconds>;

}  // namespace lanewise::durations
