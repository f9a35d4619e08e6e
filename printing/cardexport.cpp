/*
 * Turns the document's card into a picture file, for example for an e-mail attachment.
 * renderCardForExport draws one ticket into an image at the export resolution: it switches the
 * document to that ticket number and to a print scale, draws through a PainterCanvas, then sets
 * both back. EMailBtnClick converts that image, asks for a file name and saves it. The saved
 * format comes from the typed extension or from the chosen filter.
 */
#include "printing/cardexport.h"

#include "core/document.h"
#include "core/programfolder.h"
#include "core/prompts.h"
#include "imaging/dibholder.h"
#include "imaging/dibqimage.h"
#include "imaging/fileerrors.h"
#include "printing/printjob.h"
#include "printing/savefilter.h"
#include "render/canvaspainter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

QSize exportCardSize(const EttTyp &type)
{
    // Card sizes are in millimetres: mm / MmPerInch gives inches, times ExportPixelsPerInch gives
    // pixels, and any fraction is cut off.
    return QSize(truncToInt32(type.CardWidth / MmPerInch * ExportPixelsPerInch),
                 truncToInt32(type.CardHeight / MmPerInch * ExportPixelsPerInch));
}

QImage renderCardForExport(Document &doc, const CardRenderInputs &inputs, int32_t ticketNumber)
{
    const QSize size = exportCardSize(doc.ticketType);
    // The card must fit in a picture of the image library (checked in bytes before
    // anything is allocated): a damaged or huge type must not take gigabytes.
    if (size.width() <= 0 || size.height() <= 0 || size.width() > MaxDibSide || size.height() > MaxDibSide
        || int64_t(dibRowBytes(size.width(), 24)) * size.height() > MaxDibBytes)
        return {};
    QImage image(size, QImage::Format_RGB32);
    // A null image here means the allocation itself failed, even though the size passed the
    // limits.
    if (image.isNull())
        return {};
    image.fill(Qt::white);

    // The caller's ticket number is kept and restored, so an export never changes which ticket the
    // document shows.
    const int32_t previousTicket = doc.CurrentTicketNumber;
    doc.CurrentTicketNumber = ticketNumber;
    doc.scale.UsePrintScale = true;
    // Document units are mapped straight to export pixels, making the drawing match the size from
    // exportCardSize.
    doc.scale.PrintScale = ExportPixelsPerInch / DocUnitsPerInch;
    {
        // The painter lives only in this scope, so painting ends before the image is returned.
        QPainter painter(&image);
        PainterCanvas canvas(painter, &image);
        DrawVCart(canvas, doc, inputs, size.width(), size.height(), size.width(), size.height(),
                  doc.scale.PrintScale, false);
    }
    // The print scale is always left off afterwards, whatever it was before the call.
    doc.scale.UsePrintScale = false;
    doc.CurrentTicketNumber = previousTicket;
    return image;
}

int exportSaveFormat(int filterIndex)
{
    return saveFormatOfFilter(filterIndex);
}

QString exportExtension(int filterIndex)
{
    return saveExtensionOfFilter(filterIndex);
}

int saveFormatForExtension(const QString &fileName)
{
    return saveFormatOfExtension(fileName);
}

ExportTarget exportTarget(const QString &typed, int filterIndex)
{
    // A non-zero format means the typed name already has a known extension, so it is kept as
    // typed; otherwise the filter's extension is appended and the filter's format is used.
    if (const int format = saveFormatForExtension(typed))
        return {typed, format};
    return {typed + exportExtension(filterIndex), exportSaveFormat(filterIndex)};
}

PrinterResolution defaultPrinterResolution()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer the resolution stays default-constructed.
    if (info.isNull())
        return {};
    QPrinter printer(info, QPrinter::HighResolution);
    return {printer.physicalDpiX(), printer.physicalDpiY()};
}

// Returns the written file name, or an empty string when the DIB is empty, no file name was chosen
// or saving failed; a failed save also shows a message.
QString EMailBtnClick(Document &doc, const CardRenderInputs &inputs, int32_t firstTicketNumber,
                      const PrinterResolution &printer)
{
    warnIfNotSquare(printer.x, printer.y);

    const QImage card = renderCardForExport(doc, inputs, firstTicketNumber);
    const DibHolder dib(dibFromQImage(card));
    if (dib.isEmpty())
        return {};

    Prompt request;
    request.caption = QStringLiteral("Visitenkarte für eMail-Anhang speichern");
    request.filter = GetDIBSaveFilter();
    request.confirmOverwrite = true;
    const PromptAnswer answer = askSaveFile(request);
    QString written;
    if (!answer.fileName.isEmpty()) {
        const ExportTarget target = exportTarget(answer.fileName, answer.filterIndex);
        const FileWriteResult result = saveDibReporting(dib, target.fileName, target.format);
        if (result.ok())
            written = target.fileName;
        else
            showMessage(QString(), QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!"),
                        MsgIcon::Information, MsgOk, fileFailureDetail(target.fileName, result.reason));
    }
    return written;
}

QString exportedStatusText(const QString &fileName)
{
    return QStringLiteral("Karte als %1 gespeichert").arg(fileNamePart(fileName));
}
