/*
 * Keeps a per-folder SQLite journal of print runs, their seat lines, voided tickets, reprints,
 * admissions at the door and a door log, and checks scanned ticket codes against it. open creates
 * the schema and loads the ticket key, which check needs to read codes and printedTickets needs to
 * rebuild them. Every write runs inside a transaction begun by beginWrite and closed by commit or
 * rollback, with lastError_ holding the text of the last failure. Events are matched by their
 * title, performance and date fields, which runs stores in columns of their own next to the full
 * JSON list.
 */
#include "journal/journal.h"

#include "journal/ticketkey.h"

#include <QAtomicInt>
#include <QHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QVariant>

namespace {

// How long SQLite waits for a lock held by another connection before a statement fails: 10
// seconds.
constexpr int BusyTimeoutMs = 10000;
// Times are stored as local time text in this format; timeFrom gives an invalid QDateTime for text
// that does not match.
const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QString timeText(const QDateTime &t)
{
    return t.toString(TimeFormat);
}
QDateTime timeFrom(const QVariant &v)
{
    return QDateTime::fromString(v.toString(), TimeFormat);
}

// Event fields are stored as a compact JSON array; fieldsFrom takes at most EventFieldCount
// entries, so missing entries or unreadable JSON leave fields empty.
QString fieldsText(const EventFieldValues &fields)
{
    QJsonArray a;
    for (const QString &f : fields)
        a.append(f);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}
EventFieldValues fieldsFrom(const QVariant &v)
{
    EventFieldValues fields;
    const QJsonArray a = QJsonDocument::fromJson(v.toString().toUtf8()).array();
    for (int i = 0; i < EventFieldCount && i < a.size(); ++i)
        fields[size_t(i)] = a.at(i).toString();
    return fields;
}

// A text for a NOT NULL column or a comparison: Qt binds a null string as NULL.
QVariant textValue(const QString &s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// Field indexes 1, 2 and 4 name an event.
const QString &title(const EventFieldValues &e) { return e[0]; }
const QString &performance(const EventFieldValues &e) { return e[1]; }
const QString &eventDate(const EventFieldValues &e) { return e[3]; }

// Run in order by open; IF NOT EXISTS makes reopening an existing journal harmless. seats, voids
// and admissions allow one row per run and number, reprints any number of rows per ticket.
// door_log has no reference to runs, so the run 0 that check logs for unreadable codes can still
// be stored with foreign keys on.
const char *const Schema[] = {
    "CREATE TABLE IF NOT EXISTS runs("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, printed_at TEXT NOT NULL, event_fields TEXT NOT NULL,"
    " title TEXT NOT NULL, performance TEXT NOT NULL, event_date TEXT NOT NULL, design TEXT NOT NULL,"
    " ticket_type TEXT NOT NULL, first_number INTEGER NOT NULL, asked INTEGER NOT NULL,"
    " printed INTEGER NOT NULL DEFAULT 0, target TEXT NOT NULL,"
    " CHECK(printed >= 0 AND printed <= asked))",
    "CREATE INDEX IF NOT EXISTS runs_by_event ON runs(title, performance, event_date)",
    "CREATE TABLE IF NOT EXISTS seats(run_id INTEGER NOT NULL REFERENCES runs(id), number INTEGER NOT NULL,"
    " seat TEXT NOT NULL, PRIMARY KEY(run_id, number)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS voids(run_id INTEGER NOT NULL REFERENCES runs(id), number INTEGER NOT NULL,"
    " reason TEXT NOT NULL, voided_at TEXT NOT NULL, PRIMARY KEY(run_id, number))",
    "CREATE TABLE IF NOT EXISTS reprints(id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " run_id INTEGER NOT NULL REFERENCES runs(id), number INTEGER NOT NULL, printed_at TEXT NOT NULL,"
    " target TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS admissions(run_id INTEGER NOT NULL REFERENCES runs(id),"
    " number INTEGER NOT NULL, admitted_at TEXT NOT NULL, PRIMARY KEY(run_id, number))",
    "CREATE TABLE IF NOT EXISTS door_log(id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT NOT NULL,"
    " run_id INTEGER NOT NULL, number INTEGER NOT NULL, result TEXT NOT NULL)",
};

// These texts are stored as door_log results; doorCounts compares against the Valid text, so
// changing it changes which rows count as rejected.
QString doorResultText(DoorStatus s)
{
    switch (s) {
    case DoorStatus::Valid: return QStringLiteral("Gültig");
    case DoorStatus::AdmittedBefore: return QStringLiteral("Bereits eingelassen");
    case DoorStatus::Voided: return QStringLiteral("Gesperrt");
    case DoorStatus::OtherEvent: return QStringLiteral("Andere Veranstaltung");
    case DoorStatus::Invalid: break;
    }
    return QStringLiteral("Ungültig");
}

// Column positions follow RunColumns; the two must change together.
RunRecord runFrom(const QSqlQuery &q)
{
    RunRecord r;
    r.id = q.value(0).toLongLong();
    r.when = timeFrom(q.value(1));
    r.event = fieldsFrom(q.value(2));
    r.designFile = q.value(3).toString();
    r.ticketType = q.value(4).toString();
    r.first = q.value(5).toInt();
    r.asked = q.value(6).toInt();
    r.printed = q.value(7).toInt();
    r.target = q.value(8).toString();
    return r;
}
const QString RunColumns =
    QStringLiteral("id, printed_at, event_fields, design, ticket_type, first_number, asked, printed, target");

} // namespace

// Only fields 1, 2 and 4 are compared; two events that differ in any other field still count as
// the same.
bool sameEvent(const EventFieldValues &a, const EventFieldValues &b)
{
    return title(a) == title(b) && performance(a) == performance(b) && eventDate(a) == eventDate(b);
}

// Invalid and any value outside the enum give "invalid".
QString doorStatusName(DoorStatus status)
{
    switch (status) {
    case DoorStatus::Valid: return QStringLiteral("valid");
    case DoorStatus::AdmittedBefore: return QStringLiteral("admitted-before");
    case DoorStatus::Voided: return QStringLiteral("voided");
    case DoorStatus::OtherEvent: return QStringLiteral("other-event");
    case DoorStatus::Invalid: break;
    }
    return QStringLiteral("invalid");
}

Journal::~Journal()
{
    // The kept prepared query uses the connection, so it goes first; the database handle lives in
    // its own block so that no handle is left when removeDatabase runs, which Qt warns about
    // otherwise.
    checkQuery_.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

// Each Journal gets its own connection name from the counter, so journals of the same folder in
// one program keep separate connections. On any failure j is destroyed, which closes and removes
// that connection, and error receives the reason.
std::unique_ptr<Journal> Journal::open(const QString &folder, QString *error)
{
    static QAtomicInt serial;
    std::unique_ptr<Journal> j(new Journal);
    j->connection_ = QStringLiteral("journal-%1").arg(serial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), j->connection_);
    db.setDatabaseName(QDir(folder).filePath(QLatin1String(JournalFileName)));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return nullptr;
    };
    if (!db.open())
        return fail(db.lastError().text());
    // WAL: readers never wait for a writer, and a killed writer leaves the last
    // committed state. NORMAL keeps every commit durable against a crash of the
    // program; only a power cut can lose the last commits, never consistency.
    if (!j->exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !j->exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
        || !j->exec(QStringLiteral("PRAGMA foreign_keys=ON")))
        return fail(j->lastError_);
    // Schema creation and the key check share one write transaction, so no other connection can
    // add the first run between the check and the commit.
    if (!j->beginWrite())
        return fail(j->lastError_);
    for (const char *statement : Schema)
        if (!j->exec(QLatin1String(statement))) {
            j->rollback();
            return fail(j->lastError_);
        }
    // A lost key is never silently replaced: every ticket printed so far
    // would turn invalid at the door.
    const QString keyPath = QDir(folder).filePath(QLatin1String(TicketKeyFileName));
    // A missing key file is refused only when runs exist; a journal without runs may start with a
    // new key.
    if (!QFile::exists(keyPath)) {
        QSqlQuery runs(db);
        if (runs.exec(QStringLiteral("SELECT COUNT(*) FROM runs")) && runs.next() && runs.value(0).toLongLong() > 0) {
            // The count query is finished so that it no longer holds the statement when the
            // transaction is rolled back.
            runs.finish();
            j->rollback();
            return fail(QStringLiteral("Der Schlüssel der Kartencodes (%1) fehlt; ohne ihn sind die gedruckten "
                                       "Karten nicht zu prüfen.").arg(QLatin1String(TicketKeyFileName)));
        }
    }
    QString keyError;
    const std::optional<QByteArray> key = loadOrCreateTicketKey(keyPath, &keyError);
    if (!key) {
        j->rollback();
        return fail(keyError);
    }
    // The key is used to read codes in check and to rebuild them in printedTickets.
    j->key_ = *key;
    if (!j->commit())
        return fail(j->lastError_);
    return j;
}

