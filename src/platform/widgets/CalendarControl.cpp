/*
 * Draws a month calendar and answers clicks and keys on it. Day clicks, keys and setSelectedDate()
 * all go through select(), which shows the date's month, stores the date and raises
 * SelectedChanged; the step arrows call showMonth() directly and leave the selection alone.
 * Painting and hit testing take their rectangles from the same functions, so a click lands on what
 * is drawn there. The rows rest on lineHeight_, which fitFont() must work out again whenever the
 * size, the font or the names change.
 */
#include "platform/widgets/CalendarControl.h"

#include "platform/Clock.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace lanewise {

namespace {

constexpr int kArrowWidth = 16;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kSmallestPixels = 6;
const QColor kNavigationGround(240, 240, 240);
const QColor kArrow(80, 80, 80);
const QColor kWeekdayText(90, 90, 90);
const QColor kOtherMonthText(169, 169, 169);
const QColor kSelectedGround(0x33, 0x66, 0xFF);
const QColor kTodayFrame(0x33, 0xCC, 0x66);

bool inRange(const QDate& date) {
    return date.isValid() && date.year() >= kFirstYear && date.year() <= kLastYear;
}

}  // namespace

CalendarControl::CalendarControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not clear the background first, which holds only as long as paintEvent() fills
    // the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QLocale english = QLocale::c();
    for (int m = 1; m <= 12; ++m) {
        months_ << english.standaloneMonthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        weekdays_ << english.standaloneDayName(d, QLocale::ShortFormat);
    }
    selected_ = today();
    year_ = selected_.year();
    month_ = selected_.month();
    // The size comes before the font, since fitFont() measures against width() and height().
    resize(sizeHint());
    fitFont();
}

void CalendarControl::setSelectedDate(const QDate& date) {
    select(date);
}

void CalendarControl::setNames(const QStringList& months, const QStringList& weekdays) {
    if (months.size() == 12) {
        months_ = months;
    }
    if (weekdays.size() == 7) {
        weekdays_ = weekdays;
    }
    fitFont();
    update();
}

void CalendarControl::showMonth(int year, int month) {
    const int first = kFirstYear * 12;
    const int last = kLastYear * 12 + 11;
    // Counting in months lets callers pass month 0 or 13. Year 2024, month 0 gives 24287, which
    // splits into year 2023 and remainder 11, so December 2023. The clamp also keeps the index
    // positive, as the division and remainder need.
    const int index = std::clamp(year * 12 + (month - 1), first, last);
    year_ = index / 12;
    month_ = index % 12 + 1;
    update();
}

void CalendarControl::select(const QDate& date) {
    if (!inRange(date)) {
        return;
    }
    // Done before the comparison, so that choosing the selected date again brings its month back
    // after stepping away, without raising SelectedChanged.
    showMonth(date.year(), date.month());
    if (date == selected_) {
        return;
    }
    selected_ = date;
    update();
    // Raised last, so the owner already reads the new date and month.
    if (SelectedChanged) {
        SelectedChanged();
    }
}

// fitFont() counts the 2 extra pixels as well: two step rows, the week-day row and six day rows
// take 2(h + 2) + 7h = 9h + 4. Change both together.
int CalendarControl::navHeight() const {
    return lineHeight_ + 2;
}

int CalendarControl::weekdayTop() const {
    return 2 * navHeight();
}

int CalendarControl::daysTop() const {
    return weekdayTop() + lineHeight_;
}

QRect CalendarControl::stepRect(Step step) const {
    const int top = (step == Step::PreviousMonth || step == Step::NextMonth) ? 0 : navHeight();
    const bool previous = step == Step::PreviousMonth || step == Step::PreviousYear;
    return {previous ? 0 : width() - kArrowWidth, top, kArrowWidth, navHeight()};
}

QRect CalendarControl::monthTitleRect() const {
    return {kArrowWidth, 0, width() - 2 * kArrowWidth, navHeight()};
}

