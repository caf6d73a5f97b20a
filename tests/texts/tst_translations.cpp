#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

struct CTsFile {
    QString language;        // the TS element's, as Qt Linguist keeps it ("fr_FR")
    QString sourceLanguage;  // the language of the sources' texts
    Entries entries;
};

CTsFile ReadTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    CTsFile ts;
    Entries& entries = ts.entries;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("TS")) {
            ts.language = xml.attributes().value(QLatin1String("language")).toString();
            ts.sourceLanguage = xml.attributes().value(QLatin1String("sourcelanguage")).toString();
        } else if (xml.name() == QLatin1String("name")) {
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
    return ts;
}

// Every translation in the source folder, as a translator adds one: "quarnel_" and a language.
QStringList TranslationFiles() {
    const QDir folder(QStringLiteral(QUARNEL_TRANSLATIONS_DIR));
    QStringList paths;
    for (const QString& name :
         folder.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name)) {
        paths << folder.filePath(name);
    }
    return paths;
}

// "fr" of "quarnel_fr.ts": the name by which the program finds the translation for a locale.
QString LanguageOfName(const QString& path) {
    const QString base = QFileInfo(path).completeBaseName();
    const QString prefix = QStringLiteral("quarnel_");
    return base.startsWith(prefix) ? base.mid(prefix.size()) : QString();
}

// A language no file of the folder translates into, whichever files a translator has added.
QLocale UntranslatedLocale() {
    QList<QLocale::Language> translated;
    for (const QString& path : TranslationFiles()) {
        translated << QLocale(LanguageOfName(path)).language();
    }
    for (const QLocale::Language language :
         {QLocale::German, QLocale::Italian, QLocale::Japanese, QLocale::Finnish}) {
        if (!translated.contains(language)) {
            return QLocale(language);
        }
    }
    qFatal("every candidate language has a translation: add one that has none");
}

void AddRowPerFile() {
    QTest::addColumn<QString>("path");
    for (const QString& path : TranslationFiles()) {
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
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

QString HowToUpdate(const QString& path) {
    return QStringLiteral(
               "run `cmake --build build/default --target update_translations` and translate "
               "the new entries of res/translations/%1 (Qt Linguist, or by hand)")
        .arg(QFileInfo(path).fileName());
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // The sources' texts are collected once, afresh, as the build's lupdate collects them.
    void initTestCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
        QProcess lupdate;
        lupdate.start(
            QStringLiteral(QUARNEL_LUPDATE),
            {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
             QStringLiteral("@" QUARNEL_SOURCES_LIST), QStringLiteral("-ts"), fresh});
        QVERIFY(lupdate.waitForFinished(-1));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        m_sources = ReadTs(fresh).entries;
        QVERIFY(m_sources.size() > 50);
    }

    // A translation in the folder reaches the program only when the build compiles it, and the
    // build compiles only what the folder holds.
    void everyTranslationInTheFolderIsBuilt() {
        QStringList found;
        for (const QString& path : TranslationFiles()) {
            found << QFileInfo(path).canonicalFilePath();
        }
        QStringList built;
        for (const QString& path : QStringLiteral(QUARNEL_BUILT_TS).split(QLatin1Char(','))) {
            built << QFileInfo(path).canonicalFilePath();
        }
        built.sort();
        QCOMPARE(found, built);
        QVERIFY(found.contains(QFileInfo(QStringLiteral(QUARNEL_TRANSLATIONS_DIR "/quarnel_fr.ts"))
                                   .canonicalFilePath()));
    }

    // The language in a file's name is the one the program loads it for; the file's own
    // language, which sets the plural forms Qt Linguist offers, must be the same.
    void eachFileIsInTheLanguageOfItsName_data() { AddRowPerFile(); }

    void eachFileIsInTheLanguageOfItsName() {
        QFETCH(QString, path);
        const QString named = LanguageOfName(path);
        QVERIFY2(!named.isEmpty(), "the name is not quarnel_<language>.ts");
        QVERIFY2(QLocale(named).language() != QLocale::C, qPrintable(named));
        const CTsFile ts = ReadTs(path);
        QCOMPARE(QLocale(ts.language).language(), QLocale(named).language());
        QCOMPARE(ts.sourceLanguage, QStringLiteral("en"));
    }

    // Each text of the sources has its finished translation in every file, with the arguments
    // of its source, and no file keeps a text the sources no longer have.
    void everySourceTextIsTranslated_data() { AddRowPerFile(); }

    void everySourceTextIsTranslated() {
        QFETCH(QString, path);
        const Entries translated = ReadTs(path).entries;
        const QString file = QFileInfo(path).fileName();
        QStringList faults;
        for (const auto& [key, unused] : m_sources) {
            if (translated.find(key) == translated.end()) {
                faults << QStringLiteral("not in %1: ").arg(file) + Describe(key);
            }
        }
        for (const auto& [key, entry] : translated) {
            if (!entry.type.isEmpty() || entry.translation.isEmpty()) {
                faults << entry.type + QStringLiteral(" or empty: ") + Describe(key);
            } else if (m_sources.find(key) == m_sources.end()) {
                faults << QStringLiteral("no longer in the sources: ") + Describe(key);
            } else if (Placeholders(entry.translation) != Placeholders(key.second)) {
                faults << QStringLiteral("other arguments than its source: ") + Describe(key);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                                              HowToUpdate(path)));
    }

    // The program installed for a file's language speaks that file's words.
    void eachLanguageSpeaksItsFile_data() { AddRowPerFile(); }

    void eachLanguageSpeaksItsFile() {
        QFETCH(QString, path);
        const Entries translated = ReadTs(path).entries;
        const auto found =
            translated.find({QStringLiteral("quarnel::strings"),
                             QString::fromLatin1(strings::kOneFileWritten.data(),
                                                 qsizetype(strings::kOneFileWritten.size()))});
        QVERIFY(found != translated.end());
        strings::InstallTranslations(QLocale(LanguageOfName(path)));
        const std::string text = strings::Translated(strings::kOneFileWritten);
        RemoveTranslators();
        QCOMPARE(QString::fromStdString(text), found->second.translation);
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
        for (const auto& [key, entry] :
             ReadTs(QStringLiteral(QUARNEL_TRANSLATIONS_DIR "/quarnel_fr.ts")).entries) {
            if (pattern.match(entry.translation).hasMatch()) {
                faults << Describe(key) + QStringLiteral(" -> \"") + entry.translation +
                              QLatin1Char('"');
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // French by hand, apart from its file; English is the source: with no translation for the
    // language, a text keeps its bytes.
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
        QTest::newRow("a language without a translation falls back to the English source")
            << UntranslatedLocale()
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

    Entries m_sources;
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