// On failure the error text is kept in lastError_ for the caller.
bool Journal::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (q.exec(sql))
        return true;
    lastError_ = q.lastError().text();
    return false;
}

bool Journal::beginWrite()
{
    // IMMEDIATE takes the write lock at once, so a second writer waits here, up to the busy
    // timeout, instead of failing in the middle of its transaction.
    return exec(QStringLiteral("BEGIN IMMEDIATE"));
}

// A failed COMMIT is rolled back so that the connection is not left inside a transaction;
// lastError_ keeps the COMMIT error.
bool Journal::commit()
{
    if (exec(QStringLiteral("COMMIT")))
        return true;
    rollback();
    return false;
}

void Journal::rollback()
{
    // Errors of ROLLBACK are ignored and do not touch lastError_.
    QSqlQuery(QSqlDatabase::database(connection_, false)).exec(QStringLiteral("ROLLBACK"));
}

// The run starts with printed 0 (the column default); asked is raised to at least 0 so the CHECK
// constraint holds. The run row and its seats are written in one transaction, so either both exist
// or neither.
std::optional<int64_t> Journal::beginRun(const RunStart &start)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!beginWrite())
        return std::nullopt;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO runs(printed_at, event_fields, title, performance, event_date, design,"
                             " ticket_type, first_number, asked, target) VALUES(?,?,?,?,?,?,?,?,?,?)"));
    q.addBindValue(timeText(start.when));
    q.addBindValue(fieldsText(start.event));
    q.addBindValue(textValue(title(start.event)));
    q.addBindValue(textValue(performance(start.event)));
    q.addBindValue(textValue(eventDate(start.event)));
    q.addBindValue(textValue(start.designFile));
    q.addBindValue(textValue(start.ticketType));
    q.addBindValue(start.first);
    q.addBindValue(std::max(start.asked, 0));
    q.addBindValue(textValue(start.target));
    if (!q.exec()) {
        lastError_ = q.lastError().text();
        rollback();
        return std::nullopt;
    }
    const int64_t id = q.lastInsertId().toLongLong();
    // Run ids must fit the range a ticket code can carry, from 1 to MaxTicketCodeRun.
    if (id <= 0 || uint64_t(id) > MaxTicketCodeRun) {
        lastError_ = QStringLiteral("Das Druckprotokoll ist voll.");
        rollback();
        return std::nullopt;
    }
    if (!start.seatLines.isEmpty() && start.asked > 0) {
        // Only the lines of this run's numbers (line n belongs to ticket n), in
        // one statement: SQLite unpacks the list itself.
        const int64_t from = std::max<int64_t>(start.first, 1);
        // Example: first 101, asked 50 and 120 seat lines keep numbers 101 to 120; the JSON array
        // gets 20 seats, and json_each keys 0 to 19 added to 101 give the numbers back.
        const int64_t last = std::min<int64_t>(int64_t(start.first) + start.asked - 1, start.seatLines.size());
        if (from <= last) {
            QJsonArray seats;
            for (int64_t n = from; n <= last; ++n)
                seats.append(start.seatLines.at(qsizetype(n - 1)));
            QSqlQuery s(db);
            s.prepare(QStringLiteral("INSERT INTO seats(run_id, number, seat) SELECT ?, ? + key, value FROM json_each(?)"));
            s.addBindValue(qlonglong(id));
            s.addBindValue(qlonglong(from));
            s.addBindValue(QString::fromUtf8(QJsonDocument(seats).toJson(QJsonDocument::Compact)));
            if (!s.exec()) {
                lastError_ = s.lastError().text();
                rollback();
                return std::nullopt;
            }
        }
    }
    if (!commit())
        return std::nullopt;
    return id;
}

