// The print journal on real SQLite files: runs, voids, reprints, admissions,
// two connections on one folder, and a writer killed in the middle.
#include "journal/journal.h"
#include "journal/journalcsv.h"
#include "tests/support/testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <csignal>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

// Fills fields 0 to 3 and 6; field 3 holds the date, so two events that differ only in date count
// as different events. Field 6 is what the exports show as the seat of a number that has no seat
// line.
EventFieldValues eventNamed(const QString &title, const QString &date = QStringLiteral("12.12.2026 20:00"))
{
    EventFieldValues e;
    e[0] = title;
    e[1] = QStringLiteral("Premiere");
    e[2] = QStringLiteral("Aula");
    e[3] = date;
    e[6] = QStringLiteral("freie Platzwahl");
    return e;
}

// Only the event, first number and count asked vary between tests; design, ticket type and target
// are fixed.
RunStart runOf(const EventFieldValues &event, int32_t first, int32_t asked)
{
    RunStart s;
    s.event = event;
    s.designFile = QStringLiteral("karte.etr");
    s.ticketType = QStringLiteral("Zweckform 3x8");
    s.first = first;
    s.asked = asked;
    s.target = QStringLiteral("karten.pdf");
    return s;
}

// Uses EXPECT because the helper returns a value; callers ASSERT on the result, and the error text
// is shown on failure.
std::unique_ptr<Journal> openJournal(const TestFolder &folder)
{
    QString error;
    std::unique_ptr<Journal> j = Journal::open(folder.path(), &error);
    EXPECT_TRUE(j) << error.toStdString();
    return j;
}

} // namespace

TEST(Journal, RecordsRunsAndProposesTheNextNumber)
{
    TestFolder folder;
    auto j = openJournal(folder);
    ASSERT_TRUE(j);
    const EventFieldValues concert = eventNamed(QStringLiteral("Schulkonzert"));
    // The first run covers numbers 101 to 125, and all 25 are printed.
    const auto first = j->beginRun(runOf(concert, 101, 25));
    ASSERT_TRUE(first);
    ASSERT_TRUE(j->setPrinted(*first, 25));
    // A cancelled run keeps only what reached the printer.
    const auto second = j->beginRun(runOf(concert, 126, 25));
    // The second run asks for 126 to 150 but only 10 reach the printer, so it covers 126 to 135.
    ASSERT_TRUE(second && j->setPrinted(*second, 10));
    // A printed count above the 25 asked for is refused.
    EXPECT_FALSE(j->setPrinted(*second, 26)) << "more than asked";

    // Runs are listed newest first: runs[0] is the second run.
    const std::vector<RunRecord> runs = j->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].id, *second);
    EXPECT_EQ(runs[0].printed, 10);
    EXPECT_EQ(runs[1].first, 101);
    EXPECT_EQ(runs[1].event, concert);
    EXPECT_EQ(runs[1].designFile, QStringLiteral("karte.etr"));

    // The next number follows the last printed one, not the last asked: 126 + 10 = 136.
    EXPECT_EQ(j->nextUnprinted(concert), 136);
    // The last printed range is that of the second run, 126 to 135.
    const auto last = j->lastPrinted(concert);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->from, 126);
    EXPECT_EQ(last->to, 135);
    // Another performance date is another event.
    EXPECT_FALSE(j->nextUnprinted(eventNamed(QStringLiteral("Schulkonzert"), QStringLiteral("13.12.2026 20:00"))));

    // Asking for 10 numbers from 120 means 120 to 129; the overlap comes back as one range per
    // run: 120 to 125 from the first run and 126 to 129 from the second.
    const std::vector<PrintedRange> overlap = j->printedBefore(concert, 120, 10);
    ASSERT_EQ(overlap.size(), 2u);
    EXPECT_EQ(overlap[0].from, 120);
    EXPECT_EQ(overlap[0].to, 125);
    EXPECT_EQ(overlap[1].from, 126);
    EXPECT_EQ(overlap[1].to, 129);
    // 12 numbers from 90 end at 101 and touch the first run; 11 end at 100 and touch nothing; 136
    // onwards lies past every printed number.
    EXPECT_EQ(j->printedBefore(concert, 90, 12).size(), 1u);
    EXPECT_TRUE(j->printedBefore(concert, 90, 11).empty());
    EXPECT_TRUE(j->printedBefore(concert, 136, 50).empty());

    // Printing without a current event: empty fields are an event of their own.
    const auto noEvent = j->beginRun(runOf(EventFieldValues{}, 1, 3));
    ASSERT_TRUE(noEvent && j->setPrinted(*noEvent, 3));
    // The empty event has its own numbering: its run printed 1 to 3, so 4 comes next.
    EXPECT_EQ(j->nextUnprinted(EventFieldValues{}), 4);
    // A code built from the journal key, the run id and number 3 is valid for the empty event;
    // with admit false nothing is recorded.
    EXPECT_EQ(j->check(makeTicketCode(j->key(), uint32_t(*noEvent), 3), EventFieldValues{}, false).status,
              DoorStatus::Valid);
    EXPECT_EQ(j->nextUnprinted(concert), 136);

    // The same key and records after reopening; the key file is private.
    const QByteArray key = j->key();
    j.reset();
    auto again = openJournal(folder);
    ASSERT_TRUE(again);
    // The key and all three runs survive closing and reopening.
    EXPECT_EQ(again->key(), key);
    EXPECT_EQ(again->runs().size(), 3u);

    // The key file must be readable and writable by its owner only, mode 0600.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.file(TicketKeyFileName)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    again.reset();

    // A lost key is reported, never replaced by a new one that would void every printed ticket.
    ASSERT_TRUE(QFile::rename(folder.file(TicketKeyFileName), folder.file("weg.key")));
    // With the key moved away, open fails, the error names the key file and no new key file is
    // created.
    QString error;
    EXPECT_FALSE(Journal::open(folder.path(), &error));
    EXPECT_TRUE(error.contains(QLatin1String(TicketKeyFileName))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(folder.file(TicketKeyFileName)));
}

