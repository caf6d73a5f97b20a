/*
 * Paints a sample month heading and weekday row directly from an array that holds one colour per
 * role. SetColor stores a colour and asks for a repaint, and paintEvent reads the array afresh, so
 * several changes in a row can end in a single paint. sizeHint and paintEvent share the same font,
 * text and spacing helpers, and a change to the layout in one has to be matched in the other. The
 * distances derive from the widget's font, so the preview grows with it.
 */
#include "SchemePreview.h"

#include "PackedColor.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace quarnel {

namespace {

// The month the preview shows, with the pages' own first weekday, Monday.
constexpr int kShownMonth = 12;
// The neighbouring months are worked out on the assumption that this month is December: the
// previous one is in the same year, the next is month 1 of the year after. Another month here
// needs both sizeHint and paintEvent changed.
constexpr int kShownYear = 1999;
constexpr int kDaysInWeek = 7;

// Capitalised as the pages' headings are, whatever the language's own habit.
QString MonthText(const QLocale& locale, int month, int year) {
    QString name = locale.standaloneMonthName(month, QLocale::LongFormat);
    // A locale may have no name for the month, and an empty string has no first character to
    // replace.
    if (!name.isEmpty()) {
        name[0] = name[0].toUpper();
    }
    return name + QLatin1Char(' ') + QString::number(year);
}

// Monday first, as the pages start their weeks by default.
QString WeekdayName(const QLocale& locale, int column) {
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so column 0 asks for day 1.
    return locale.standaloneDayName(column + 1, QLocale::ShortFormat);
}

}  // namespace

CSchemePreview::CSchemePreview(QWidget* parent) : QWidget(parent) {
    // Until SetColor is called, everything is white except the links, whose colour is fixed.
    m_colors.fill(0x00FFFFFF);
    setFocusPolicy(Qt::NoFocus);
    // The height stays at sizeHint's value, while a layout may stretch the width.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CSchemePreview::SetColor(ColorRole role, COLORREF color) {
    // The role serves as the index without a check, so it must be below kColorRoleCount.
    m_colors[static_cast<std::size_t>(role)] = color;
    update();
}

int CSchemePreview::Margin() const {
    return fontMetrics().height() / 2;
}

QFont CSchemePreview::HeadingFont() const {
    QFont heading = font();
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    return heading;
}

QFont CSchemePreview::LinkFont() const {
    QFont link = font();
    link.setPointSizeF(link.pointSizeF() * 0.85);
    link.setUnderline(true);
    return link;
}

QFont CSchemePreview::WeekdayFont() const {
    QFont weekday = font();
    weekday.setBold(true);
    return weekday;
}

int CSchemePreview::HeadingHeight() const {
    return QFontMetrics(HeadingFont()).height() + Margin();
}

int CSchemePreview::WeekdayHeight() const {
    return QFontMetrics(WeekdayFont()).height() + Margin();
}

QSize CSchemePreview::sizeHint() const {
    const QLocale shown = locale();
    const QFontMetrics weekday(WeekdayFont());
    int column = 0;
    for (int i = 0; i < kDaysInWeek; ++i) {
        column = std::max(column, weekday.horizontalAdvance(WeekdayName(shown, i)));
    }
    const QFontMetrics link(LinkFont());
    // Of the four margins, two are the insets at the heading's ends and two are left over for the
    // space between its three texts.
    const int heading =
        QFontMetrics(HeadingFont()).horizontalAdvance(MonthText(shown, kShownMonth, kShownYear)) +
        link.horizontalAdvance(MonthText(shown, kShownMonth - 1, kShownYear)) +
        link.horizontalAdvance(MonthText(shown, 1, kShownYear + 1)) + 4 * Margin();
    const int width = std::max(kDaysInWeek * (column + Margin()), heading) + 2 * Margin();
    // The three margins lie above the heading, between heading and row, and below the row.
    return {width, HeadingHeight() + WeekdayHeight() + 3 * Margin()};
}

void CSchemePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QLocale shown = locale();
    const int margin = Margin();
    painter.fillRect(rect(), ToQColor(Color(ColorRole::PageBackground)));

    const QRect heading(margin, margin, width() - 2 * margin, HeadingHeight());
    painter.fillRect(heading, ToQColor(Color(ColorRole::MonthBackground)));
    const QRect headingText = heading.adjusted(margin, 0, -margin, 0);
    painter.setFont(LinkFont());
    painter.setPen(ToQColor(kLinkColor));
    painter.drawText(headingText, Qt::AlignLeft | Qt::AlignVCenter,
                     MonthText(shown, kShownMonth - 1, kShownYear));
    painter.drawText(headingText, Qt::AlignRight | Qt::AlignVCenter,
                     MonthText(shown, 1, kShownYear + 1));
    painter.setFont(HeadingFont());
    painter.setPen(ToQColor(Color(ColorRole::MonthForeground)));
    painter.drawText(headingText, Qt::AlignCenter, MonthText(shown, kShownMonth, kShownYear));

    // QRect::bottom() is the last pixel row inside the heading, hence the 1 before the margin.
    const QRect row(margin, heading.bottom() + 1 + margin, heading.width(), WeekdayHeight());
    painter.fillRect(row, ToQColor(Color(ColorRole::DayBackground)));
    painter.setFont(WeekdayFont());
    painter.setPen(ToQColor(Color(ColorRole::DayForeground)));
    for (int i = 0; i < kDaysInWeek; ++i) {
        // Multiplying before dividing spreads the rounding over the columns: a row 100 wide has
        // edges at 0, 14, 28, 42, 57, 71, 85 and 100, leaving no gap at the right.
        const int left = row.left() + row.width() * i / kDaysInWeek;
        const int right = row.left() + row.width() * (i + 1) / kDaysInWeek;
        painter.drawText(QRect(left, row.top(), right - left, row.height()), Qt::AlignCenter,
                         WeekdayName(shown, i));
    }
}

}  // namespace quarnel
