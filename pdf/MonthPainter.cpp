#include "MonthPainter.h"

#include "calendar/DateText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace quarnel {

namespace {

// Six rows hold every month, whatever its first weekday and length.
constexpr int kWeekRows = 6;

// The parts of a month's height and width, chosen so that one month on an A4 or Letter
// sheet reads as the modern page prints (a heading of about 28 points, day numbers of about
// 15) and twelve on a sheet stay legible.
constexpr double kHeadingShare = 0.08;
constexpr double kWeekdayShare = 0.045;
constexpr double kSmallWeekdayShare = 0.07;
constexpr double kSmallWeekdayRow = 12;  // points
constexpr double kWeekColumnShare = 0.06;
constexpr double kHeadingFont = 0.45;  // of the heading's height
constexpr double kWeekdayFont = 0.42;  // of the weekday row's height
constexpr double kDayFontOfRow = 0.16;
constexpr double kDayFontOfColumn = 0.2;
// Where the notes are marks, the number takes the room they leave.
constexpr double kMarkedDayFontOfRow = 0.4;
constexpr double kMarkedDayFontOfColumn = 0.3;
constexpr double kNoteFont = 0.62;  // of the day number's size
// Below this, in points, a note's text is no longer read on paper: a mark stands for it.
constexpr double kSmallestNoteFont = 4.5;
// The second calendar's date, of the day number's size; below the smallest it is left out.
constexpr double kSecondDateFont = 0.5;
constexpr double kSmallestSecondDateFont = 3;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// drawText takes its alignment as a plain int.
int Flags(Qt::Alignment alignment) {
    return static_cast<int>(alignment.toInt());
}

QString NoteText(const CDayNote& note) {
    return note.time.empty() ? Text(note.summary) : Text(note.time + " " + note.summary);
}

}  // namespace

CMonthPainter::CMonthPainter(const CGenerationOptions& options, const CLocaleNames& names,
                             const CSheetColors& colors, const CScriptFonts& fonts,
                             const CDayNotes* notes)
    : m_showDayOfWeek(options.m_showDayOfWeek),
      m_firstDayOfWeek(options.m_firstDayOfWeek),
      m_weekNumbers(options.m_weekNumbers),
      m_rtl(names.rightToLeft),
      m_names(names),
      m_colors(colors),
      m_fonts(fonts),
      m_notes(notes != nullptr && !notes->Empty() ? notes : nullptr) {
    for (std::size_t day = 0; day < m_shortDayNames.size(); ++day) {
        m_shortDayNames[day] =
            Text(names.shortDayNames[day].empty() ? names.dayNames[day] : names.shortDayNames[day]);
        m_shorterDayNames[day] = Text(names.shorterDayNames[day]);
        m_narrowDayNames[day] = Text(names.narrowDayNames[day]);
    }
    for (std::size_t day = 0; day < m_dayNumbers.size(); ++day) {
        m_dayNumbers[day] = Number(static_cast<long long>(day + 1));
    }
}

double CMonthPainter::WeekNumberSize(const CGrid& grid) const {
    return std::min(grid.weekWidth * 0.32, grid.rowHeight * 0.12);
}

QString CMonthPainter::Number(long long value) const {
    std::string text;
    AppendLocaleNumber(text, m_names.digits, value);
    return Text(text);
}

