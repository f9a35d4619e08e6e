/*
 * Parses the options shared by the rendering commands into CardRenderInputs and PrintRun. Each
 * take function removes the options it consumes from args, so callers can count the positional
 * arguments that remain. Problems are first noted with noteUsageProblem and then reported through
 * batchUsageError with the command's usage text. takeDesignArguments chains the steps: the render
 * options, then exactly two positional arguments, then opening the first of them as the design.
 */
#include "batch/renderoptions.h"

#include "batch/batchcommand.h"
#include "batch/filechecks.h"
#include "core/designcommands.h"
#include "core/document.h"
#include "events/eventdatabase.h"
#include "printing/seatlist.h"

#include <QFileInfo>

// An absent option leaves value unchanged and returns takeOption's ok; text that is not a number
// notes the problem and returns false, still leaving value unchanged.
bool takeInt(QStringList &args, const QString &name, int &value)
{
    QString text;
    bool ok = true;
    if (!takeOption(args, name, text, ok))
        return ok;
    bool isNumber = false;
    const int v = text.toInt(&isNumber);
    if (!isNumber) {
        noteUsageProblem(QStringLiteral("%1 erwartet eine Zahl").arg(name));
        return false;
    }
    value = v;
    return true;
}

namespace {

// The placeholders as the main window fills them for the chosen event.
bool fillEvent(PlaceholderInputs &in, int eventIndex, bool eventGiven)
{
    // A missing or unreadable event database counts as an empty one.
    const EventDatabase db = readEventDatabaseFile(eventDatabasePath()).value_or(EventDatabase{});
    const int index = eventGiven ? eventIndex : db.DefaultEventIndex;
    // With no events or an invalid index, this fails only when --event was given; otherwise the
    // placeholders stay unfilled and eventCurrent is untouched.
    if (db.EventCount() == 0)
        return !eventGiven;
    if (!db.validIndex(index))
        return !eventGiven;
    const EventRecord &record = db.events[size_t(index)];
    // Event fields are numbered from 1, so field i goes to index i - 1.
    for (int i = 1; i <= EventFieldCount; ++i) {
        in.values[size_t(i - 1)] = record.field(i);
        in.labels[size_t(i - 1)] = db.FieldLabels[size_t(i - 1)];
    }
    in.eventCurrent = true;
    return true;
}

} // namespace

int takeRenderInputs(QStringList &args, const QString &usage, CardRenderInputs &inputs)
{
    int eventIndex = -1, seatCheck = 1;
    QString bez = QStringLiteral("Kartennummer"), seatFile;
    bool ok = true;
    // Presence is recorded before takeInt removes the option, since eventIndex alone cannot show
    // afterwards whether --event was given.
    const bool eventGiven = args.contains(QStringLiteral("--event"));
    if (!takeInt(args, QStringLiteral("--event"), eventIndex) || !takeInt(args, QStringLiteral("--seat-check"), seatCheck))
        return batchUsageError(usage);
    takeOption(args, QStringLiteral("--bez"), bez, ok);
    takeOption(args, QStringLiteral("--seat-list"), seatFile, ok);
    // Noted before the combined check, so the usage error carries this message too.
    if (seatCheck != 0 && seatCheck != 1)
        noteUsageProblem(QStringLiteral("--seat-check erwartet 0 oder 1"));
    if (!ok || (seatCheck != 0 && seatCheck != 1))
        return batchUsageError(usage);

    PlaceholderInputs &ph = inputs.placeholders;
    if (!fillEvent(ph, eventIndex, eventGiven)) {
        noteUsageProblem(QStringLiteral("--event: keine Veranstaltung mit der Nummer %1").arg(eventIndex));
        return batchUsageError(usage);
    }
    ph.ticketLabel = bez;
    ph.useSeatList = seatCheck == 1;
    // The default seat list, into which the file of --seat-list is loaded when one is given.
    ph.seatList = generateSeatList(SeatListGenerator{});
    // The relative path is resolved once, so the load and the failure detail name the same file.
    const QString seatPath = QFileInfo(seatFile).absoluteFilePath();
    if (!seatFile.isEmpty() && !loadSeatListFile(seatPath, ph.seatList))
        return batchFailure(QStringLiteral("Beim Öffnen der Datei ist ein Fehler aufgetreten!"),
                            readFailureDetail(seatPath));
    return BatchOk;
}

bool takeRunOptions(QStringList &args, PrintRun &run)
{
    // Without --cut, cut stays 0 and SchneidBtn becomes false; the other fields keep the caller's
    // values when their options are absent.
    int cut = 0;
    if (!takeInt(args, QStringLiteral("--used"), run.UsedED) || !takeInt(args, QStringLiteral("--count"), run.KopiesED)
        || !takeInt(args, QStringLiteral("--first"), run.FirstKartenNrEd)
        || !takeInt(args, QStringLiteral("--page"), run.PageEd) || !takeInt(args, QStringLiteral("--cut"), cut))
        return false;
    if (cut != 0 && cut != 1) {
        noteUsageProblem(QStringLiteral("--cut erwartet 0 oder 1"));
        return false;
    }
    run.SchneidBtn = cut == 1;
    return true;
}

int takeDesignArguments(QStringList &args, const QString &usage, CardRenderInputs &inputs, Document &doc)
{
    if (const int status = takeRenderInputs(args, usage, inputs); status != BatchOk)
        return status;
    // Exactly two positional arguments must remain; only the first, the design, is used here.
    if (!expectArguments(args, 2))
        return batchUsageError(usage);
    // Messages of the design reader go to standard error through the prompt seam.
    const QString design = QFileInfo(args.at(0)).absoluteFilePath();
    if (checkDesignFile(design) != BatchOk
        || DesignCommands::OpenItNow(doc, design) == DesignCommands::OpenOutcome::Failed)
        return BatchFailed;
    return BatchOk;
}
