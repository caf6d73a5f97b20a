#include "ShortTime.h"

#include <QString>
#include <QTime>

#include <optional>

namespace quarnel {

namespace {

// CLDR's flexible day period "B" ("下午", in the afternoon) is no letter of Qt's time formats,
// and Qt 6.4 writes it as it stands ("B13:05"). Qt's "Ap", the locale's own AM/PM text, is
// the nearest it has and turns the format's "h" back into a 12-hour count, as "B" means.
QString WithQtDayPeriod(const QString& format) {
    QString result;
    bool quoted = false;
    bool inDayPeriod = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
        }
        if (!quoted && c == u'B') {
            if (!inDayPeriod) {
                result += QStringLiteral("Ap");
            }
            inDayPeriod = true;
            continue;
        }
        inDayPeriod = false;
        result += c;
    }
    return result;
}

}  // namespace

std::string FormatShortTime(const CLocaleTag& tag, int hour, int minute) {
    if (!QTime::isValid(hour, minute, 0)) {
        return {};
    }
    const QLocale& locale = tag.Locale();
    const QString format = WithQtDayPeriod(locale.timeFormat(QLocale::ShortFormat));
    return locale.toString(QTime(hour, minute), format).toStdString();
}

std::string FormatShortTime(std::string_view tag, int hour, int minute) {
    const std::optional<CLocaleTag> parsed = CLocaleTag::Parse(tag);
    if (!parsed) {
        return {};
    }
    return FormatShortTime(*parsed, hour, minute);
}

}  // namespace quarnel
