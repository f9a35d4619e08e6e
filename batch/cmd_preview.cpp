// pelladromika-batch preview: the print preview surface of a design as PNG.
#include "batch/batchcommand.h"
#include "batch/filechecks.h"
#include "imaging/atomicfile.h"
#include "imaging/fileerrors.h"
#include "batch/jsonwriter.h"
#include "batch/renderoptions.h"
#include "core/document.h"
#include "printing/sheetpreview.h"

#include <QFileInfo>
#include <QBuffer>
#include <cerrno>

namespace {

const QString Usage = QStringLiteral(
    "preview DESIGN.etr OUT.png [--used U] [--count N] [--first F] [--page P] [--cut 0or1] [--preview-dpi D] "
    "[--printer-dpi R] [--printable-px W H] [--event I] [--bez TEXT] [--seat-list FILE] [--seat-check 0or1]");

// Pops "--printable-px W H".
bool takePrintableArea(QStringList &args, PreviewDevice &device)
{
    const qsizetype at = args.indexOf(QStringLiteral("--printable-px"));
    if (at < 0)
        return true;
    // Noted in advance because every false return below is this option's fault.
    noteUsageProblem(QStringLiteral("--printable-px erwartet zwei Zahlen größer als 0"));
    // Both values must follow the name; the three entries are removed only when they are all
    // present.
    if (at + 2 >= args.size())
        return false;
    bool okW = false, okH = false;
    device.pageWidth = args.at(at + 1).toInt(&okW);
    device.pageHeight = args.at(at + 2).toInt(&okH);
    args.remove(at, 3);
    // Non-numbers and values of 0 or less are rejected, even though the entries have already been
    // removed.
    return okW && okH && device.pageWidth > 0 && device.pageHeight > 0;
}

int runPreview(const QStringList &arguments)
{
    QStringList args = arguments;
    PrintRun run;
    PreviewDevice device;
    // The printer resolution defaults to the preview device's own, and the preview resolution
    // defaults to InitialPreviewDpi.
    int previewDpi = InitialPreviewDpi, printerDpi = device.dpiX;
    if (!takeRunOptions(args, run) || !takeInt(args, QStringLiteral("--preview-dpi"), previewDpi)
        || !takeInt(args, QStringLiteral("--printer-dpi"), printerDpi) || !takePrintableArea(args, device)
        || previewDpi < 1 || printerDpi < 1) {
        // The option readers note their own problems first, so this dpi message shows only when
        // none came before it.
        noteUsageProblem(QStringLiteral("--preview-dpi und --printer-dpi erwarten Zahlen größer als 0"));
        return batchUsageError(Usage);
    }
    // One --printer-dpi value sets both axes of the device.
    device.dpiX = device.dpiY = printerDpi;
    CardRenderInputs inputs;
    Document doc;
    // Once this returns BatchOk, the output path is read as the second remaining argument.
    if (const int status = takeDesignArguments(args, Usage, inputs, doc); status != BatchOk)
        return status;
    const QString out = QFileInfo(args.at(1)).absoluteFilePath();
    if (const int status = checkOutputFile(out, saveFailedText()); status != BatchOk)
        return status;
    // The run is clamped to the ticket type before rendering, and the values printed below are the
    // clamped ones.
    clampRun(run, doc.ticketType);
    const QImage surface = renderPreview(doc, inputs, run, device, previewDpi);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (surface.isNull() || !surface.save(&buffer, "PNG"))
        return batchFailure(saveFailedText(), fileFailureDetail(out, ENOMEM));
    if (const FileWriteResult written = writeFileAtomicallyReporting(out, png); !written.ok())
        return batchFailure(saveFailedText(), fileFailureDetail(out, written.reason));

    // After the file is written, the clamped run's used and page values and the surface size are
    // printed for the caller.
    JsonWriter json;
    json.beginObject()
        .key("UsedED").value(int64_t(run.UsedED))
        .key("PageEd").value(int64_t(run.PageEd))
        .key("width").value(int64_t(surface.width()))
        .key("height").value(int64_t(surface.height()))
        .endObject();
    batchPrint(json.take() + '\n');
    return BatchOk;
}

const BatchCommandRegistration registration({QStringLiteral("preview"), Usage, runPreview});

} // namespace
