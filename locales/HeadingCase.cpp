#include "HeadingCase.h"

#include <QChar>
#include <QTextBoundaryFinder>

namespace quarnel {

QString CapitalisedAsHeading(const QString& text, const QLocale& locale) {
    // A grapheme, not a code unit: a letter written with a combining accent, or outside the
    // Basic Multilingual Plane, changes as a whole.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    if (end <= 0) {
        return text;
    }
    const char32_t first = QStringView(text).left(end).toUcs4().front();
    // Title case differs from the capital only where a heading must not take the capital:
    // Georgian letters (their capitals are for all-capital text) and digraphs such as "dž",
    // whose heading form is "Dž". Elsewhere the locale's own upper case is right (Turkic "i").
    const char32_t title = QChar::toTitleCase(first);
    if (title != QChar::toUpper(first)) {
        const qsizetype firstLength = QChar::requiresSurrogates(first) ? 2 : 1;
        return QString::fromUcs4(&title, 1) + text.mid(firstLength);
    }
    return locale.toUpper(text.left(end)) + text.mid(end);
}

}  // namespace quarnel