// An unknown run affects no row and is rolled back; a printed count above asked is refused by the
// CHECK constraint.
bool Journal::setPrinted(int64_t run, int32_t printed)
{
    if (!beginWrite())
        return false;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("UPDATE runs SET printed = ? WHERE id = ?"));
    q.addBindValue(printed);
    q.addBindValue(qlonglong(run));
    if (!q.exec() || q.numRowsAffected() != 1) {
        lastError_ = q.lastError().text();
        rollback();
        return false;
    }
    return commit();
}

bool Journal::recordReprint(int64_t run, int32_t number, const QString &target)
{
    // The run is looked up before the write transaction; only numbers the run counts as printed,
    // by RunRecord::hasPrinted, can be reprinted.
    const std::optional<RunRecord> r = this->run(run);
    if (!r || !r->hasPrinted(number))
        return false;
    if (!beginWrite())
        return false;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("INSERT INTO reprints(run_id, number, printed_at, target) VALUES(?,?,?,?)"));
    q.addBindValue(qlonglong(run));
    q.addBindValue(number);
    q.addBindValue(timeText(QDateTime::currentDateTime()));
    q.addBindValue(textValue(target));
    if (!q.exec()) {
        lastError_ = q.lastError().text();
        rollback();
        return false;
    }
    return commit();
}