TEST(Journal, DoorAnswersEveryCase)
{
    TestFolder folder;
    auto j = openJournal(folder);
    ASSERT_TRUE(j);
    const EventFieldValues concert = eventNamed(QStringLiteral("Schulkonzert"));
    // Seat lines are taken by ticket number, so number 2 gets the second line; 4 of the 5 numbers
    // asked for are printed.
    RunStart start = runOf(concert, 1, 5);
    start.seatLines = QStringList{QStringLiteral("Reihe 1 Platz 1"), QStringLiteral("Reihe 1 Platz 2")};
    const int64_t run = *j->beginRun(start);
    ASSERT_TRUE(j->setPrinted(run, 4));
    const QByteArray key = j->key();

    // The first admission of number 2 is valid and reports its number, its seat line and its
    // event.
    DoorAnswer a = j->check(makeTicketCode(key, uint32_t(run), 2), concert, true, true);
    EXPECT_EQ(a.status, DoorStatus::Valid);
    EXPECT_EQ(a.number, 2);
    EXPECT_EQ(a.seat, QStringLiteral("Reihe 1 Platz 2"));
    EXPECT_EQ(a.event, concert);
    // The same code a second time is rejected as admitted before and carries the time of the first
    // admission.
    a = j->check(makeTicketCode(key, uint32_t(run), 2), concert, true, true);
    EXPECT_EQ(a.status, DoorStatus::AdmittedBefore);
    EXPECT_TRUE(a.admittedAt.isValid());

    // Number 3 was printed and can be voided; number 5 was only asked for and cannot be.
    ASSERT_TRUE(j->voidTicket(run, 3, QStringLiteral("verloren")));
    EXPECT_FALSE(j->voidTicket(run, 5, QStringLiteral("nie gedruckt")));
    a = j->check(makeTicketCode(key, uint32_t(run), 3), concert, true, true);
    EXPECT_EQ(a.status, DoorStatus::Voided);
    EXPECT_EQ(a.voidReason, QStringLiteral("verloren"));

    QByteArray changed = makeTicketCode(key, uint32_t(run), 1);
    // One digit of the code is changed to a different digit (a 9 becomes 0), so the code no longer
    // matches the key.
    changed[20] = changed[20] == '9' ? '0' : char(changed[20] + 1);
    EXPECT_EQ(j->check(changed, concert, true, true).status, DoorStatus::Invalid);
    // Run 0, an unprinted number and a run that does not exist are all invalid.
    EXPECT_EQ(j->check(makeTicketCode(key, 0, 1), concert, true, true).status, DoorStatus::Invalid) << "run 0";
    EXPECT_EQ(j->check(makeTicketCode(key, uint32_t(run), 5), concert, true, true).status, DoorStatus::Invalid)
        << "asked but never printed";
    EXPECT_EQ(j->check(makeTicketCode(key, uint32_t(run + 1), 1), concert, true, true).status, DoorStatus::Invalid);
    // A genuine code checked against another event is reported as belonging to another event.
    EXPECT_EQ(j->check(makeTicketCode(key, uint32_t(run), 1), eventNamed(QStringLiteral("Theater")), true, true).status,
              DoorStatus::OtherEvent);
    // Without admit nothing is recorded: the ticket stays valid.
    EXPECT_EQ(j->check(makeTicketCode(key, uint32_t(run), 1), concert, false).status, DoorStatus::Valid);
    EXPECT_EQ(j->check(makeTicketCode(key, uint32_t(run), 1), concert, false).status, DoorStatus::Valid);

    // Someone left: admitted again later.
    EXPECT_TRUE(j->takeBack(run, 2));
    // Taking back works only while the ticket is admitted; after that the same ticket can be
    // admitted again.
    EXPECT_FALSE(j->takeBack(run, 2));
    EXPECT_EQ(j->check(makeTicketCode(key, uint32_t(run), 2), concert, true, true).status, DoorStatus::Valid);

    // A reprint of a printed number is the same ticket: admitted once.
    EXPECT_TRUE(j->recordReprint(run, 4, QStringLiteral("Drucker")));
    // Only a printed number can be reprinted; the run then lists 4 as reprinted and 3 as voided.
    EXPECT_FALSE(j->recordReprint(run, 5, QStringLiteral("Drucker")));
    EXPECT_EQ(j->runs().front().reprints, std::vector<int32_t>{4});
    EXPECT_EQ(j->runs().front().voided, std::vector<int32_t>{3});

    // Four printed; one admitted, because number 2 was taken back and admitted again; seven
    // rejected: admitted before, voided, the changed code, run 0, number 5, the missing run and
    // the other event.
    const Journal::DoorCounts counts = j->doorCounts(concert);
    EXPECT_EQ(counts.printed, 4);
    EXPECT_EQ(counts.admitted, 1);
    EXPECT_EQ(counts.rejected, 7);

    // The log holds the nine checks made with admit true plus the one successful take-back, newest
    // first. It therefore starts with the re-admission and ends with the first admission, and the
    // second check is next to last.
    const std::vector<DoorLogEntry> log = j->doorLog();
    ASSERT_EQ(log.size(), 10u);
    EXPECT_EQ(log.front().result, QStringLiteral("Gültig"));
    EXPECT_EQ(log[1].result, QStringLiteral("Zurückgenommen"));
    EXPECT_EQ(log.back().result, QStringLiteral("Gültig"));
    EXPECT_EQ(log[log.size() - 2].result, QStringLiteral("Bereits eingelassen"));
}