// The week field's short name where it fits the column, else its narrow one, as a month
// page's week column shows them on wide and on narrow screens. A name that still does not
// fit is drawn smaller, down to a part of the size the numbers below it have, and only then
// cut.
void CMonthPainter::PaintWeekHeader(QPainter& painter, const QRectF& cell, double size,
                                    double room) const {
    constexpr double kSmallest = 0.6;
    const std::string& said = m_names.weekName.empty() ? std::string("#") : m_names.weekName;
    QString name = Text(m_names.weekShortName.empty() ? said : m_names.weekShortName);
    QFont font = m_fonts.Font(size, true);
    double width = QFontMetricsF(font, painter.device()).horizontalAdvance(name);
    if (width > room && !m_names.weekNarrowName.empty()) {
        name = Text(m_names.weekNarrowName);
        width = QFontMetricsF(font, painter.device()).horizontalAdvance(name);
    }
    // A text's width is not quite in proportion to its size: a few steps find one that fits.
    for (double scale = 1; width > room && scale > kSmallest;) {
        scale = std::max(kSmallest, scale * room / width * 0.98);
        font = m_fonts.Font(size * scale, true);
        width = QFontMetricsF(font, painter.device()).horizontalAdvance(name);
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    painter.drawText(cell, Qt::AlignCenter, metrics.elidedText(name, Qt::ElideRight, room));
}

// The weekday names as a month page's headers choose them on a narrow screen: the short ones
// where they all fit the columns, else CLDR's short ones, else its narrow ones; the last set
// known is cut where even that does not fit.
const std::array<QString, 7>& CMonthPainter::DayNamesFitting(const QFontMetricsF& metrics,
                                                             double room) const {
    const std::array<QString, 7>* chosen = &m_shortDayNames;
    for (const std::array<QString, 7>* names :
         {&m_shortDayNames, &m_shorterDayNames, &m_narrowDayNames}) {
        if (std::any_of(names->begin(), names->end(),
                        [](const QString& name) { return name.isEmpty(); })) {
            continue;
        }
        chosen = names;
        if (std::all_of(names->begin(), names->end(), [&](const QString& name) {
                return metrics.horizontalAdvance(name) <= room;
            })) {
            break;
        }
    }
    return *chosen;
}

// The weeks of a row's own days, as the month pages give them: "9/10" where the row runs over
// a Sunday, on two lines after the slash where one is too wide for the column.
QString CMonthPainter::WeeksText(const QFontMetricsF& metrics, CIsoWeeks weeks, double room) const {
    QString text = Number(weeks.first);
    if (!weeks.Two()) {
        return text;
    }
    const QString last = Number(weeks.last);
    text += u'/';
    if (metrics.horizontalAdvance(text + last) > room * 0.9) {
        text += u'\n';
    }
    return text + last;
}

CMonthPainter::CGrid CMonthPainter::GridFor(const QRectF& area) const {
    CGrid grid;
    grid.area = area;
    grid.heading = QRectF(area.left(), area.top(), area.width(), area.height() * kHeadingShare);
    grid.top = grid.heading.bottom();
    // A small month keeps a weekday row that can still be read.
    grid.weekdayHeight =
        m_showDayOfWeek || m_weekNumbers
            ? std::max(area.height() * kWeekdayShare,
                       std::min(area.height() * kSmallWeekdayShare, kSmallWeekdayRow))
            : 0;
    grid.rowHeight = (area.bottom() - grid.top - grid.weekdayHeight) / kWeekRows;
    grid.weekWidth = m_weekNumbers ? area.width() * kWeekColumnShare : 0;
    grid.columnWidth = (area.width() - grid.weekWidth) / kDaysInWeek;
    return grid;
}

QRectF CMonthPainter::Cell(const CGrid& grid, int column, double top, double height) const {
    if (column < 0) {
        const double left = m_rtl ? grid.area.right() - grid.weekWidth : grid.area.left();
        return {left, top, grid.weekWidth, height};
    }
    const double offset = grid.weekWidth + column * grid.columnWidth;
    const double left =
        m_rtl ? grid.area.right() - offset - grid.columnWidth : grid.area.left() + offset;
    return {left, top, grid.columnWidth, height};
}

void CMonthPainter::Paint(QPainter& painter, const QRectF& area, const CMonthSpan& month) const {
    const CGrid grid = GridFor(area);
    const Weekday firstWeekday = WeekdayOfPlace(month.firstPlace);
    const Weekday firstColumn = m_showDayOfWeek ? m_firstDayOfWeek : firstWeekday;
    const CMonthShape shape{firstColumn, ColumnOf(firstWeekday, firstColumn), month.days};
    painter.save();
    painter.setLayoutDirection(m_rtl ? Qt::RightToLeft : Qt::LeftToRight);
    PaintHeading(painter, grid, month);
    PaintWeekdays(painter, grid, shape);
    PaintWeeks(painter, grid, month, shape);
    painter.restore();
}

void CMonthPainter::PaintHeading(QPainter& painter, const CGrid& grid,
                                 const CMonthSpan& month) const {
    painter.fillRect(grid.heading, m_colors.headingBack);
    painter.setPen(QPen(m_colors.grid, 0.5));
    painter.drawRect(grid.heading);
    const double size = grid.heading.height() * kHeadingFont;
    painter.setFont(m_fonts.Font(size, true));
    painter.setPen(m_colors.headingText);
    const double inset = size * 0.5;
    painter.drawText(grid.heading.adjusted(inset, 0, -inset, 0), Flags(Start() | Qt::AlignVCenter),
                     Text(month.heading));
}

void CMonthPainter::PaintWeekdays(QPainter& painter, const CGrid& grid,
                                  const CMonthShape& shape) const {
    if (grid.weekdayHeight <= 0) {
        return;
    }
    const double size = grid.weekdayHeight * kWeekdayFont;
    painter.setFont(m_fonts.Font(size, true));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double inset = size * 0.3;
    if (m_weekNumbers) {
        // The week column is narrow; its header takes the size of the week numbers below.
        const QRectF cell = Cell(grid, -1, grid.top, grid.weekdayHeight);
        painter.fillRect(cell, m_colors.weekdayBack);
        painter.setPen(m_colors.weekdayText);
        PaintWeekHeader(painter, cell, WeekNumberSize(grid), cell.width() - inset);
        painter.setFont(m_fonts.Font(size, true));
    }
    const std::array<QString, 7>& dayNames = DayNamesFitting(metrics, grid.columnWidth - 2 * inset);
    for (int column = 0; column < kDaysInWeek; ++column) {
        const QRectF cell = Cell(grid, column, grid.top, grid.weekdayHeight);
        const auto day =
            static_cast<std::size_t>(WeekdayIndex(WeekdayAfter(shape.firstColumn, column)));
        const bool weekend = m_showDayOfWeek && m_names.weekend[day];
        painter.fillRect(cell, weekend ? m_colors.weekendWeekdayBack : m_colors.weekdayBack);
        if (!m_showDayOfWeek) {
            continue;
        }
        painter.setPen(m_colors.weekdayText);
        painter.drawText(
            cell.adjusted(inset, 0, -inset, 0), Flags(Start() | Qt::AlignVCenter),
            metrics.elidedText(dayNames[day], Qt::ElideRight, cell.width() - 2 * inset));
    }
}

void CMonthPainter::PaintWeeks(QPainter& painter, const CGrid& grid, const CMonthSpan& month,
                               const CMonthShape& shape) const {
    const double top = grid.top + grid.weekdayHeight;
    int day = 1 - shape.leadingBlanks;
    for (int row = 0; row < kWeekRows; ++row) {
        const double rowTop = top + row * grid.rowHeight;
        const bool inMonth = row < shape.Rows();
        if (m_weekNumbers) {
            const QRectF cell = Cell(grid, -1, rowTop, grid.rowHeight);
            painter.setPen(QPen(m_colors.grid, 0.5));
            painter.drawRect(cell);
            if (inMonth) {
                painter.setFont(m_fonts.Font(WeekNumberSize(grid)));
                painter.setPen(m_colors.text);
                const long long first = month.firstPlace + std::max(day, 1) - 1;
                const long long last =
                    month.firstPlace + std::min(day + kDaysInWeek - 1, shape.days) - 1;
                const QFontMetricsF metrics(painter.font(), painter.device());
                painter.drawText(cell.adjusted(0, grid.rowHeight * 0.06, 0, 0),
                                 Qt::AlignHCenter | Qt::AlignTop,
                                 WeeksText(metrics, IsoWeeksOf(first, last), cell.width()));
            }
        }
        const int rowStart = std::max(day, 1);
        for (int column = 0; column < kDaysInWeek; ++column, ++day) {
            const QRectF cell = Cell(grid, column, rowTop, grid.rowHeight);
            const Weekday weekday = WeekdayAfter(shape.firstColumn, column);
            const bool dated = inMonth && day >= 1 && day <= shape.days;
            if (dated && m_names.weekend[static_cast<std::size_t>(WeekdayIndex(weekday))]) {
                painter.fillRect(cell, m_colors.weekendBack);
            }
            painter.setPen(QPen(m_colors.grid, 0.5));
            painter.drawRect(cell);
            if (dated) {
                PaintDay(painter, cell, month.firstPlace + day - 1, day, day == rowStart);
            }
        }
    }
}

void CMonthPainter::PaintDay(QPainter& painter, const QRectF& cell, long long place, int day,
                             bool rowStart) const {
    const std::span<const CDayNote> notes =
        m_notes != nullptr ? m_notes->ForDay(place) : std::span<const CDayNote>();
    double size = std::min(cell.height() * kDayFontOfRow, cell.width() * kDayFontOfColumn);
    const bool marked = size * kNoteFont < kSmallestNoteFont;
    if (marked) {
        size = std::min(cell.height() * kMarkedDayFontOfRow, cell.width() * kMarkedDayFontOfColumn);
    }
    const QFont font = m_fonts.Font(size, true);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // No calendar has a month of more than 31 days; the table holds them all.
    const QString& number = m_dayNumbers.at(static_cast<std::size_t>(day - 1));
    const double inset = size * 0.35;
    const double height = metrics.height();
    const double width = std::max(metrics.horizontalAdvance(number), height) + size * 0.4;
    const double left = m_rtl ? cell.left() + inset : cell.right() - inset - width;
    const QRectF numberBox(left, cell.top() + inset * 0.6, width, height);
    const bool holiday = !notes.empty() && notes.front().holiday;
    if (holiday) {
        // Ringed in the heading's colours, so that a holiday is told by more than a colour.
        painter.setPen(QPen(m_colors.headingText, std::max(0.5, size * 0.08)));
        painter.setBrush(m_colors.headingBack);
        painter.drawRoundedRect(numberBox, height / 2, height / 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(m_colors.headingText);
    } else {
        painter.setPen(m_colors.text);
    }
    painter.drawText(numberBox, Qt::AlignCenter, number);
    const double below = m_second != nullptr ? PaintSecondDate(painter, cell, numberBox.bottom(),
                                                               place, day == 1, size)
                                             : numberBox.bottom();
    if (notes.empty()) {
        return;
    }
    if (marked) {
        // One dot in the corner where the lines begin, away from the number.
        const double radius = std::max(0.6, size * 0.12);
        const double x = m_rtl ? cell.right() - 3 * radius : cell.left() + 3 * radius;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colors.text);
        painter.drawEllipse(QPointF(x, cell.top() + 3 * radius), radius, radius);
        painter.setBrush(Qt::NoBrush);
        return;
    }
    const QRectF room(cell.left(), below + inset * 0.3, cell.width(),
                      cell.bottom() - below - inset * 0.3);
    PaintNotes(painter, room, place, rowStart, size * kNoteFont);
}

// As the modern pages show it: the day's number in the second calendar's month, and that
// month's name where it begins or where the sheet's month does, so that every cell can be
// read without counting from the last name.
double CMonthPainter::PaintSecondDate(QPainter& painter, const QRectF& cell, double top,
                                      long long place, bool monthStart, double numberSize) const {
    const double size = numberSize * kSecondDateFont;
    if (size < kSmallestSecondDateFont) {
        return top;
    }
    if (m_secondMonth.days < 1 || place < m_secondMonth.firstPlace ||
        place > m_secondMonth.LastPlace()) {
        m_secondMonth = m_second->MonthAt(place);
        if (m_secondMonth.days < 1) {
            return top;
        }
    }
    const long long day = place - m_secondMonth.firstPlace + 1;
    QString text = Number(day);
    if (day == 1 || monthStart) {
        text += QLatin1Char(' ') + Text(m_secondMonth.name);
    }
    const QFont font = m_fonts.Font(size);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double inset = numberSize * 0.35;
    const QRectF line(cell.left() + inset, top, cell.width() - 2 * inset, metrics.height());
    painter.setPen(m_colors.text);
    painter.drawText(line, Flags(End() | Qt::AlignTop),
                     metrics.elidedText(text, Qt::ElideRight, line.width()));
    return line.bottom();
}

// The day's notes, each wrapped over as many lines as it needs, as many notes as there is room
// for, and a mark of omission at the cell's end when some are left out. A bar of several
// days keeps to one line and reaches across the cell's edges so that its days read as one,
// its text on its first day and at the start of each row.
void CMonthPainter::PaintNotes(QPainter& painter, const QRectF& room, long long place,
                               bool rowStart, double pointSize) const {
    const std::span<const CDayNote> notes = m_notes->ForDay(place);
    const QFont font = m_fonts.Font(pointSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.lineSpacing();
    const double inset = pointSize * 0.4;
    const int wrapped = Flags(Start() | Qt::AlignTop) | Qt::TextWordWrap;
    double top = room.top();
    std::size_t shown = 0;
    for (; shown < notes.size(); ++shown) {
        const CDayNote& note = notes[shown];
        const double lines = std::floor((room.bottom() - top) / line);
        if (lines < 1) {
            break;
        }
        const QString text = NoteText(note);
        const double width = room.width() - 2 * inset;
        if (note.SpansDays()) {
            const QRectF band(room.left(), top, room.width(), line);
            painter.fillRect(band, m_colors.barBack);
            painter.setPen(QPen(m_colors.barLine, 0.4));
            painter.drawLine(band.topLeft(), band.topRight());
            painter.drawLine(band.bottomLeft(), band.bottomRight());
            if (place == note.firstDay || rowStart) {
                painter.setPen(m_colors.headingText);
                painter.drawText(band.adjusted(inset, 0, -inset, 0),
                                 Flags(Start() | Qt::AlignVCenter),
                                 metrics.elidedText(text, Qt::ElideRight, width));
            }
            top += line * 1.1;
            continue;
        }
        const double needed =
            metrics.boundingRect(QRectF(0, 0, width, 1e6), wrapped, text).height();
        const double height = std::min(needed, lines * line);
        painter.setPen(m_colors.text);
        painter.drawText(QRectF(room.left() + inset, top, width, height), wrapped, text);
        top += height + line * 0.15;
    }
    if (shown < notes.size()) {
        painter.setPen(m_colors.text);
        painter.drawText(room.adjusted(inset, 0, -inset, 0), Flags(End() | Qt::AlignBottom),
                         QStringLiteral("\u2026"));
    }
}

}  // namespace quarnel
