#pragma once

#include <QLocale>
#include <QString>

namespace quarnel {

// The text with its first letter capitalised as a heading in the locale's language: "styczeń"
// becomes "Styczeń", Azerbaijani "iyun" becomes "İyun". Scripts without case, and Georgian,
// whose headings keep the small letters, come back unchanged.
QString CapitalisedAsHeading(const QString& text, const QLocale& locale);

}  // namespace quarnel
