#include "cli/CommandLine.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

using quarnel::CCommandLine;

namespace {

using COptionMap = QMap<QString, QString>;  // "--from" to "YEAR-MM"; "" for a flag

QString Text(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// "--from YEAR-MM" into the map; short names ("-h") are left out.
void Take(COptionMap& options, const QString& form) {
    const QString trimmed = form.trimmed();
    if (!trimmed.startsWith(QStringLiteral("--"))) {
        return;
    }
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    options.insert(trimmed.left(space), space < 0 ? QString() : trimmed.mid(space + 1));
}

// The first cell of each row of the README's table under "The command-line generator":
// "`--style classic\|modern`", "`-h`, `--help`".
COptionMap ReadmeOptions(const QString& readme) {
    COptionMap options;
    const qsizetype section = readme.indexOf(QStringLiteral("## The command-line generator"));
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), section + 1);
    const QString text = readme.mid(section, end - section);
    static const QRegularExpression row(QStringLiteral(R"(^\| (`-.*?) \| )"),
                                        QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : row.globalMatch(text)) {
        QString cell = match.captured(1);
        cell.remove(QLatin1Char('`')).replace(QStringLiteral("\\|"), QStringLiteral("|"));
        for (const QString& form : cell.split(QStringLiteral(", "))) {
            Take(options, form);
        }
    }
    return options;
}

// The heading cell of each row of the help page's table of quarnel-gen's options.
COptionMap HelpPageOptions(const QString& page) {
    COptionMap options;
    static const QRegularExpression cell(QStringLiteral("<tr><th>(.*?)</th>"));
    static const QRegularExpression code(QStringLiteral("<code>(-.*?)</code>"));
    for (const QRegularExpressionMatch& row : cell.globalMatch(page)) {
        for (const QRegularExpressionMatch& form : code.globalMatch(row.captured(1))) {
            Take(options, form.captured(1));
        }
    }
    return options;
}

COptionMap TableOptions() {
    COptionMap options;
    for (const CCommandLine::COptionName& form : CCommandLine::OptionNames()) {
        options.insert(QString::fromUtf8(form.name.data(), qsizetype(form.name.size())),
                       QString::fromUtf8(form.value.data(), qsizetype(form.value.size())));
    }
    return options;
}

// What one side names and the other does not, as "--name VALUE".
QStringList Beyond(const COptionMap& some, const COptionMap& others) {
    QStringList beyond;
    for (auto it = some.begin(); it != some.end(); ++it) {
        if (!others.contains(it.key()) || others.value(it.key()) != it.value()) {
            beyond << (it.key() + QLatin1Char(' ') + it.value()).trimmed();
        }
    }
    return beyond;
}

}  // namespace

// The README and the help pages name every option of quarnel-gen's option table with the
// form of its value, and no option the table does not hold.
class TestOptionDocs : public QObject {
    Q_OBJECT

private slots:
    void documentsEveryOption_data();
    void documentsEveryOption();
};

void TestOptionDocs::documentsEveryOption_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("readme");
    QTest::newRow("the README's option table")
        << QStringLiteral(QUARNEL_SOURCE "/README.md") << true;
    QTest::newRow("the help page") << QStringLiteral(QUARNEL_SOURCE "/res/quarnel.html") << false;
    QTest::newRow("the French help page")
        << QStringLiteral(QUARNEL_SOURCE "/res/quarnel_fr.html") << false;
}

void TestOptionDocs::documentsEveryOption() {
    QFETCH(QString, file);
    QFETCH(bool, readme);
    const QString text = Text(file);
    QVERIFY2(!text.isEmpty(), qPrintable(file));
    const COptionMap documented = readme ? ReadmeOptions(text) : HelpPageOptions(text);
    const COptionMap table = TableOptions();
    QVERIFY(table.size() > 10);
    const QStringList missing = Beyond(table, documented);
    const QStringList unknown = Beyond(documented, table);
    QVERIFY2(missing.isEmpty(),
             qPrintable("not documented: " + missing.join(QStringLiteral("; "))));
    QVERIFY2(unknown.isEmpty(),
             qPrintable("not in the option table: " + unknown.join(QStringLiteral("; "))));
}

QTEST_APPLESS_MAIN(TestOptionDocs)
#include "tst_optiondocs.moc"