bool Journal::voidTicket(int64_t run, int32_t number, const QString &reason)
{
    const std::optional<RunRecord> r = this->run(run);
    if (!r || !r->hasPrinted(number)) {
        lastError_ = QStringLiteral("Die Nummer %1 wurde im Druck %2 nicht gedruckt.").arg(number).arg(run);
        return false;
    }
    if (!beginWrite())
        return false;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // Voiding a ticket again replaces its reason and time, keeping one row per ticket.
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO voids(run_id, number, reason, voided_at) VALUES(?,?,?,?)"));
    q.addBindValue(qlonglong(run));
    q.addBindValue(number);
    q.addBindValue(textValue(reason));
    q.addBindValue(timeText(QDateTime::currentDateTime()));
    if (!q.exec()) {
        lastError_ = q.lastError().text();
        rollback();
        return false;
    }
    return commit();
}

// Runs come newest first. Voids and reprints are read in one query, flagged 0 and 1 and sorted by
// run and number, so each run's lists come out ascending; a ticket reprinted twice appears twice
// in reprints. A failed query leaves the result empty or without these lists.
std::vector<RunRecord> Journal::runs() const
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    std::vector<RunRecord> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT %1 FROM runs ORDER BY id DESC").arg(RunColumns));
    while (q.next())
        out.push_back(runFrom(q));
    QSqlQuery v(db);
    v.setForwardOnly(true);
    v.exec(QStringLiteral("SELECT run_id, number, 0 FROM voids UNION ALL SELECT run_id, number, 1 FROM reprints"
                          " ORDER BY 1, 2"));
    while (v.next()) {
        const int64_t id = v.value(0).toLongLong();
        for (RunRecord &r : out)
            if (r.id == id)
                (v.value(2).toInt() == 0 ? r.voided : r.reprints).push_back(v.value(1).toInt());
    }
    return out;
}

std::optional<RunRecord> Journal::run(int64_t id) const
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT %1 FROM runs WHERE id = ?").arg(RunColumns));
    q.addBindValue(qlonglong(id));
    // nullopt for an unknown id as well as for a failed query.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return runFrom(q);
}

