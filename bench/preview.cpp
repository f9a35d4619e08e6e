// Repainting the print page's preview of a 2 × 5 sheet of 85 × 54 mm tickets
// with a stretched picture background, a numbered text and a barcode, on a
// 600-dpi A4 printer: the whole page at 72 dpi, and at the largest zoom
// (243 dpi) both the part a 900 × 700 viewport shows and the whole page.
#include "bench/benchpicture.h"
#include "bench/benchstart.h"
#include "bench/benchtiming.h"
#include "bench/comparisonticket.h"
#include "core/document.h"
#include "printing/sheetpreview.h"
#include "render/cardrenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

void buildSheet(Document &doc)
{
    layOutComparisonTicket(doc);
    doc.BackgroundImage = gradientPicture(1004, 638);
    doc.BackgroundMode = 0;
}

// The preview painted onto an image of the surface's size clipped to the
// viewport at its top-left corner, as the page's paint event paints its
// surface widget; the whole surface when the viewport is empty.
double repaintMs(Document &doc, const CardRenderInputs &inputs, int32_t dpi, QSize viewport = {})
{
    const QSize surface = previewSize(PreviewDevice{}, dpi);
    const QRect shown(QPoint(0, 0), viewport.isEmpty() ? surface : viewport);
    QImage image(surface, QImage::Format_RGB32);
    PrintRun run;
    return medianMs([&] {
        QPainter painter(&image);
        painter.setClipRect(shown);
        paintPreview(painter, surface, doc, inputs, run, dpi);
        painter.end();
        // The first ticket, in view at every zoom, shows its background picture.
        if (image.pixel(shown.width() / 4, shown.height() / 4) == qRgb(255, 255, 255))
            benchFailed(QStringLiteral("the preview at %1 dpi shows no ticket").arg(dpi));
    }, 11);
}

} // namespace

int main(int argc, char **argv)
{
    prepareHeadlessBenchmark();
    QGuiApplication app(argc, argv);
    Document doc;
    buildSheet(doc);
    CardRenderInputs inputs;
    inputs.placeholders.eventCurrent = true;
    inputs.placeholders.ticketLabel = QStringLiteral("Kartennummer");

    int32_t largest = InitialPreviewDpi;
    while (zoomedIn(largest) != largest)
        largest = zoomedIn(largest);
    if (largest != 243)
        benchFailed(QStringLiteral("the largest zoom is %1 dpi, not 243").arg(largest));

    printFigure("preview-72", repaintMs(doc, inputs, InitialPreviewDpi), "ms");
    printFigure("preview-243-visible", repaintMs(doc, inputs, largest, QSize(900, 700)), "ms");
    printFigure("preview-243-page", repaintMs(doc, inputs, largest), "ms");
    return 0;
}
