// pelladromika-batch export: the card image export of a design file.
#include "batch/batchcommand.h"
#include "batch/filechecks.h"
#include "imaging/fileerrors.h"
#include "batch/renderoptions.h"
#include "core/designcommands.h"
#include "core/document.h"
#include "imaging/dibholder.h"
#include "imaging/dibqimage.h"
#include "printing/cardexport.h"

#include <QFileInfo>
#include <cerrno>

namespace {

const QString Usage = QStringLiteral(
    "export DESIGN.etr OUT [--format N] [--ticket N] [--event I] [--bez TEXT] [--seat-list FILE] "
    "[--seat-check 0or1]   (format 3..13; without it OUT's extension decides, .png writes PNG)");

int runExport(const QStringList &arguments)
{
    QStringList args = arguments;
    int format = 0, ticket = 1;
    // A format of 0 stands for no --format given; the ticket number defaults to 1.
    if (!takeInt(args, QStringLiteral("--format"), format) || !takeInt(args, QStringLiteral("--ticket"), ticket))
        return batchUsageError(Usage);
    CardRenderInputs inputs;
    if (const int status = takeRenderInputs(args, Usage, inputs); status != BatchOk)
        return status;
    if (format != 0 && (format < 3 || format > 13))
        noteUsageProblem(QStringLiteral("--format erwartet eine Zahl von 3 bis 13"));
    // The format problem is noted before expectArguments runs, so when both are wrong the usage
    // error names the format.
    if (!expectArguments(args, 2) || (format != 0 && (format < 3 || format > 13)))
        return batchUsageError(Usage);
    const QString design = QFileInfo(args.at(0)).absoluteFilePath();
    const QString out = QFileInfo(args.at(1)).absoluteFilePath();
    // Without --format, a ".png" ending in any case selects PNG; otherwise the extension gives the
    // format number. "card.PNG" writes PNG, while an unknown ending leaves 0 and is a usage error.
    const bool png = format == 0 && out.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (format == 0 && !png)
        format = saveFormatForExtension(out);
    if (format == 0 && !png) {
        noteUsageProblem(QStringLiteral("unbekannte Dateiendung: %1").arg(args.at(1)));
        return batchUsageError(Usage);
    }
    if (const int status = checkOutputFile(out, saveFailedText()); status != BatchOk)
        return status;

    // Messages of the design reader go to standard error through the prompt seam.
    Document doc;
    // The design file is checked first, and OpenItNow runs only when that check passes; any
    // outcome other than Failed goes on to rendering.
    if (checkDesignFile(design) != BatchOk || DesignCommands::OpenItNow(doc, design) == DesignCommands::OpenOutcome::Failed)
        return BatchFailed;

    const QImage card = renderCardForExport(doc, inputs, ticket);
    // The rendered QImage is converted to a DIB for the image library; an empty result is reported
    // as out of memory.
    const DibHolder dib(dibFromQImage(card));
    if (dib.isEmpty())
        return batchFailure(saveFailedText(), fileFailureDetail(out, ENOMEM));
    // PNG output uses its own writer; the other formats succeed only when SaveDib returns 1.
    if (!(png ? saveDibAsPng(dib, out) : SaveDib(dib, out, format) == 1))
        return batchFailure(saveFailedText(), writeFailureDetail(out));
    return BatchOk;
}

const BatchCommandRegistration registration({QStringLiteral("export"), Usage, runExport});

} // namespace