// Takes the newest run of the event that printed anything; its range is first to first+printed-1,
// so first 101 with 50 printed gives 101 to 150.
std::optional<PrintedRange> Journal::lastPrinted(const EventFieldValues &event) const
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT id, first_number, printed, printed_at FROM runs WHERE title = ? AND"
                             " performance = ? AND event_date = ? AND printed > 0 ORDER BY id DESC LIMIT 1"));
    q.addBindValue(textValue(title(event)));
    q.addBindValue(textValue(performance(event)));
    q.addBindValue(textValue(eventDate(event)));
    if (!q.exec() || !q.next())
        return std::nullopt;
    const int32_t first = q.value(1).toInt();
    return PrintedRange{q.value(0).toLongLong(), first, int32_t(first + q.value(2).toInt() - 1), timeFrom(q.value(3))};
}

// Gives one past the highest number printed for the event; MAX over no rows is NULL, which gives
// nullopt. The value is held to INT32_MAX.
std::optional<int32_t> Journal::nextUnprinted(const EventFieldValues &event) const
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT MAX(first_number + printed) FROM runs WHERE title = ? AND performance = ?"
                             " AND event_date = ? AND printed > 0"));
    q.addBindValue(textValue(title(event)));
    q.addBindValue(textValue(performance(event)));
    q.addBindValue(textValue(eventDate(event)));
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return std::nullopt;
    return int32_t(std::min<qlonglong>(q.value(0).toLongLong(), INT32_MAX));
}

// Finds runs of the event whose printed range overlaps first to first+count-1, and clips each to
// the asked range: asking 140 to 160 against a run that printed 101 to 150 gives 140 to 150. The
// last number is computed in 64 bits so a range near INT32_MAX does not overflow.
std::vector<PrintedRange> Journal::printedBefore(const EventFieldValues &event, int32_t first, int32_t count) const
{
    std::vector<PrintedRange> out;
    if (count <= 0)
        return out;
    const int64_t last = int64_t(first) + count - 1;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT id, first_number, printed, printed_at FROM runs WHERE title = ? AND"
                             " performance = ? AND event_date = ? AND printed > 0 AND first_number <= ? AND"
                             " first_number + printed - 1 >= ? ORDER BY id"));
    q.addBindValue(textValue(title(event)));
    q.addBindValue(textValue(performance(event)));
    q.addBindValue(textValue(eventDate(event)));
    q.addBindValue(qlonglong(last));
    q.addBindValue(first);
    if (!q.exec())
        return out;
    while (q.next()) {
        const int64_t from = q.value(1).toLongLong(), to = from + q.value(2).toLongLong() - 1;
        out.push_back({q.value(0).toLongLong(), int32_t(std::max<int64_t>(from, first)),
                       int32_t(std::min<int64_t>(to, last)), timeFrom(q.value(3))});
    }
    return out;
}

QString Journal::seatOf(int64_t run, int32_t number) const
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT seat FROM seats WHERE run_id = ? AND number = ?"));
    q.addBindValue(qlonglong(run));
    q.addBindValue(number);
    if (q.exec() && q.next())
        return q.value(0).toString();
    // An empty string when the ticket has no seat row or the query fails.
    return {};
}

