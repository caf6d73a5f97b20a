#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <utility>

namespace strings = quarnel::strings;

namespace {

struct CEntry {
    QString translation;
    QString type;  // "unfinished", "obsolete", "vanished"; empty when finished
};

// (context, source) -> its translation, as a Qt Linguist file holds them.
using Entries = std::map<std::pair<QString, QString>, CEntry>;

Entries ReadTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    Entries entries;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            entries[{context, source}] = {xml.readElementText(), type};
        }
    }
    if (xml.hasError()) {
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    }
    return entries;
}

// The arguments a text's translation must keep: printf's in their order, Qt's in any.
QStringList Placeholders(const QString& text) {
    QStringList printf, numbered;
    static const QRegularExpression pattern(QStringLiteral("%(%|s|d|[1-9])"));
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        const QString found = match.captured(0);
        (found.at(1).isDigit() ? numbered : printf) << found;
    }
    numbered.sort();
    return printf + numbered;
}

QString Describe(const std::pair<QString, QString>& key) {
    return key.first + QStringLiteral(": \"") + key.second + QLatin1Char('"');
}

const char* const kHowToUpdate =
    "run `cmake --build build/default --target update_translations` and translate the new "
    "entries of res/translations/quarnel_fr.ts (Qt Linguist, or by hand)";

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // The sources' texts are collected afresh, as the build's lupdate collects them, and each
    // must have its finished French translation.
    void everySourceTextHasAFrenchTranslation() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fresh = dir.filePath(QStringLiteral("fresh_fr.ts"));
        QProcess lupdate;
        lupdate.start(
            QStringLiteral(QUARNEL_LUPDATE),
            {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
             QStringLiteral("@" QUARNEL_SOURCES_LIST), QStringLiteral("-ts"), fresh});
        QVERIFY(lupdate.waitForFinished(-1));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

        const Entries sources = ReadTs(fresh);
        const Entries french = ReadTs(QStringLiteral(QUARNEL_FRENCH_TS));
        QVERIFY(sources.size() > 50);
        QStringList faults;
        for (const auto& [key, unused] : sources) {
            const auto found = french.find(key);
            if (found == french.end()) {
                faults << QStringLiteral("not in the French file: ") + Describe(key);
            }
        }
        for (const auto& [key, entry] : french) {
            if (!entry.type.isEmpty() || entry.translation.isEmpty()) {
                faults << entry.type + QStringLiteral(" or empty: ") + Describe(key);
            } else if (sources.find(key) == sources.end()) {
                faults << QStringLiteral("no longer in the sources: ") + Describe(key);
            } else if (Placeholders(entry.translation) != Placeholders(key.second)) {
                faults << QStringLiteral("other arguments than its source: ") + Describe(key);
            }
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(faults.join(QLatin1Char('\n')) + QLatin1Char('\n') + kHowToUpdate));
    }

    // French typography, one rule a row: the pattern finds a fault, as it does in the row's bad
    // example and does not in its good one, and in no French translation.
    void frenchTypography_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        // A colon between digits is a ratio or a time, and two semicolons part a file filter.
        QTest::newRow("a no-break space before a colon")
            << QStringLiteral("[^\\x{00A0}\\x{202F}\\d]:") << QStringLiteral("Peu lisible : (%1:1)")
            << QStringLiteral("Peu lisible\u00A0: (%1:1)");
        QTest::newRow("a no-break space before a semicolon")
            << QStringLiteral("[^\\x{00A0}\\x{202F};];(?!;)")
            << QStringLiteral("ces couleurs ; Échap")
            << QStringLiteral("ces couleurs\u202F; Échap (*.ics);;Tous (*)");
        QTest::newRow("a no-break space before ! and ?")
            << QStringLiteral("[^\\x{00A0}\\x{202F}][!?]") << QStringLiteral("Vraiment ?")
            << QStringLiteral("Vraiment\u202F?");
        QTest::newRow("« » quotes, apostrophes only inside words")
            << QStringLiteral("[\"“”]|(?<!\\p{L})'|'(?!\\p{L})")
            << QStringLiteral("ce n'est pas 'Retour vers le futur'")
            << QStringLiteral("ce n'est pas «\u00A0Retour vers le futur\u00A0»");
        QTest::newRow("a no-break space inside « »")
            << QStringLiteral("«[^\\x{00A0}\\x{202F}]|[^\\x{00A0}\\x{202F}]»")
            << QStringLiteral("«Retour vers le futur»")
            << QStringLiteral("«\u202FRetour vers le futur\u202F»");
        QTest::newRow("an ellipsis rather than three dots")
            << QStringLiteral("\\.\\.\\.") << QStringLiteral("&Ajouter...")
            << QStringLiteral("&Ajouter…");
        QTest::newRow("the close button, not the close box")
            << QStringLiteral("(?i)case de fermeture")
            << QStringLiteral("La case de fermeture garde ces couleurs")
            << QStringLiteral("Le bouton de fermeture garde ces couleurs");
    }

    void frenchTypography() {
        QFETCH(QString, fault);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        const QRegularExpression pattern(fault);
        QVERIFY2(pattern.isValid(), qPrintable(pattern.errorString()));
        QVERIFY(pattern.match(bad).hasMatch());
        QVERIFY(!pattern.match(good).hasMatch());
        QStringList faults;
        for (const auto& [key, entry] : ReadTs(QStringLiteral(QUARNEL_FRENCH_TS))) {
            if (pattern.match(entry.translation).hasMatch()) {
                faults << Describe(key) + QStringLiteral(" -> \"") + entry.translation +
                              QLatin1Char('"');
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // English is the source: with no translation for the language, a text keeps its bytes.
    void theInstalledLanguageSpeaks_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("French has its translation")
            << QLocale(QLocale::French, QLocale::France)
            << QByteArray(
                   "Le calendrier a \xC3\xA9t\xC3\xA9 \xC3\xA9"
                   "crit dans le fichier\xC2\xA0:\n%s");
        QTest::newRow("Canadian French takes the French")
            << QLocale(QLocale::French, QLocale::Canada)
            << QByteArray(
                   "Le calendrier a \xC3\xA9t\xC3\xA9 \xC3\xA9"
                   "crit dans le fichier\xC2\xA0:\n%s");
        QTest::newRow("English keeps the source")
            << QLocale(QLocale::English, QLocale::UnitedStates)
            << QByteArray("The calendar has been written to the file :\n%s");
        QTest::newRow("German falls back to the English source")
            << QLocale(QLocale::German, QLocale::Germany)
            << QByteArray("The calendar has been written to the file :\n%s");
    }

    void theInstalledLanguageSpeaks() {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, expected);
        strings::InstallTranslations(locale);
        const std::string text = strings::Translated(strings::kOneFileWritten);
        RemoveTranslators();
        QCOMPARE(QByteArray::fromStdString(text), expected);
    }

private:
    static void RemoveTranslators() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
