#include "calendar/DayNotes.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

using quarnel::CDayNote;
using quarnel::CDayNotes;

namespace {

// Notes made from the day alone: day d has d % 3 notes, given in the reverse of their order
// on the page, so that the set must sort them. Records every block it is asked for.
class CCountingSource : public quarnel::IDayNotesSource {
public:
    std::vector<CDayNote> NotesOf(long long first, long long last) override {
        asked.emplace_back(first, last);
        std::vector<CDayNote> notes;
        for (long long day = last; day >= first; --day) {
            for (long long k = day % 3; k-- > 0;) {
                notes.push_back(Note(day, static_cast<int>(k)));
            }
        }
        return notes;
    }

    static CDayNote Note(long long day, int index) {
        CDayNote note;
        note.day = day;
        note.startMinute = 60 * index;
        note.summary = std::to_string(day) + "/" + std::to_string(index);
        return note;
    }

    std::vector<std::pair<long long, long long>> asked;
};

QStringList Texts(std::span<const CDayNote> notes) {
    QStringList texts;
    for (const CDayNote& note : notes) {
        texts << QString::fromStdString(note.summary);
    }
    return texts;
}

}  // namespace

class TestDayNotes : public QObject {
    Q_OBJECT

private slots:
    void blocksGiveTheWholeSetsNotes();
    void blocksAreAskedOnceInOrder();
    void theBlockBeforeStaysWhereItIs();
    void daysOutsideTheRangeHaveNone();
    void aRangeIsVisitedDayByDay_data();
    void aRangeIsVisitedDayByDay();
};

// Walking the range day by day, a streamed set shows what the same notes show held whole.
void TestDayNotes::blocksGiveTheWholeSetsNotes() {
    auto source = std::make_shared<CCountingSource>();
    const CDayNotes streamed(source, 100, 180, 7);
    CCountingSource whole;
    const CDayNotes held(whole.NotesOf(100, 180));
    for (long long day = 100; day <= 180; ++day) {
        QCOMPARE(Texts(streamed.ForDay(day)), Texts(held.ForDay(day)));
    }
    // Day 101 has two notes, 101/0 at midnight before 101/1 at one o'clock.
    QCOMPARE(Texts(streamed.ForDay(101)), (QStringList{"101/0", "101/1"}));
    QVERIFY(!streamed.Empty());
}

// Blocks of 7 days from the range's first: 100-106, 107-113, ... the last one cut to 180.
void TestDayNotes::blocksAreAskedOnceInOrder() {
    auto source = std::make_shared<CCountingSource>();
    const CDayNotes streamed(source, 100, 180, 7);
    for (long long day = 100; day <= 180; ++day) {
        streamed.ForDay(day);
        streamed.ForDay(day);
    }
    QCOMPARE(source->asked.size(), std::size_t(12));
    QCOMPARE(source->asked.front(), std::make_pair(100LL, 106LL));
    QCOMPARE(source->asked[1], std::make_pair(107LL, 113LL));
    QCOMPARE(source->asked.back(), std::make_pair(177LL, 180LL));
    // Only two blocks are held: 170-176 and 177-180.
    QCOMPARE(streamed.Size(), CCountingSource().NotesOf(170, 180).size());
    // Going back to an older block asks for it again.
    streamed.ForDay(100);
    QCOMPARE(source->asked.size(), std::size_t(13));
}

// A month that begins in one block and ends in the next: the notes of its first days are
// still there, unmoved, once its last days are read.
void TestDayNotes::theBlockBeforeStaysWhereItIs() {
    auto source = std::make_shared<CCountingSource>();
    const CDayNotes streamed(source, 100, 180, 7);
    const std::span<const CDayNote> before = streamed.ForDay(104);
    const CDayNote* first = before.data();
    streamed.ForDay(108);
    QCOMPARE(streamed.ForDay(104).data(), first);
    QCOMPARE(Texts(before), (QStringList{"104/0", "104/1"}));
    QCOMPARE(source->asked.size(), std::size_t(2));
}

void TestDayNotes::daysOutsideTheRangeHaveNone() {
    auto source = std::make_shared<CCountingSource>();
    const CDayNotes streamed(source, 100, 180, 7);
    QVERIFY(streamed.ForDay(99).empty());
    QVERIFY(streamed.ForDay(181).empty());
    QVERIFY(source->asked.empty());
}

void TestDayNotes::aRangeIsVisitedDayByDay_data() {
    QTest::addColumn<bool>("streamed");
    QTest::addColumn<long long>("first");
    QTest::addColumn<long long>("last");
    QTest::addColumn<QStringList>("expected");

    // Day d has d % 3 notes: 102 has none, 103 one, 104 two, 105 none, 106 one, 107 two.
    const QStringList days102to107{"103/0", "104/0 104/1", "106/0", "107/0 107/1"};
    for (const bool streamed : {false, true}) {
        const char* const how = streamed ? "streamed" : "held whole";
        QTest::addRow("%s: days with none are passed over", how)
            << streamed << 102LL << 107LL << days102to107;
        QTest::addRow("%s: one day", how)
            << streamed << 104LL << 104LL << QStringList{"104/0 104/1"};
        QTest::addRow("%s: a day without notes", how)
            << streamed << 105LL << 105LL << QStringList{};
        QTest::addRow("%s: past the range's end", how)
            << streamed << 178LL << 190LL << QStringList{"178/0", "179/0 179/1"};
        QTest::addRow("%s: before the range's start", how)
            << streamed << 90LL << 101LL << QStringList{"100/0", "101/0 101/1"};
    }
    // Blocks of 7 days from 100: 100-106, 107-113, 114-120.
    QTest::newRow("streamed: three blocks")
        << true << 105LL << 114LL
        << QStringList{"106/0", "107/0 107/1", "109/0", "110/0 110/1", "112/0", "113/0 113/1"};
}

// The days of a range come one call each, in order, whether the range lies in one block of
// a streamed set or in several.
void TestDayNotes::aRangeIsVisitedDayByDay() {
    QFETCH(bool, streamed);
    QFETCH(long long, first);
    QFETCH(long long, last);
    QFETCH(QStringList, expected);

    const CDayNotes notes = streamed ? CDayNotes(std::make_shared<CCountingSource>(), 100, 180, 7)
                                     : CDayNotes(CCountingSource().NotesOf(100, 180));
    QStringList visited;
    notes.ForDays(first, last,
                  [&](std::span<const CDayNote> day) { visited << Texts(day).join(u' '); });
    QCOMPARE(visited, expected);
}

QTEST_APPLESS_MAIN(TestDayNotes)
#include "tst_daynotes.moc"
