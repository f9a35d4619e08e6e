// pelladromika-batch check: the door check of one ticket code.
#include "batch/batchcommand.h"
#include "batch/jsonwriter.h"
#include "batch/renderoptions.h"
#include "core/programfolder.h"
#include "events/eventdatabase.h"
#include "journal/journal.h"

namespace {

const QString Usage = QStringLiteral("check CODE [--event I] [--admit]");

// The event chosen at the door: the given one, else the default event.
bool doorEvent(int index, bool given, EventFieldValues &event)
{
    // An unreadable event database is treated as empty, so no index is valid then.
    const EventDatabase db = readEventDatabaseFile(eventDatabasePath()).value_or(EventDatabase{});
    if (!given)
        index = db.DefaultEventIndex;
    // An invalid index is an error only when --event was given; without it the event fields are
    // left unfilled and the check still runs.
    if (!db.validIndex(index))
        return !given;
    // Field numbers run from 1 to EventFieldCount while the array is zero-based, hence the i - 1.
    for (int i = 1; i <= EventFieldCount; ++i)
        event[size_t(i - 1)] = db.events[size_t(index)].field(i);
    return true;
}

int runCheck(const QStringList &arguments)
{
    QStringList args = arguments;
    int eventIndex = -1;
    // Whether --event was present is read before takeInt removes it from args.
    const bool eventGiven = args.contains(QStringLiteral("--event"));
    const bool admit = args.removeAll(QStringLiteral("--admit")) > 0;
    if (!takeInt(args, QStringLiteral("--event"), eventIndex) || args.size() != 1)
        return batchUsageError(Usage);
    EventFieldValues event;
    if (!doorEvent(eventIndex, eventGiven, event))
        return batchUsageError(Usage);
    QString reason;
    const std::unique_ptr<Journal> journal = Journal::open(ProgramFolder(), &reason);
    if (!journal)
        return batchFailure(QStringLiteral("Das Druckprotokoll konnte nicht geöffnet werden.\n%1").arg(reason));
    // The code is passed as Latin-1 bytes. With --admit the entry is also stored, and a failure to
    // store it is reported instead of the answer.
    const DoorAnswer answer = journal->check(args.at(0).toLatin1(), event, admit);
    if (answer.notRecorded)
        return batchFailure(QStringLiteral("Der Einlass konnte nicht gespeichert werden.\n%1").arg(journal->lastError()));
    JsonWriter json;
    json.beginObject()
        .key("status").value(doorStatusName(answer.status))
        .key("number").value(int64_t(answer.number))
        .key("run").value(answer.run)
        .endObject();
    batchPrint(json.take() + '\n');
    return BatchOk;
}

const BatchCommandRegistration registration({QStringLiteral("check"), Usage, runCheck});

} // namespace
