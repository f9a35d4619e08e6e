// types: the ticket-type list of the program folder as JSON.
#include "batch/batchcommand.h"
#include "batch/tickettypejson.h"
#include "printing/tickettypelist.h"

static int runTypes(const QStringList &args)
{
    if (!expectArguments(args, 0))
        return batchUsageError(QStringLiteral("types"));
    // load() is not checked; once the arguments pass, the list is printed with whatever it holds,
    // possibly nothing, and the status is BatchOk.
    TicketTypeList list;
    list.load();
    JsonWriter json;
    json.beginObject().key("types").beginArray();
    for (const EttTyp &t : list.types)
        writeTicketType(json, t);
    json.endArray().endObject();
    batchPrint(json.take() + '\n');
    return BatchOk;
}

static BatchCommandRegistration registration({QStringLiteral("types"), QStringLiteral("types"), runTypes});
