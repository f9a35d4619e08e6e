// The door check and the print journal on a real SQLite file: checking one
// ticket code (without admitting it), admitting one ticket as the door page
// does (check, admission and door log in one transaction), and recording a run
// of 100 000 tickets (with and without a seat list).
#include "bench/benchstart.h"
#include "core/ticketcode.h"
#include "journal/journal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Seven timed repetitions after the warm-up; the median is index 3 of the sorted seven.
constexpr int Repetitions = 7;
// In the admit timing, each repetition takes its own block of 500 codes: the warm-up uses codes
// 0..499 and repetition 7 uses 3500..3999, all within the run.
constexpr int CodesPerRepetition = 500;
constexpr int32_t RunSize = 100000;

[[noreturn]] void fail(const char *what, const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(why));
    std::exit(1);
}

// Median of the repetitions after one warm-up; each returns its own figure.
double median(const std::function<double(int repetition)> &once)
{
    // The warm-up is repetition 0; its figure is discarded.
    once(0);
    std::vector<double> values;
    for (int r = 1; r <= Repetitions; ++r)
        values.push_back(once(r));
    std::sort(values.begin(), values.end());
    // The count is odd, so the middle element is the median with no averaging.
    return values[values.size() / 2];
}

EventFieldValues concert()
{
    EventFieldValues e;
    e[0] = QStringLiteral("Schulkonzert");
    e[1] = QStringLiteral("Premiere");
    // Index 2 is left empty.
    e[3] = QStringLiteral("12.12.2026 20:00");
    return e;
}

RunStart runStart(int32_t asked, bool seats)
{
    RunStart s;
    s.event = concert();
    s.designFile = QStringLiteral("karte.etr");
    s.first = 1;
    s.asked = asked;
    s.target = QStringLiteral("karten.pdf");
    if (seats)
        for (int32_t n = 1; n <= asked; ++n)
            s.seatLines << QStringLiteral("Reihe %1 Platz %2").arg(n / 30 + 1).arg(n % 30 + 1);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    prepareHeadlessBenchmark();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<Journal> journal = Journal::open(dir.path(), &error);
    if (!journal)
        fail("journal", error);
    const EventFieldValues event = concert();
    // One run of 100 000 is recorded and marked printed before the codes are made, so every code
    // belongs to a printed ticket.
    const std::optional<int64_t> run = journal->beginRun(runStart(RunSize, false));
    if (!run || !journal->setPrinted(*run, RunSize))
        fail("journal", journal->lastError());
    std::vector<QByteArray> codes;
    for (int32_t n = 1; n <= RunSize; ++n)
        codes.push_back(makeTicketCode(journal->key(), uint32_t(*run), n));

    const double check = median([&](int) {
        QElapsedTimer t;
        t.start();
        // Checks without admitting, so every repetition uses the same first 500 codes; the figure
        // is microseconds per code.
        for (int i = 0; i < CodesPerRepetition; ++i)
            if (journal->check(codes[size_t(i)], event, false).status != DoorStatus::Valid)
                fail("check-code", QStringLiteral("ticket %1 not valid").arg(i + 1));
        return t.nsecsElapsed() / 1000.0 / CodesPerRepetition;
    });
    std::printf("check-code: %.1f us\n", check);

    const double admit = median([&](int repetition) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < CodesPerRepetition; ++i) {
            const QByteArray &code = codes[size_t(repetition * CodesPerRepetition + i)];
            if (journal->check(code, event, true, true).status != DoorStatus::Valid)
                fail("admit-code", journal->lastError());
        }
        return t.nsecsElapsed() / 1000.0 / CodesPerRepetition;
    });
    std::printf("admit-code: %.1f us\n", admit);

    for (const bool seats : {false, true}) {
        // Built once outside the timing, so building the 100 000 seat lines is not measured.
        const RunStart start = runStart(RunSize, seats);
        const double record = median([&](int) {
            QElapsedTimer t;
            t.start();
            // Every repetition, the warm-up included, records a new run, so each setting adds
            // eight runs to the journal; the figure is milliseconds for beginRun plus setPrinted.
            const std::optional<int64_t> id = journal->beginRun(start);
            if (!id || !journal->setPrinted(*id, RunSize))
                fail("record-run-100000", journal->lastError());
            return t.nsecsElapsed() / 1e6;
        });
        std::printf(seats ? "record-run-100000-seats: %.2f ms\n" : "record-run-100000: %.2f ms\n", record);
    }
    return 0;
}