TEST(Journal, TwoConnectionsNeverAdmitTheSameTicketTwice)
{
    TestFolder folder;
    auto door1 = openJournal(folder);
    auto door2 = openJournal(folder);
    ASSERT_TRUE(door1 && door2);
    EXPECT_EQ(door1->key(), door2->key());
    const EventFieldValues concert = eventNamed(QStringLiteral("Schulkonzert"));
    // Both connections share one key, so a code made through either one is checked by the other.
    const int64_t run = *door1->beginRun(runOf(concert, 1, 50));
    ASSERT_TRUE(door1->setPrinted(run, 50));
    int valid = 0;
    // For each number the two connections take turns going first; the first check always admits,
    // and the second always finds the ticket admitted.
    for (int32_t n = 1; n <= 50; ++n) {
        const QByteArray code = makeTicketCode(door1->key(), uint32_t(run), n);
        Journal &first = n % 2 ? *door1 : *door2;
        Journal &second = n % 2 ? *door2 : *door1;
        valid += first.check(code, concert, true, true).status == DoorStatus::Valid;
        EXPECT_EQ(second.check(code, concert, true, true).status, DoorStatus::AdmittedBefore);
    }
    EXPECT_EQ(valid, 50);
}

TEST(Journal, ExportsReadBackAsSemicolonSeparatedUtf8)
{
    TestFolder folder;
    auto j = openJournal(folder);
    ASSERT_TRUE(j);
    const EventFieldValues concert = eventNamed(QStringLiteral("Schulkonzert"));
    // The run prints numbers 7 to 9; number 8 is then voided and number 9 admitted.
    RunStart start = runOf(concert, 7, 3);
    // Number 7 takes the seventh line, which contains a semicolon; numbers 8 and 9 have no line
    // and show field 6 of the event.
    start.seatLines = QStringList{"A", "B", "C", "D", "E", "F", "Reihe 2; Platz 7"};
    const int64_t run = *j->beginRun(start);
    ASSERT_TRUE(j->setPrinted(run, 3));
    ASSERT_TRUE(j->voidTicket(run, 8, QStringLiteral("verloren")));
    ASSERT_EQ(j->check(makeTicketCode(j->key(), uint32_t(run), 9), concert, true, true).status, DoorStatus::Valid);

    const QByteArray tickets = printedTicketsCsv(j->printedTickets(concert));
    // The export starts with the three-byte UTF-8 byte order mark, and its lines end in CR LF.
    ASSERT_TRUE(tickets.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(tickets.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QString code7 = QString::fromLatin1(makeTicketCode(j->key(), uint32_t(run), 7));
    // Each code is written as ="…", a seat that contains the separator is quoted, and the last
    // column gives each number's state.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Nummer;Code;Sitzplatz;Druck;Status"),
                                  QStringLiteral("7;=\"%1\";\"Reihe 2; Platz 7\";%2;gedruckt").arg(code7).arg(run),
                                  QStringLiteral("8;=\"%1\";freie Platzwahl;%2;gesperrt")
                                      .arg(QString::fromLatin1(makeTicketCode(j->key(), uint32_t(run), 8)))
                                      .arg(run),
                                  QStringLiteral("9;=\"%1\";freie Platzwahl;%2;eingelassen")
                                      .arg(QString::fromLatin1(makeTicketCode(j->key(), uint32_t(run), 9)))
                                      .arg(run)}));

    // The voiding does not enter the door log, so it holds only the admission of number 9.
    const QByteArray door = doorLogCsv(j->doorLog());
    const QStringList doorLines = QString::fromUtf8(door.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(doorLines.size(), 2);
    EXPECT_EQ(doorLines[0], QStringLiteral("Zeit;Nummer;Ergebnis"));
    EXPECT_TRUE(doorLines[1].endsWith(QStringLiteral(";9;Gültig"))) << doorLines[1].toStdString();
}

