#pragma once
// A small month calendar whose selected date the owner reads, and which tells the owner when
// the user picks another date. It starts on today's date. Two rows step the shown month and
// year, a row names the week days (Monday first), and six rows of seven cells hold the days.
// The month and week-day names are the owner's, so the calendar speaks the program's
// language; the font shrinks until every text fits the control's size.

#include <QDate>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace lanewise {

class CalendarControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = 42;

    explicit CalendarControl(QWidget* parent = nullptr);

    QDate SelectedDate() const { return selected_; }
    // Selects the date and shows its month; an invalid date or one outside the calendar's
    // years (1 to 9999) is ignored.
    void setSelectedDate(const QDate& date);

    // The twelve month names (January first) and the seven week-day names (Monday first).
    // A list of another length leaves the names as they were.
    void setNames(const QStringList& months, const QStringList& weekdays);

    int shownYear() const { return year_; }
    int shownMonth() const { return month_; }
    // Shows another month, held to January of year 1 and December of year 9999; the
    // selection stays.
    void showMonth(int year, int month);

    // What is drawn where, for the painter, the pointer and the tests.
    enum class Step { PreviousMonth, NextMonth, PreviousYear, NextYear };
    QRect stepRect(Step step) const;
    QRect monthTitleRect() const;
    QRect yearTitleRect() const;
    QString monthTitle() const;
    QString yearTitle() const;
    QRect weekdayRect(int column) const;
    // A week-day name as drawn: whole when every name fits its column, else its first
    // letters, as many as every name's beginning fits its column with.
    QString weekdayLabel(int column) const;
    QRect cellRect(int cell) const;
    QDate cellDate(int cell) const;
    // The cell under a point; -1 outside the day rows.
    int cellAt(const QPoint& point) const;
    // The font every text is drawn in: the control's own, made smaller where needed.
    QFont textFont() const { return textFont_; }

    QSize sizeHint() const override { return {134, 140}; }

    // Raised after the selected date changed, by the user or by setSelectedDate.
    std::function<void()> SelectedChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitFont();
    void select(const QDate& date);
    int navHeight() const;
    int weekdayTop() const;
    int daysTop() const;

    QDate selected_;
    int year_ = 2000;
    int month_ = 1;
    QStringList months_;
    QStringList weekdays_;
    QFont textFont_;
    int lineHeight_ = 14;
};

}  // namespace lanewise
