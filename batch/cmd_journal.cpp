// pelladromika-batch journal: the recorded print runs as JSON, newest first.
#include "batch/batchcommand.h"
#include "batch/jsonwriter.h"
#include "core/programfolder.h"
#include "journal/journal.h"

namespace {

const QString Usage = QStringLiteral("journal");

void writeNumbers(JsonWriter &json, const std::vector<int32_t> &numbers)
{
    json.beginArray();
    for (int32_t n : numbers)
        json.value(int64_t(n));
    json.endArray();
}

int runJournal(const QStringList &args)
{
    // No arguments are allowed. Unlike expectArguments, this check notes no problem, so the
    // general message is printed.
    if (!args.isEmpty())
        return batchUsageError(Usage);
    QString reason;
    const std::unique_ptr<Journal> journal = Journal::open(ProgramFolder(), &reason);
    if (!journal)
        return batchFailure(QStringLiteral("Das Druckprotokoll konnte nicht geöffnet werden.\n%1").arg(reason));
    JsonWriter json;
    json.beginObject().key("runs").beginArray();
    for (const RunRecord &r : journal->runs()) {
        json.beginObject()
            .key("run").value(r.id)
            .key("date").value(r.when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
            .key("event").value(r.event[size_t(FieldBezeichnung - 1)])
            .key("first").value(int64_t(r.first))
            .key("count").value(int64_t(r.asked))
            .key("printed").beginArray();
        // Printed numbers are derived as a range rather than stored: first 100 with 3 printed
        // gives 100, 101 and 102. The sum is formed in 64 bits so it cannot overflow a 32-bit
        // first.
        for (int64_t n = r.first; n < int64_t(r.first) + r.printed; ++n)
            json.value(n);
        json.endArray().key("voided");
        writeNumbers(json, r.voided);
        json.key("reprints");
        writeNumbers(json, r.reprints);
        json.endObject();
    }
    json.endArray().endObject();
    batchPrint(json.take() + '\n');
    return BatchOk;
}

const BatchCommandRegistration registration({QStringLiteral("journal"), Usage, runJournal});

} // namespace
