#pragma once
// The print journal: every recorded print run, the numbers that reached paper
// or PDF, voided numbers, reprints and admissions at the door, in one SQLite
// database in the data folder. Every change is one transaction; writers take
// the database lock up front (BEGIN IMMEDIATE) and wait for each other, so two
// program windows on one data folder never admit a ticket twice.
#include "core/eventfields.h"
#include "core/ticketcode.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

using EventFieldValues = std::array<QString, EventFieldCount>;

// Two events are the same when their "Bezeichnung", "Aufführung" and "Datum und
// Uhrzeit" are.
bool sameEvent(const EventFieldValues &a, const EventFieldValues &b);

constexpr char JournalFileName[] = "druckprotokoll.sqlite";
constexpr char TicketKeyFileName[] = "kartenschluessel.key";

// What is known of a run when it starts.
struct RunStart {
    QDateTime when = QDateTime::currentDateTime();
    EventFieldValues event;
    QString designFile;
    QString ticketType;
    int32_t first = 1;
    int32_t asked = 0;
    QString target;            // the printer's or the PDF file's name
    QStringList seatLines;     // the seat list, line n for ticket n; empty without one
};

struct RunRecord {
    int64_t id = 0;
    QDateTime when;
    EventFieldValues event;
    QString designFile, ticketType, target;
    int32_t first = 0;
    int32_t asked = 0;
    int32_t printed = 0;       // numbers first .. first + printed - 1 reached the printer
    std::vector<int32_t> voided;
    std::vector<int32_t> reprints;

    bool hasPrinted(int32_t number) const
    {
        return printed > 0 && number >= first && int64_t(number) < int64_t(first) + printed;
    }
};

// Numbers of one event printed before, for the question before a reprint.
struct PrintedRange {
    int64_t run = 0;
    int32_t from = 0, to = 0;
    QDateTime when;
};

enum class DoorStatus { Valid, AdmittedBefore, Invalid, Voided, OtherEvent };
// "valid", "admitted-before", ...
QString doorStatusName(DoorStatus status);

struct DoorAnswer {
    DoorStatus status = DoorStatus::Invalid;
    int64_t run = 0;
    int32_t number = 0;
    QString seat;
    EventFieldValues event;       // the run's event
    QDateTime admittedAt;         // first admission (AdmittedBefore) or this one (Valid with admit)
    QString voidReason;
    bool notRecorded = false;     // the journal could not record the check: nothing was admitted
};

struct DoorLogEntry {
    int64_t id = 0;
    QDateTime when;
    int64_t run = 0;
    int32_t number = 0;
    QString result;               // the answer shown, e.g. "Gültig", or "Zurückgenommen"
};

struct TicketRow {
    int32_t number = 0;
    QByteArray code;
    QString seat;
    int64_t run = 0;
    QString status;               // "gedruckt", "eingelassen", "gesperrt"
};

class Journal {
public:
    ~Journal();   // out of line: QSqlQuery is incomplete here
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Opens (creating when missing) the journal and the ticket key of a data
    // folder. Nothing and a German reason when that fails.
    static std::unique_ptr<Journal> open(const QString &folder, QString *error = nullptr);

    const QByteArray &key() const { return key_; }
    QString lastError() const { return lastError_; }

    // A new run with no number printed yet; its id, or nothing on failure.
    std::optional<int64_t> beginRun(const RunStart &start);
    // How many tickets of the run reached the printer so far.
    bool setPrinted(int64_t run, int32_t printed);
    bool recordReprint(int64_t run, int32_t number, const QString &target);
    // Voids a printed number of a run; false when it was not printed.
    bool voidTicket(int64_t run, int32_t number, const QString &reason);

    std::vector<RunRecord> runs() const;   // newest first
    std::optional<RunRecord> run(int64_t id) const;

    // The latest run of the event that printed anything.
    std::optional<PrintedRange> lastPrinted(const EventFieldValues &event) const;
    // The number after every number printed for the event so far.
    std::optional<int32_t> nextUnprinted(const EventFieldValues &event) const;
    // Ranges of earlier runs of the event that overlap first .. first + count - 1.
    std::vector<PrintedRange> printedBefore(const EventFieldValues &event, int32_t first, int32_t count) const;

    // Verifies a code for the door of doorEvent; with admit a valid ticket is
    // recorded as admitted in the same transaction before the answer returns.
    // Every answer is logged when logged is set (the door page), not by a
    // command-line check.
    DoorAnswer check(QByteArrayView code, const EventFieldValues &doorEvent, bool admit, bool logged = false);
    // Takes an admission back (the visitor left); false when there was none.
    bool takeBack(int64_t run, int32_t number);

    struct DoorCounts {
        int64_t printed = 0, admitted = 0, rejected = 0;
    };
    DoorCounts doorCounts(const EventFieldValues &event) const;
    std::vector<DoorLogEntry> doorLog(int limit = -1) const;   // newest first
    std::vector<TicketRow> printedTickets(const EventFieldValues &event) const;

    QString seatOf(int64_t run, int32_t number) const;

private:
    Journal() = default;
    bool exec(const QString &sql);
    bool beginWrite();
    bool commit();
    void rollback();
    QString connection_;
    QByteArray key_;
    std::unique_ptr<QSqlQuery> checkQuery_;   // prepared once: the door checks codes in quick succession
    QString lastError_;
};