QRect CalendarControl::yearTitleRect() const {
    return {kArrowWidth, navHeight(), width() - 2 * kArrowWidth, navHeight()};
}

QString CalendarControl::monthTitle() const {
    return months_.value(month_ - 1);
}

QString CalendarControl::yearTitle() const {
    return QString::number(year_);
}

QRect CalendarControl::weekdayRect(int column) const {
    // Multiplying before dividing spreads the leftover pixels, so the columns meet without gaps
    // and end at the right edge: at width 134 six columns are 19 wide and the last is 20.
    const int left = column * width() / 7;
    const int right = (column + 1) * width() / 7;
    return {left, weekdayTop(), right - left, lineHeight_};
}

QString CalendarControl::weekdayLabel(int column) const {
    // Every name is cut to the same number of letters, the most at which each fits its column
    // (at least one), so that no day reads longer than the others.
    const QFontMetrics metrics(textFont_);
    qsizetype letters = 1;
    for (const QString& name : weekdays_) {
        letters = std::max(letters, name.size());
    }
    const auto allFit = [&](qsizetype n) {
        for (int c = 0; c < weekdays_.size(); ++c) {
            if (metrics.horizontalAdvance(weekdays_[c].left(n)) > weekdayRect(c).width() - 2) {
                return false;
            }
        }
        return true;
    };
    while (letters > 1 && !allFit(letters)) {
        --letters;
    }
    return weekdays_.value(column).left(letters);
}

QRect CalendarControl::cellRect(int cell) const {
    const int row = cell / 7;
    const int column = cell % 7;
    const int left = column * width() / 7;
    const int right = (column + 1) * width() / 7;
    // The six rows share the height in the same way as the columns share the width, the last one
    // ending at the bottom edge.
    const int span = height() - daysTop();
    const int top = daysTop() + row * span / 6;
    const int bottom = daysTop() + (row + 1) * span / 6;
    return {left, top, right - left, bottom - top};
}

QDate CalendarControl::cellDate(int cell) const {
    const QDate first(year_, month_, 1);
    // dayOfWeek() is 1 for Monday, so cell 0 is the Monday on or before the first. March 2024
    // begins on a Friday: cell 0 is 26 February and cell 4 is 1 March. At most 6 days lead, and 6
    // + 31 = 37 fits the 42 cells.
    return first.addDays(cell - (first.dayOfWeek() - 1));
}

int CalendarControl::cellAt(const QPoint& point) const {
    for (int cell = 0; cell < kCells; ++cell) {
        if (cellRect(cell).contains(point)) {
            return cell;
        }
    }
    return -1;
}

void CalendarControl::fitFont() {
    QFont font = this->font();
    // QFontInfo gives pixels also for a font set in points. Starting no lower than the smallest
    // size makes the loop run at least once, so a font and line height are set every time.
    const int start = std::max(kSmallestPixels, QFontInfo(font).pixelSize());
    const int titleWidth = width() - 2 * kArrowWidth - 4;
    for (int pixels = start; pixels >= kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        // Two step rows, the week-day row and six day rows of one line each.
        bool fits = 9 * metrics.height() + 4 <= height() &&
                    metrics.horizontalAdvance(QStringLiteral("9999")) <= titleWidth &&
                    metrics.horizontalAdvance(QStringLiteral("00")) + 2 <= width() / 7;
        for (const QString& name : months_) {
            fits = fits && metrics.horizontalAdvance(name) <= titleWidth;
        }
        // Week days keep at least two letters, so that none is mistaken for another.
        for (const QString& name : weekdays_) {
            fits = fits && metrics.horizontalAdvance(name.left(2)) + 2 <= width() / 7;
        }
        // The smallest size is taken even where the texts do not fit.
        if (fits || pixels == kSmallestPixels) {
            textFont_ = font;
            lineHeight_ = metrics.height();
            return;
        }
    }
}

void CalendarControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitFont();
}

void CalendarControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitFont();
        update();
    }
}

void CalendarControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(textFont_);
    p.fillRect(QRect(0, 0, width(), weekdayTop()), kNavigationGround);
    p.setPen(Qt::black);
    p.drawText(monthTitleRect(), Qt::AlignCenter, monthTitle());
    p.drawText(yearTitleRect(), Qt::AlignCenter, yearTitle());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kArrow);
    for (const Step step :
         {Step::PreviousMonth, Step::NextMonth, Step::PreviousYear, Step::NextYear}) {
        const QRect r = stepRect(step);
        const QPoint c = r.center();
        const int half = std::max(2, std::min(r.width(), r.height()) / 4);
        const bool previous = step == Step::PreviousMonth || step == Step::PreviousYear;
        const int tip = previous ? c.x() - half : c.x() + half;
        const int back = previous ? c.x() + half : c.x() - half;
        p.drawPolygon(QPolygon(
            {QPoint(tip, c.y()), QPoint(back, c.y() - half - 1), QPoint(back, c.y() + half + 1)}));
    }
    // Smoothing is for the slanted arrow edges alone; the frame around today is drawn without it.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(kWeekdayText);
    for (int column = 0; column < 7; ++column) {
        p.drawText(weekdayRect(column), Qt::AlignCenter, weekdayLabel(column));
    }
    const QDate now = today();
    for (int cell = 0; cell < kCells; ++cell) {
        const QDate date = cellDate(cell);
        // After 31 December 9999 the cells stay blank, and select() ignores a click on them.
        if (!inRange(date)) {
            continue;
        }
        const QRect r = cellRect(cell);
        // The month alone is enough, since 42 days never reach the same month of another year.
        QColor text = date.month() == month_ ? QColor(Qt::black) : kOtherMonthText;
        if (date == selected_) {
            p.fillRect(r.adjusted(1, 0, -1, 0), kSelectedGround);
            text = Qt::white;
        }
        // Drawn after the fill, so that today shows its frame even when selected. The outline
        // reaches one pixel past the rectangle's width and height, hence the smaller rectangle.
        if (date == now) {
            p.setPen(kTodayFrame);
            p.drawRect(r.adjusted(1, 0, -2, -1));
        }
        p.setPen(text);
        p.drawText(r, Qt::AlignCenter, QString::number(date.day()));
    }
}

void CalendarControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (stepRect(Step::PreviousMonth).contains(at)) {
        // May pass month 0, and the next branch month 13; showMonth() carries them into the
        // neighbouring year.
        showMonth(year_, month_ - 1);
    } else if (stepRect(Step::NextMonth).contains(at)) {
        showMonth(year_, month_ + 1);
    } else if (stepRect(Step::PreviousYear).contains(at)) {
        showMonth(year_ - 1, month_);
    } else if (stepRect(Step::NextYear).contains(at)) {
        showMonth(year_ + 1, month_);
    } else if (const int cell = cellAt(at); cell >= 0) {
        // A day of a neighbouring month can be picked too, and the calendar moves to that month.
        select(cellDate(cell));
    }
    event->accept();
}

void CalendarControl::keyPressEvent(QKeyEvent* event) {
    // Keys move from the selected date, not from the shown month, so after stepping away a key
    // returns to the selection's surroundings. A move out of the calendar's years is ignored by
    // select().
    switch (event->key()) {
        case Qt::Key_Left:
            select(selected_.addDays(-1));
            break;
        case Qt::Key_Right:
            select(selected_.addDays(1));
            break;
        case Qt::Key_Up:
            select(selected_.addDays(-7));
            break;
        case Qt::Key_Down:
            select(selected_.addDays(7));
            break;
        case Qt::Key_PageUp:
            // addMonths() shortens the day where needed: 31 March goes to the last day of
            // February, and Page Down from there does not return to the 31st.
            select(selected_.addMonths(-1));
            break;
        case Qt::Key_PageDown:
            select(selected_.addMonths(1));
            break;
        default:
            // Other keys go to the base class, which leaves them for the parent widget.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

}  // namespace lanewise