DoorAnswer Journal::check(QByteArrayView code, const EventFieldValues &doorEvent, bool admit, bool logged)
{
    DoorAnswer answer;
    const std::optional<TicketCodeContent> content = readTicketCode(code, key_);
    // With writing, the transaction begins before the lookup, so the decision and the admission
    // see the same state and no other door station can admit the same ticket in between.
    const bool writing = admit || logged;
    if (writing && !beginWrite()) {
        answer.status = DoorStatus::Invalid;
        answer.notRecorded = true;
        return answer;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    auto decide = [&]() {
        // An unreadable code, or one naming run 0, leaves the answer with its initial status and
        // run 0.
        if (!content || content->run == 0)
            return;
        answer.run = content->run;
        answer.number = content->number;
        // The query is prepared once and kept for later checks; the destructor resets it before
        // closing the connection.
        if (!checkQuery_) {
            checkQuery_ = std::make_unique<QSqlQuery>(db);
            checkQuery_->setForwardOnly(true);
            checkQuery_->prepare(QStringLiteral("SELECT r.event_fields, r.first_number, r.printed,"
                                                " (SELECT COUNT(*) FROM reprints p WHERE p.run_id = r.id AND p.number = ?),"
                                                " v.reason, a.admitted_at, s.seat FROM runs r"
                                                " LEFT JOIN voids v ON v.run_id = r.id AND v.number = ?"
                                                " LEFT JOIN admissions a ON a.run_id = r.id AND a.number = ?"
                                                " LEFT JOIN seats s ON s.run_id = r.id AND s.number = ?"
                                 " WHERE r.id = ?"));
        }
        QSqlQuery &q = *checkQuery_;
        // Placeholders 0 to 3 take the ticket number for the reprint count and the void, admission
        // and seat joins, placeholder 4 the run id.
        for (int i = 0; i < 4; ++i)
            q.bindValue(i, content->number);
        q.bindValue(4, qlonglong(content->run));
        const bool found = q.exec() && q.next();
        // Finished before the answer returns, so a write of this transaction never waits on it.
        const auto done = qScopeGuard([&q] { q.finish(); });
        if (!found)
            return;
        const int64_t first = q.value(1).toLongLong(), printed = q.value(2).toLongLong();
        // A ticket counts as printed inside first to first+printed-1 or after any reprint: with
        // first 101 and 50 printed, 150 is printed and 151 only if reprinted.
        const bool wasPrinted = (content->number >= first && content->number < first + printed) || q.value(3).toInt() > 0;
        if (!wasPrinted)
            return;
        answer.event = fieldsFrom(q.value(0));
        answer.seat = q.value(6).toString();
        // Voided wins over another event, which wins over an earlier admission; so a voided ticket
        // of another event reads Voided.
        if (!q.value(4).isNull()) {
            answer.status = DoorStatus::Voided;
            answer.voidReason = q.value(4).toString();
        } else if (!sameEvent(answer.event, doorEvent)) {
            answer.status = DoorStatus::OtherEvent;
        } else if (!q.value(5).isNull()) {
            answer.status = DoorStatus::AdmittedBefore;
            answer.admittedAt = timeFrom(q.value(5));
        } else {
            answer.status = DoorStatus::Valid;
        }
    };
    decide();
    if (!writing)
        return answer;
    const QDateTime now = QDateTime::currentDateTime();
    bool ok = true;
    // Only Valid answers are admitted; the primary key of admissions refuses a second row for the
    // same ticket, which fails the whole transaction.
    if (answer.status == DoorStatus::Valid && admit) {
        QSqlQuery a(db);
        a.prepare(QStringLiteral("INSERT INTO admissions(run_id, number, admitted_at) VALUES(?,?,?)"));
        a.addBindValue(qlonglong(answer.run));
        a.addBindValue(answer.number);
        a.addBindValue(timeText(now));
        ok = a.exec();
        answer.admittedAt = now;
    }
    // Every answer is logged when asked for, including unreadable codes with run 0.
    if (ok && logged) {
        QSqlQuery l(db);
        l.prepare(QStringLiteral("INSERT INTO door_log(at, run_id, number, result) VALUES(?,?,?,?)"));
        l.addBindValue(timeText(now));
        l.addBindValue(qlonglong(answer.run));
        l.addBindValue(answer.number);
        l.addBindValue(doorResultText(answer.status));
        ok = l.exec();
    }
    if (!ok || !commit()) {
        // Not recorded, so not admitted: the ticket must be scanned again.
        rollback();
        answer.status = DoorStatus::Invalid;
        answer.notRecorded = true;
    }
    return answer;
}

// Deletes the admission and logs "Zurückgenommen" in one transaction; it fails unless exactly one
// admission row existed.
bool Journal::takeBack(int64_t run, int32_t number)
{
    if (!beginWrite())
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM admissions WHERE run_id = ? AND number = ?"));
    q.addBindValue(qlonglong(run));
    q.addBindValue(number);
    if (!q.exec() || q.numRowsAffected() != 1) {
        rollback();
        return false;
    }
    QSqlQuery l(db);
    l.prepare(QStringLiteral("INSERT INTO door_log(at, run_id, number, result) VALUES(?,?,?,?)"));
    l.addBindValue(timeText(QDateTime::currentDateTime()));
    l.addBindValue(qlonglong(run));
    l.addBindValue(number);
    l.addBindValue(QStringLiteral("Zurückgenommen"));
    if (!l.exec()) {
        rollback();
        return false;
    }
    return commit();
}

Journal::DoorCounts Journal::doorCounts(const EventFieldValues &event) const
{
    DoorCounts counts;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // printed and admitted count only the event, rejected counts every door_log row other than
    // Valid and "Zurückgenommen" across all events.
    q.prepare(QStringLiteral(
        "SELECT (SELECT COALESCE(SUM(printed), 0) FROM runs WHERE title = ? AND performance = ? AND event_date = ?),"
        " (SELECT COUNT(*) FROM admissions a JOIN runs r ON r.id = a.run_id WHERE r.title = ? AND"
        "  r.performance = ? AND r.event_date = ?),"
        " (SELECT COUNT(*) FROM door_log WHERE result NOT IN (?, ?))"));
    // The event values are bound twice, once for each of the first two subqueries, then the two
    // result texts.
    for (int i = 0; i < 2; ++i) {
        q.addBindValue(textValue(title(event)));
        q.addBindValue(textValue(performance(event)));
        q.addBindValue(textValue(eventDate(event)));
    }
    q.addBindValue(doorResultText(DoorStatus::Valid));
    q.addBindValue(QStringLiteral("Zurückgenommen"));
    // After a failed query counts keeps its initial values.
    if (q.exec() && q.next()) {
        counts.printed = q.value(0).toLongLong();
        counts.admitted = q.value(1).toLongLong();
        counts.rejected = q.value(2).toLongLong();
    }
    return counts;
}

std::vector<DoorLogEntry> Journal::doorLog(int limit) const
{
    std::vector<DoorLogEntry> out;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // Newest entries first; SQLite reads a negative LIMIT as no limit.
    q.prepare(QStringLiteral("SELECT id, at, run_id, number, result FROM door_log ORDER BY id DESC LIMIT ?"));
    q.addBindValue(limit);
    if (!q.exec())
        return out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), timeFrom(q.value(1)), q.value(2).toLongLong(), q.value(3).toInt(),
                       q.value(4).toString()});
    return out;
}

