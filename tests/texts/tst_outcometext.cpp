/*
 * Checks the wording that OutcomeText and OwnerWarning give to the CGenerationOutcome of a run.
 * Small builders fill in the fields that one kind of ending needs, the _data slots pair the
 * results with the full expected text, and the slot of the same name without _data compares them.
 * The language belongs to the whole application, through the translators installed on it, so both
 * tests call SpeakLanguage before they ask for a text. The expected sentences are literals, so a
 * change of wording has to be made here as well.
 */
#include "texts/OutcomeText.h"
#include "texts/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>

#include <optional>
#include <string>

using quarnel::CGenerationOutcome;
using Result = quarnel::CGenerationOutcome::Result;

namespace {

// The path is fixed because the expected texts spell it out; only the ending and the reason vary.
// The reason may be empty.
CGenerationOutcome Failed(Result result, std::string reason) {
    CGenerationOutcome outcome;
    outcome.result = result;
    outcome.file = "/web/year-1999-02.htm";
    outcome.reason = std::move(reason);
    return outcome;
}

// File and reason keep their defaults here. Unequal counts, such as 3 and 15, show up a text that
// swaps them.
CGenerationOutcome Cancelled(long written, long planned) {
    CGenerationOutcome outcome;
    outcome.result = Result::Cancelled;
    outcome.filesWritten = written;
    outcome.filesPlanned = planned;
    return outcome;
}

// A range refused for a year outside the days, `calendar` empty for the Gregorian years.
CGenerationOutcome OutsideYear(int year, std::string calendar, int firstYear, int lastYear) {
    CGenerationOutcome outcome;
    outcome.result = Result::Refused;
    // The values follow the order of the verdict's members: the kind, the year asked for, the
    // calendar, then the first and last year allowed.
    outcome.verdict = {quarnel::CRangeVerdict::Kind::YearOutside, year, std::move(calendar),
                       firstYear, lastYear};
    return outcome;
}

CGenerationOutcome LostOwners(long count) {
    CGenerationOutcome outcome;
    outcome.ownerNotKept = count;
    // A run that lost no owner names no page and no reason, so both stay at their defaults when
    // the count is 0.
    if (count > 0) {
        outcome.ownerNotKeptFile = "/web/year-1999-02.htm";
        outcome.ownerNotKeptReason = "Operation not permitted";
    }
    return outcome;
}

// The texts in `language`; English is the texts themselves, with no translation installed.
void SpeakLanguage(const QString& language) {
    // findChildren returns a list of its own, so deleting a translator, which also takes it out of
    // the application's children, does not disturb the loop.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    if (language != QStringLiteral("en")) {
        quarnel::strings::InstallTranslations(QLocale(language));
    }
}

}  // namespace

// Lets a test table carry an outcome in a column and QFETCH read it back. The macro has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(CGenerationOutcome)

// The words both front ends give a run's ending, written out by hand from the texts the
// users are shown.
class TestOutcomeText : public QObject {
    Q_OBJECT

private slots:
    void closingMessage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<CGenerationOutcome>("outcome");
        QTest::addColumn<QString>("text");

