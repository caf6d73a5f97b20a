#pragma once

#include "tests/support/Bytes.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <string>
#include <string_view>

namespace quarnel::test {

// The expected bytes of a page, written by hand and kept in tests/fixtures with their CR LF
// line ends and Windows-1252 bytes. Empty when the fixture cannot be read, which no page
// ever matches.
inline QByteArray Fixture(const QString& relativePath) {
    QFile file(QStringLiteral(QUARNEL_FIXTURES "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot read fixture %s", qPrintable(file.fileName()));
        return {};
    }
    return file.readAll();
}

// Where two pages part, by line, so that a failure shows the line and not two whole pages.
inline QString FirstDifference(const QByteArray& actual, const QByteArray& expected) {
    const QList<QByteArray> actualLines = actual.split('\n');
    const QList<QByteArray> expectedLines = expected.split('\n');
    for (qsizetype i = 0; i < qMax(actualLines.size(), expectedLines.size()); ++i) {
        const QByteArray got = i < actualLines.size() ? actualLines[i] : QByteArray("<none>");
        const QByteArray want = i < expectedLines.size() ? expectedLines[i] : QByteArray("<none>");
        if (got != want) {
            return QStringLiteral("line %1: got \"%2\", expected \"%3\"")
                .arg(i + 1)
                .arg(QString::fromLatin1(got.toPercentEncoding(" <>/=#%'&;!")),
                     QString::fromLatin1(want.toPercentEncoding(" <>/=#%'&;!")));
        }
    }
    return QStringLiteral("same bytes");
}

}  // namespace quarnel::test
