/*
 * Renders the preview of one sheet of a print run. previewDeviceOf reads the printer's resolution
 * and its page size in pixels, and previewSize scales that page down to the preview resolution.
 * renderPreview makes the image, and paintPreview draws each ticket of the shown sheet: it renders
 * the ticket into a QImage, copies it into a 24-bit DIB and draws that DIB. paintPreview leaves
 * doc.CurrentTicketNumber at the number after the run.
 */
#include "printing/sheetpreview.h"

#include "core/document.h"
#include "imaging/dibholder.h"
#include "printing/cuttinglines.h"
#include "printing/printscale.h"
#include "printing/runwalk.h"
#include "render/canvaspainter.h"
#include "render/cardrenderer.h"
#include "render/raster.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstring>

PreviewDevice previewDeviceOf(const QPrinter *printer)
{
    // Gives the default device when there is no printer or it reports a resolution or size of zero
    // or less.
    if (!printer || printer->resolution() <= 0 || printer->width() <= 0 || printer->height() <= 0)
        return {};
    return {printer->logicalDpiX(), printer->logicalDpiY(), printer->width(), printer->height()};
}

int32_t zoomedIn(int32_t previewDpi)
{
    // 96 zooms to 144; 200 would give 300, which is not below 300, so it stays 200.
    const int32_t d = 3 * previewDpi / 2;
    return d < 300 ? d : previewDpi;
}

int32_t zoomedOut(int32_t previewDpi)
{
    // 30 becomes 20; 15 would give 10, which is not above 10, so it stays 15.
    const int32_t d = 2 * previewDpi / 3;
    return d > 10 ? d : previewDpi;
}

QSize previewSize(const PreviewDevice &device, int32_t previewDpi)
{
    // Integer ratio of device to preview resolution, at least 1. At 600 dpi with a 96 dpi preview
    // the ratio is 6, so a page 4960 pixels wide becomes 826.
    const int32_t ratioX = std::max(1, device.dpiX / std::max(1, previewDpi));
    const int32_t ratioY = std::max(1, device.dpiY / std::max(1, previewDpi));
    return {device.pageWidth / ratioX, device.pageHeight / ratioY};
}

namespace {

// Copies the rendered ticket into the 24-bit picture of the same size.
void copyIntoDib(const QImage &ticket, const DibImage &dib)
{
    const int w = ticket.width();
    for (int y = 0; y < ticket.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(ticket.constScanLine(y));
        // Rows are written bottom-up, and each pixel is stored as three bytes in blue, green, red
        // order.
        uint8_t *out = dib.Bits + size_t(ticket.height() - 1 - y) * size_t(dib.RowBytes);
        for (int x = 0; x < w; ++x) {
            out[3 * x] = uint8_t(qBlue(in[x]));
            out[3 * x + 1] = uint8_t(qGreen(in[x]));
            out[3 * x + 2] = uint8_t(qRed(in[x]));
        }
    }
}

} // namespace

namespace {
// A ticket that reaches beyond the page is cut on paper: its visible part is
// crossed out in red.
void markOffPage(QPainter &painter, const QRect &visible)
{
    if (visible.isEmpty())
        return;
    painter.save();
    painter.setClipRect(visible);
    painter.setPen(QPen(QColor::fromRgb(OffPageMarkColor), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(visible.adjusted(1, 1, -2, -2));
    painter.drawLine(visible.topLeft(), visible.bottomRight());
    painter.drawLine(visible.topRight(), visible.bottomLeft());
    painter.restore();
}
} // namespace

void paintPreview(QPainter &painter, const QSize &surface, Document &doc, const CardRenderInputs &inputs,
                  const PrintRun &run, int32_t previewDpi)
{
    // Only what the painter's clip lets through is drawn: a scrolled preview
    // renders the tickets in view, not the whole sheet.
    const QRect whole(QPoint(0, 0), surface);
    const QRect visible = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() & whole : whole;
    painter.fillRect(visible, Qt::white);

    PrintScaleScope scale(doc, previewDpi / DocUnitsPerInch);
    const EttTyp &type = doc.ticketType;
    // Preview resolution on both axes, MmPerInch on both, and no offset, so places are in preview
    // pixels from the sheet's corner.
    const PlacementDevice device{double(previewDpi), double(previewDpi), MmPerInch, MmPerInch, 0, 0};
    // All tickets have the same size, so the size at column 0, row 0 serves for all of them.
    const TicketPlace size = ticketPlace(type, device, 0, 0);

    // Positions outside the shown sheet are only counted: the number after the
    // run is what drawing every position would leave behind.
    doc.CurrentTicketNumber = run.FirstKartenNrEd + run.KopiesED;
    if (size.W <= 0 || size.H <= 0 || size.W > MaxDibSide || size.H > MaxDibSide)
        return;

    QImage ticket(size.W, size.H, QImage::Format_RGB32);
    DibHolder dib;
    newdib(dib.fill(), size.W, size.H, 24);
    if (ticket.isNull() || dib.isEmpty())
        return;
    PainterCanvas target(painter);
    // Uses the document's millimetres per inch rather than MmPerInch, so the cutting frame and the
    // off-page test may differ slightly from size.W and size.H.
    const int32_t wc = truncToInt32(type.CardWidth / doc.MmPerInchX * previewDpi);
    const int32_t hc = truncToInt32(type.CardHeight / doc.MmPerInchY * previewDpi);
    walkRun(type, device, run, run.PageEd - 1, [&](const RunTicket &shown) {
        const TicketPlace &place = shown.place;
        doc.CurrentTicketNumber = shown.number;
        // Tickets outside the clip are not rendered, but their cutting frame is still drawn.
        if (!QRect(place.X, place.Y, size.W, size.H).intersects(visible)) {
            if (run.SchneidBtn)
                drawCuttingFrame(painter, place.X, place.Y, wc, hc);
            return true;
        }
        ticket.fill(Qt::white);
        {
            QPainter ticketPainter(&ticket);
            PainterCanvas canvas(ticketPainter, &ticket);
            DrawVCart(canvas, doc, inputs, size.W, size.H, size.W, size.H, doc.scale.PrintScale, false);
        }
        copyIntoDib(ticket, dib.get());
        DrawDIB(target, place.X, place.Y, size.W, size.H, dib.get(), 0, 0, size.W, size.H, false, SRCCOPY, true);
        if (run.SchneidBtn)
            drawCuttingFrame(painter, place.X, place.Y, wc, hc);
        // Any ticket not wholly inside the surface is crossed out over its visible part.
        if (!QRect(QPoint(0, 0), surface).contains(QRect(place.X, place.Y, wc, hc)))
            markOffPage(painter, QRect(place.X, place.Y, wc, hc) & QRect(QPoint(0, 0), surface));
        return true;
    });
    // The callback left the number of the last shown ticket, so the number after the run is
    // restored.
    doc.CurrentTicketNumber = run.FirstKartenNrEd + run.KopiesED;
}

QImage renderPreview(Document &doc, const CardRenderInputs &inputs, const PrintRun &run,
                     const PreviewDevice &device, int32_t previewDpi)
{
    const QSize size = previewSize(device, previewDpi);
    // An empty or oversized preview gives a null image.
    if (size.isEmpty() || size.width() > MaxDibSide || size.height() > MaxDibSide)
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    paintPreview(painter, size, doc, inputs, run, previewDpi);
    return image;
}
