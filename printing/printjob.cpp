/*
 * Prints a run by walking its tickets in order and drawing each one straight onto the printer's
 * pages, with the calibration's offsets and millimetre factors applied. printRun opens a single
 * painter and canvas for the whole job and starts a new page only when walkRun marks a ticket as
 * beginning a new sheet. It returns the job's state in PrintOutcome flags rather than as errors.
 * PDF output is checked afterwards for its end mark, and the test rectangle and the PDF printer
 * setup use the same check and the same coordinate rules.
 */
#include "printing/printjob.h"

#include "core/document.h"
#include "core/programfolder.h"
#include "core/prompts.h"
#include "printing/cuttinglines.h"
#include "printing/printscale.h"
#include "printing/runwalk.h"
#include "render/canvaspainter.h"
#include "render/cardrenderer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

QString printJobTitle()
{
    return QLatin1String(ProgramTitle) + QStringLiteral(" Eintrittskarte");
}

QString printFailedText()
{
    return QStringLiteral("Der Druckauftrag konnte nicht ausgeführt werden.");
}

void warnIfNotSquare(int dpiX, int dpiY)
{
    if (dpiX != dpiY)
        showMessage(QStringLiteral("Fehler"),
                    QStringLiteral("Diese Meldung dürfte nie erscheinen. Das Programm kann mit diesem Drucker "
                                   "wahrscheinlich nicht korrekt drucken."),
                    MsgIcon::Information);
}

// A file shorter than 8 bytes fails. Otherwise only the last 32 bytes are searched: a 1000-byte
// file is read from byte 968 on, and a 20-byte file from byte 0.
bool pdfFileIsComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8 || !file.seek(std::max<qint64>(0, file.size() - 32)))
        return false;
    return file.readAll().contains("%%EOF");
}

PrintOutcome printRun(QPrinter &printer, Document &doc, const CardRenderInputs &inputs, PrintRun &run,
                      const Calibration &calibration, const PrintProgress &progress)
{
    PrintOutcome outcome;
    doc.MmPerInchX = calibration.mmPerInchX();
    doc.MmPerInchY = calibration.mmPerInchY();
    const EttTyp &type = doc.ticketType;
    clampRun(run, type);
    printer.setDocName(printJobTitle());

    // From here on the scales return to the screen's however the run ends.
    PrintScaleScope scale(doc, 0);
    QPainter painter;
    if (!painter.begin(&printer))
        return outcome;
    outcome.started = true;
    const int dx = printer.logicalDpiX();
    const int dy = printer.logicalDpiY();
    // Only the horizontal resolution sets the print scale, so unequal resolutions trigger just a
    // message and the run goes on.
    warnIfNotSquare(dx, dy);
    doc.scale.PrintScale = dx / DocUnitsPerInch;

    const PlacementDevice device{double(dx), double(dy), doc.MmPerInchX, doc.MmPerInchY, calibration.LinksEd,
                                 calibration.ObenEd};
    // One canvas for the whole job: a picture drawn on every ticket is handed
    // to the printer as the same image each time.
    PainterCanvas canvas(painter);
    // The first page is already open once begin succeeds; walkRun never marks the first ticket
    // walked as a new sheet, so newPage is called only from the second sheet on.
    outcome.pages = 1;
    // walkRun's own return value is not needed here: how the walk ended is recorded in the
    // outcome's flags.
    walkRun(type, device, run, AllSheets, [&](const RunTicket &ticket) {
        if (ticket.newSheet) {
            if (!printer.newPage()) {
                outcome.failed = true;
                return false;
            }
            ++outcome.pages;
        }
        const TicketPlace &place = ticket.place;
        // This is set before drawing so that the card being drawn shows this ticket's number.
        doc.CurrentTicketNumber = ticket.number;
        DrawVCart(canvas, doc, inputs, place.W, place.H, place.W - place.X, place.H - place.Y,
                  doc.scale.PrintScale, false);
        canvas.clearClip();
        if (run.SchneidBtn) {
            drawCuttingFrame(painter, place.X, place.Y, place.W, place.H);
            drawCuttingFrame(painter, place.X, place.Y, place.W, place.H);
        }
        ++outcome.tickets;
        // Progress is reported after a ticket is finished; a false answer aborts the job, so no
        // further page is ejected.
        if (progress && !progress(outcome.tickets, run.KopiesED)) {
            outcome.cancelled = true;
            printer.abort();
            return false;
        }
        return true;
    });
    if (!painter.end())
        outcome.failed = true;
    // The PDF writer does not report failed writes (a full disk): the file must end complete.
    if (!outcome.cancelled && !outcome.failed && printer.outputFormat() == QPrinter::PdfFormat
        && !printer.outputFileName().isEmpty() && !pdfFileIsComplete(printer.outputFileName()))
        outcome.failed = true;
    // The ticket number continues after the last ticket actually drawn: with a first number of 101
    // and 25 tickets done, it becomes 126, even when the run was cancelled partway through.
    doc.CurrentTicketNumber = run.FirstKartenNrEd + outcome.tickets;
    return outcome;
}

bool printTestRectangle(QPrinter &printer)
{
    printer.setDocName(QLatin1String(TestPrintTitle));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int dx = printer.logicalDpiX();
    const int dy = printer.logicalDpiY();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(192, 192, 192));
    // GDI's Rectangle: the outline runs inside (0, 0)..(right, bottom), right and bottom exclusive.
    const int right = truncToInt32(100 / MmPerInch * dx);
    const int bottom = truncToInt32(100 / MmPerInch * dy);
    painter.drawRect(QRectF(0.5, 0.5, right - 1, bottom - 1));
    if (!painter.end())
        return false;
    // For a real printer, or a PDF without a file name, a successful end is enough.
    return printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()
           || pdfFileIsComplete(printer.outputFileName());
}

void setUpPdfPrinter(QPrinter &printer, const QString &fileName, int dpi)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setResolution(dpi);
    // With no margins and setFullPage, device coordinate (0, 0) is the top-left corner of the
    // paper, not of the printable area.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
}
