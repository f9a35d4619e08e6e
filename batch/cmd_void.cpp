// pelladromika-batch void: voids one printed number of a recorded run.
#include "batch/batchcommand.h"
#include "batch/jsonwriter.h"
#include "batch/renderoptions.h"
#include "core/programfolder.h"
#include "journal/journal.h"

namespace {

// Shown by batchUsageError on every malformed call, and registered with the command so that the
// help of main lists it.
const QString Usage = QStringLiteral("void NUMBER --run ID [--reason TEXT]");

int runVoid(const QStringList &arguments)
{
    // A copy, because the take functions remove what they consume; afterwards exactly one
    // argument, the number, must remain.
    QStringList args = arguments;
    int run = -1;
    QString reason;
    bool ok = true;
    takeOption(args, QStringLiteral("--reason"), reason, ok);
    // --run is required and must be at least 1; any option problem or extra argument is a usage
    // error.
    if (!ok || !args.contains(QStringLiteral("--run")) || !takeInt(args, QStringLiteral("--run"), run) || run < 1
        || args.size() != 1)
        return batchUsageError(Usage);
    bool isNumber = false;
    // Any integer passes here, zero and negatives included; whether it belongs to the run is left
    // to voidTicket.
    const int number = args.at(0).toInt(&isNumber);
    if (!isNumber)
        return batchUsageError(Usage);
    QString error;
    const std::unique_ptr<Journal> journal = Journal::open(ProgramFolder(), &error);
    if (!journal)
        return batchFailure(QStringLiteral("Das Druckprotokoll konnte nicht geöffnet werden.\n%1").arg(error));
    if (!journal->voidTicket(run, number, reason))
        return batchFailure(journal->lastError());
    JsonWriter json;
    // One JSON object echoing the run and the voided number, for example run 3 and voided 17.
    json.beginObject().key("run").value(int64_t(run)).key("voided").value(int64_t(number)).endObject();
    batchPrint(json.take() + '\n');
    return BatchOk;
}

// The registration at namespace scope adds the command to batchCommands, where main finds it by
// name.
const BatchCommandRegistration registration({QStringLiteral("void"), Usage, runVoid});

} // namespace