// Run only as the child of the test below: records pages and admissions until killed.
TEST(DISABLED_JournalChild, WritesUntilKilled)
{
    // Without the folder variable, which only the parent test sets, the child skips at once.
    const QString folder = qEnvironmentVariable("PD_JOURNAL_CHILD_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP();
    auto j = Journal::open(folder);
    ASSERT_TRUE(j);
    const EventFieldValues concert = eventNamed(QStringLiteral("Schulkonzert"));
    for (;;) {
        const auto run = j->beginRun(runOf(concert, 1, 100000));
        ASSERT_TRUE(run);
        // Each step records 10 more printed numbers and admits the newest one, then prints and
        // flushes a page line so that the parent sees the progress at once.
        for (int32_t printed = 10; printed <= 100000; printed += 10) {
            ASSERT_TRUE(j->setPrinted(*run, printed));
            j->check(makeTicketCode(j->key(), uint32_t(*run), printed), concert, true, true);
            std::printf("page %d\n", printed);
            std::fflush(stdout);
        }
    }
}

TEST(Journal, AWriterKilledMidRunLeavesAConsistentDatabase)
{
    TestFolder folder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PD_JOURNAL_CHILD_FOLDER"), folder.path());
    child.setProcessEnvironment(env);
    // The test binary runs itself, with only the disabled child test selected.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=DISABLED_JournalChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    // Kill it in the middle of its writes, after a few pages have been committed.
    QByteArray out;
    // Waits up to 30 seconds for 20 page lines, then kills the child with SIGKILL so it gets no
    // chance to close the journal.
    ASSERT_TRUE(waitUntil([&] {
        out += child.readAllStandardOutput();
        return out.count("page") >= 20;
    }, 30000)) << out.constData();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());

    {
        // A separately named connection reads the file directly; removeDatabase is called only
        // after the block ends, so that no QSqlDatabase object for it still exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(folder.file(JournalFileName));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
        // Every admission belongs to a number its run recorded as printed.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM admissions a JOIN runs r ON r.id = a.run_id"
                                          " WHERE a.number >= r.first_number + r.printed")) && q.next());
        // No admission may lie past its run's printed range: with first number 1 and 200 printed,
        // numbers up to 200 are allowed and 201 is not.
        EXPECT_EQ(q.value(0).toInt(), 0);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));

    auto j = openJournal(folder);
    ASSERT_TRUE(j);
    // The child never finishes its first run, so there is exactly one run. At least 200 are
    // printed, since 20 pages were seen, and the count is a multiple of 10, since it grew in steps
    // of 10.
    const std::vector<RunRecord> runs = j->runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GE(runs[0].printed, 200);
    EXPECT_EQ(runs[0].printed % 10, 0);
    // The journal goes on: the next run and the door work on the recovered file.
    const EventFieldValues concert = eventNamed(QStringLiteral("Schulkonzert"));
    // Number 10 was admitted by the child, so the recovered journal reports it as admitted before.
    EXPECT_EQ(j->check(makeTicketCode(j->key(), uint32_t(runs[0].id), 10), concert, true, true).status,
              DoorStatus::AdmittedBefore);
    EXPECT_TRUE(j->beginRun(runOf(concert, 1, 5)));
}
