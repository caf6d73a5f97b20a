/*
 * Checks the progress line as plain bytes, without a terminal and without waiting. One table
 * covers when the line is wanted at all; the other sends a series of reports to a single
 * CProgressLine and compares what each Update returns, then what Clear returns. The time of a
 * report is passed in, so rows can sit exactly on a limit. The reports of a row share one object,
 * and the later bytes depend on when the earlier line was drawn and how wide it was.
 */
#include "cli/ProgressLine.h"

#include <QTest>

#include <chrono>

using quarnel::CCommandLine;
using quarnel::CMonth;
using quarnel::CProgressLine;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(quarnel::CCommandLine::Verbosity)

namespace {

constexpr std::string_view kEnglish = "writing %s, %d of %d months done";

struct CStep {
    std::chrono::milliseconds after;  // since the start of the run
    // The month just finished. The line names the one after it, so {2026, 3} is shown as 2026-04.
    CMonth written;
    long done;
    long total;
};

}  // namespace

// The macro specialises a Qt template and has to stand at global scope, hence after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(QList<CStep>)

class tst_ProgressLine : public QObject {
    Q_OBJECT

private slots:
    void wanted_data();
    void wanted();
    void lines_data();
    void lines();
};

void tst_ProgressLine::wanted_data() {
    using Verbosity = CCommandLine::Verbosity;
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<Verbosity>("verbosity");
    QTest::addColumn<bool>("wanted");

    QTest::newRow("a terminal shows it") << true << Verbosity::Normal << true;
    QTest::newRow("with --verbose too") << true << Verbosity::Verbose << true;
    QTest::newRow("--quiet keeps the terminal still") << true << Verbosity::Quiet << false;
    QTest::newRow("a file or a pipe never gets it") << false << Verbosity::Normal << false;
    QTest::newRow("not even with --verbose") << false << Verbosity::Verbose << false;
}

void tst_ProgressLine::wanted() {
    QFETCH(bool, terminal);
    QFETCH(CCommandLine::Verbosity, verbosity);
    QFETCH(bool, wanted);
    QCOMPARE(CProgressLine::Wanted(terminal, verbosity), wanted);
}

// Each row: the format, the months reported and when, the bytes each report writes, and the
// bytes that wipe the line at the end, all worked out by hand.
void tst_ProgressLine::lines_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QList<CStep>>("steps");
    QTest::addColumn<QByteArrayList>("written");
    QTest::addColumn<QByteArray>("cleared");

    const QByteArray english(kEnglish.data(), qsizetype(kEnglish.size()));
    // "quarnel-gen: writing 2026-04, 3 of 12 months done" has 49 columns.
    const QByteArray april = "\rquarnel-gen: writing 2026-04, 3 of 12 months done";
    // Wiping means going back to the first column, covering the 49 columns with blanks and going
    // back again, so the next output starts on an empty line.
    const QByteArray blank49 = "\r" + QByteArray(49, ' ') + "\r";

    QTest::newRow("a run of less than a second leaves the terminal alone")
        << english << QList<CStep>{{10ms, {2026, 1}, 1, 12}, {999ms, {2026, 11}, 11, 12}}
        << QByteArrayList{"", ""} << QByteArray();
    QTest::newRow("after a second the month being written and the count")
        << english << QList<CStep>{{1000ms, {2026, 3}, 3, 12}} << QByteArrayList{april} << blank49;
    // The interval runs from the last line drawn: 1099 ms is 99 ms after the one at 1000 ms and
    // writes nothing, 1100 ms is 100 ms after it and draws again.
    QTest::newRow("redrawn at most ten times a second")
        << english
        << QList<CStep>{{1000ms, {2026, 3}, 3, 12},
                        {1099ms, {2026, 4}, 4, 12},
                        {1100ms, {2026, 5}, 5, 12}}
        << QByteArrayList{april, "", "\rquarnel-gen: writing 2026-06, 5 of 12 months done"}
        << blank49;
    // With 12 of 12 done no next month is left to name. The count has one digit more than in the
    // April line, hence 50 blanks.
    QTest::newRow("the last month done is shown as it is")
        << english << QList<CStep>{{1500ms, {2026, 12}, 12, 12}}
        << QByteArrayList{"\rquarnel-gen: writing 2026-12, 12 of 12 months done"}
        << "\r" + QByteArray(50, ' ') + "\r";
    // 50 columns, then 49: one blank covers the old line's last character.
    QTest::newRow("a shorter line leaves nothing of the longer one")
        << english << QList<CStep>{{1000ms, {2026, 9}, 10, 12}, {1200ms, {2026, 3}, 3, 12}}
        << QByteArrayList{"\rquarnel-gen: writing 2026-10, 10 of 12 months done",
                          april + " \r" + april.mid(1)}
        << blank49;
    // The two bytes of the accented e take one column: 44 bytes, 43 columns.
    QTest::newRow("the blanks count characters, not bytes")
        << QByteArray("\xC3\xA9"
                      "criture de %s, %d sur %d")
        << QList<CStep>{{2000ms, {1999, 12}, 13, 14}}
        << QByteArrayList{"\rquarnel-gen: \xC3\xA9"
                          "criture de 2000-01, 13 sur 14"}
        << "\r" + QByteArray(43, ' ') + "\r";
}

void tst_ProgressLine::lines() {
    QFETCH(QByteArray, format);
    QFETCH(QList<CStep>, steps);
    QFETCH(QByteArrayList, written);
    QFETCH(QByteArray, cleared);

    // The run starts at the zero point of the clock, so no result depends on the real time.
    const CProgressLine::Clock::time_point start{};
    CProgressLine line(format.toStdString(), start);
    // Checked before the loop, which reads written[i] for each step.
    QCOMPARE(steps.size(), written.size());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const CStep& step = steps[i];
        const std::string bytes =
            line.Update(step.written, step.done, step.total, start + step.after);
        QCOMPARE(QByteArray::fromStdString(bytes), written[i]);
    }
    // Clear comes after the last report and wipes the width of the line then showing; where
    // nothing was drawn it gives no bytes.
    QCOMPARE(QByteArray::fromStdString(line.Clear()), cleared);
}

QTEST_APPLESS_MAIN(tst_ProgressLine)

#include "tst_progressline.moc"