std::vector<TicketRow> Journal::printedTickets(const EventFieldValues &event) const
{
    std::vector<TicketRow> out;
    std::vector<RunRecord> all = runs();
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // runs() gives newest first, so walking it backwards lists tickets oldest run first, in number
    // order within each run.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const RunRecord &r = *it;
        if (!sameEvent(r.event, event) || r.printed <= 0)
            continue;
        QHash<int32_t, QString> seats, states;
        auto collect = [&](const QString &sql, QHash<int32_t, QString> &into, const QString &fixed) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(sql);
            q.addBindValue(qlonglong(r.id));
            if (q.exec())
                while (q.next())
                    into.insert(q.value(0).toInt(), fixed.isEmpty() ? q.value(1).toString() : fixed);
        };
        collect(QStringLiteral("SELECT number, seat FROM seats WHERE run_id = ?"), seats, {});
        collect(QStringLiteral("SELECT number FROM admissions WHERE run_id = ?"), states, QStringLiteral("eingelassen"));
        // Voids are collected after admissions and replace them in the hash, so an admitted ticket
        // that was later voided shows "gesperrt".
        collect(QStringLiteral("SELECT number FROM voids WHERE run_id = ?"), states, QStringLiteral("gesperrt"));
        for (int64_t n = r.first; n < int64_t(r.first) + r.printed; ++n) {
            const int32_t number = int32_t(n);
            // The code is rebuilt from the key, run id and number; tickets without a seat row take
            // the event's seat field, and tickets without a state show "gedruckt". Only numbers
            // inside the printed range are listed.
            out.push_back({number, makeTicketCode(key_, uint32_t(r.id), number),
                           seats.value(number, r.event[size_t(FieldSitzplatz - 1)]), r.id,
                           states.value(number, QStringLiteral("gedruckt"))});
        }
    }
    return out;
}
