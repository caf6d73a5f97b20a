#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <utility>

namespace quarnel::test {

// The first day cell of a page that holds text, and the number of its day, read from the
// cell's bold day number in the classic style; 0 and an empty cell when no cell holds it.
inline std::pair<int, QByteArray> FirstCellWith(const QByteArray& page, const QByteArray& text) {
    const qsizetype at = page.indexOf(text);
    if (at < 0) {
        return {0, {}};
    }
    const qsizetype begin = page.lastIndexOf("<td", at);
    const qsizetype end = page.indexOf("</td>", at);
    const QByteArray cell = page.mid(begin, end - begin);
    static const QRegularExpression number(QStringLiteral("<b>(?:<font[^>]*>)?(\\d+)"));
    const QRegularExpressionMatch match = number.match(QString::fromLatin1(cell));
    return {match.hasMatch() ? match.captured(1).toInt() : 0, cell};
}

// The day numbers of every cell of a page that holds text, in page order.
inline QList<int> DaysWith(const QByteArray& page, const QByteArray& text) {
    QList<int> days;
    for (qsizetype at = page.indexOf(text); at >= 0; at = page.indexOf(text, at + 1)) {
        const qsizetype begin = page.lastIndexOf("<td", at);
        days << FirstCellWith(page.mid(begin), text).first;
        at = page.indexOf("</td>", at);
        if (at < 0) {
            break;
        }
    }
    return days;
}

// A sample calendar of tests/fixtures/events.
inline QString EventFixture(const char* name) {
    return QStringLiteral(QUARNEL_FIXTURES "/events/") + QString::fromUtf8(name);
}

}  // namespace quarnel::test