        QTest::newRow("a page that stood and could not be replaced: the system's reason")
            << "en" << Failed(Result::CannotReplace, "Permission denied")
            << "The file /web/year-1999-02.htm could NOT be replaced; it keeps what it held "
               "before.\nCheck your write permissions on the file and on its folder.\n"
               "(Permission denied)";
        QTest::newRow("a write the disk refused: the reason on a line of its own")
            << "en" << Failed(Result::CannotWrite, "No space left on device")
            << "The file /web/year-1999-02.htm could NOT be written completely.\nCheck the free "
               "space on the disk and your write permissions.\n(No space left on device)";
        // With an empty reason the line break before the parentheses goes too, so the text ends
        // with the advice.
        QTest::newRow("no reason to give: no empty parentheses")
            << "en" << Failed(Result::CannotCreate, "")
            << "The file /web/year-1999-02.htm could NOT be created.\nTry again with another "
               "file name of check your write persmissions.";
        QTest::newRow("a cancelled run: the pages written of those it set out to write")
            << "en" << Cancelled(3, 15) << "The run was cancelled: 3 of 15 pages written.";
        QTest::newRow("a cancelled run in French: no-break space before the colon")
            << "fr" << Cancelled(3, 15)
            << QString::fromUtf8(
                   "La g\u00e9n\u00e9ration a \u00e9t\u00e9 annul\u00e9e\u00a0: 3 "
                   "pages \u00e9crites sur 15.");
        // The 0 and 0 passed as first and last year must not reach the text: for an empty calendar
        // it names 100 to 9999 instead.
        QTest::newRow("a Gregorian year outside the days: the run's own words")
            << "en" << OutsideYear(10000, {}, 0, 0)
            << "The year 10000 is outside the calendar.\nEnter a year from 100 to 9999.";
        QTest::newRow("a year outside another calendar's days: its own years")
            << "en" << OutsideYear(9400, "persian", -521, 9377)
            << "The year 9400 is outside the persian calendar.\nEnter a year from -521 to 9377.";
        // The calendar's name stays as the outcome holds it, and the years are written without a
        // separator between thousands.
        QTest::newRow("the same in French")
            << "fr" << OutsideYear(3000, "hebrew", 3861, 13759)
            << QString::fromUtf8(
                   "L\u2019ann\u00e9e 3000 est hors du calendrier hebrew.\nEntrez une ann\u00e9e "
                   "de 3861 \u00e0 13759.");
        // Only the program's own words are translated; the system's reason is passed through as it
        // came.
        QTest::newRow("a page not replaced, in French")
            << "fr" << Failed(Result::CannotReplace, "Permission denied")
            << QString::fromUtf8(
                   "Le fichier /web/year-1999-02.htm n'a PAS pu \u00eatre remplac\u00e9\u202f; "
                   "il garde son contenu pr\u00e9c\u00e9dent.\nV\u00e9rifiez vos droits "
                   "d'\u00e9criture sur le fichier et sur son dossier.\n(Permission denied)");
    }

    void closingMessage() {
        QFETCH(QString, language);
        QFETCH(CGenerationOutcome, outcome);
        QFETCH(QString, text);
        // Set for each row, so that no row depends on the language the one before it left
        // installed.
        SpeakLanguage(language);
        QCOMPARE(QString::fromStdString(quarnel::strings::OutcomeText(outcome)), text);
    }

    void lostOwnersSaidOnce_data() {
        QTest::addColumn<CGenerationOutcome>("outcome");
        QTest::addColumn<QString>("warning");  // empty: none

        QTest::newRow("every owner kept: no warning") << LostOwners(0) << QString();
        QTest::newRow("one page: named")
            << LostOwners(1)
            << "warning: the owner and group of /web/year-1999-02.htm could not be kept "
               "(Operation not permitted); the page now belongs to you.";
        // The count in the text leaves out the page already named: 3 lost owners give one name and
        // "2 other".
        QTest::newRow("three pages: the first named, the others counted")
            << LostOwners(3)
            << "warning: the owner and group of /web/year-1999-02.htm and of 2 other replaced "
               "pages could not be kept (Operation not permitted); the pages now belong to you.";
    }

    void lostOwnersSaidOnce() {
        QFETCH(CGenerationOutcome, outcome);
        QFETCH(QString, warning);
        SpeakLanguage(QStringLiteral("en"));
        const std::optional<std::string> said = quarnel::strings::OwnerWarning(outcome);
        // Catches both a missing warning and one too many. The row with no warning ends here, as
        // an empty optional has no text to compare.
        QCOMPARE(said.has_value(), !warning.isEmpty());
        if (said) {
            QCOMPARE(QString::fromStdString(*said), warning);
        }
    }
};

// Creates a QCoreApplication, which SpeakLanguage needs, without asking for a display.
QTEST_GUILESS_MAIN(TestOutcomeText)
#include "tst_outcometext.moc"
