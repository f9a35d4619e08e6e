// pelladromika-batch print: the print command of a design, into a PDF file or
// to an installed printer, with the calibration of the program folder.
#include "batch/batchcommand.h"
#include "batch/filechecks.h"
#include "batch/jsonwriter.h"
#include "batch/renderoptions.h"
#include "core/document.h"
#include "core/programfolder.h"
#include "journal/journal.h"
#include "printing/printjob.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString Usage = QStringLiteral(
    "print DESIGN.etr OUT.pdf [--used U] [--count N] [--first F] [--cut 0or1] [--dpi R] [--printer NAME] "
    "[--event I] [--bez TEXT] [--seat-list FILE] [--seat-check 0or1] [--record]");

// The run as the journal keeps it.
RunStart recordedRunStart(const Document &doc, const CardRenderInputs &inputs, const PrintRun &run,
                          const QString &designFile, const QString &target)
{
    RunStart start;
    if (inputs.placeholders.eventCurrent)
        start.event = inputs.placeholders.values;
    start.designFile = fileNamePart(designFile);
    start.ticketType = doc.ticketType.typeName();
    start.first = run.FirstKartenNrEd;
    start.asked = run.KopiesED;
    start.target = target;
    if (inputs.placeholders.useSeatList)
        start.seatLines = inputs.placeholders.seatList;
    return start;
}

int runPrint(const QStringList &arguments)
{
    QStringList args = arguments;
    PrintRun run;
    int dpi = 600;
    QString printerName;
    bool ok = true;
    const bool toPrinter = takeOption(args, QStringLiteral("--printer"), printerName, ok);
    const bool record = args.removeAll(QStringLiteral("--record")) > 0;
    if (!ok || !takeRunOptions(args, run) || !takeInt(args, QStringLiteral("--dpi"), dpi) || dpi < 1) {
        noteUsageProblem(QStringLiteral("--dpi erwartet eine Zahl größer als 0"));
        return batchUsageError(Usage);
    }
    CardRenderInputs inputs;
    Document doc;
    if (const int status = takeDesignArguments(args, Usage, inputs, doc); status != BatchOk)
        return status;

    // A PDF that cannot be written is reported with its name and the reason before
    // the printer is asked for anything.
    const QString pdf = QFileInfo(args.at(1)).absoluteFilePath();
    if (!toPrinter) {
        if (const int status = checkOutputFile(pdf, printFailedText()); status != BatchOk)
            return status;
    }
    std::unique_ptr<QPrinter> printer;
    if (toPrinter) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        if (info.isNull())
            return batchFailure(QStringLiteral("Der Drucker \"%1\" ist nicht installiert.").arg(printerName));
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        setUpPdfPrinter(*printer, pdf, dpi);
    }
    // A recorded run is in the journal before its first ticket is drawn: the
    // run id is part of every checked code.
    std::unique_ptr<Journal> journal;
    std::optional<int64_t> runId;
    if (record) {
        QString reason;
        journal = Journal::open(ProgramFolder(), &reason);
        if (journal) {
            clampRun(run, doc.ticketType);
            runId = journal->beginRun(recordedRunStart(doc, inputs, run, args.at(0),
                                                       toPrinter ? printerName : QFileInfo(args.at(1)).absoluteFilePath()));
            reason = journal->lastError();
        }
        if (!runId)
            return batchFailure(QStringLiteral("Das Druckprotokoll konnte nicht geschrieben werden.\n%1").arg(reason));
        inputs.ticketCodeRun = uint32_t(*runId);
        inputs.ticketCodeKey = journal->key();
    }
    const PrintOutcome outcome = printRun(*printer, doc, inputs, run, readCalibration());
    // Whatever may have reached the printer counts as printed: a number
    // recorded too many only skips a number, one too few would turn away a
    // real ticket at the door.
    if (runId && outcome.started && !journal->setPrinted(*runId, outcome.tickets))
        return batchFailure(QStringLiteral("Das Druckprotokoll konnte nicht geschrieben werden.\n%1").arg(journal->lastError()));
    if (!outcome.started || outcome.failed)
        return batchFailure(printFailedText(), toPrinter ? QString() : writeFailureDetail(pdf));

    JsonWriter json;
    json.beginObject().key("pages").value(int64_t(outcome.pages)).key("tickets").value(int64_t(outcome.tickets));
    if (runId)
        json.key("run").value(*runId);
    json.endObject();
    batchPrint(json.take() + '\n');
    return BatchOk;
}

const BatchCommandRegistration registration({QStringLiteral("print"), Usage, runPrint});

} // namespace
