// The template wizard: generating 100 layouts of all nine elements, and
// painting a 1200 × 800 gallery band with 12 visible thumbnails (the first
// paint, when every text is fitted, and a repaint).
#include "bench/benchstart.h"
#include "bench/benchtiming.h"
#include "core/programfolder.h"
#include "core/programrandom.h"
#include "render/canvaspainter.h"
#include "render/placeholders.h"
#include "templates/fontfitting.h"
#include "templates/gallery.h"
#include "templates/templatewizard.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// The run count handed to medianMs for each of the three timed cases.
constexpr int Runs = 21;

// A 300 × 200 24-bit gradient saved as a BMP, the logo the request below names by its bare file
// name inside the program folder.
void writeLogo(const QString &path)
{
    DibImage dib;
    newdib(dib, 300, 200, 24);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            setpixel(dib, x, y, (x * 255 / 300) | ((y * 255 / 200) << 8) | 0x400000);
    SaveDib(dib, path, 3);
    deldib(dib);
}
}

int main(int argc, char **argv)
{
    prepareHeadlessBenchmark();
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    writeLogo(folder.filePath(QStringLiteral("logo.bmp")));
    // A fixed seed, so each benchmark run draws the same random sequence for generation and the
    // timed layouts.
    seedProgramRandom(1);

    TemplateRequest request;
    request.ticked.fill(true);
    request.picture = TemplateRequest::Picture::Logo;
    request.picturePath = QStringLiteral("logo.bmp");
    TemplateWizard wizard;
    // Timing starts only after one generation has produced all nine elements; otherwise the
    // benchmark ends with exit code 1.
    if (!wizard.generate(request, cellDrawFrom(programRandom())) || wizard.TemplateElementCount() != 9) {
        std::fprintf(stderr, "generation failed\n");
        return 1;
    }
    // Only the layout step is timed, on the wizard already filled; each run draws on from the
    // seeded sequence.
    const double generate = medianMs([&] { generateLayouts(wizard.Layouts, 9, cellDrawFrom(programRandom())); }, Runs);

    PlaceholderInputs placeholders;
    placeholders.eventCurrent = true;
    const char *values[] = {"Sommerfest der Stadtkapelle", "Abendvorstellung", "Stadthalle am Markt",
                            "Samstag, 1. Mai 2027, 20:00 Uhr", "24,00 EUR", "18,00 EUR", "Reihe 4, Platz 17"};
    for (int i = 0; i < 7; ++i)
        placeholders.values[size_t(i)] = QString::fromUtf8(values[i]);
    placeholders.ticketLabel = QStringLiteral("Nr. ");

    // A 100 × 30 mm card: 500-pixel thumbnails, two to a row; the band from
    // y = 100 meets six rows.
    const GalleryGeometry geometry = GalleryGeometry::compute(100, 30, 1200, wizard.TemplateCount);
    const QRect band(0, 100, 1200, 800);
    const GalleryContent content{placeholders, 1234, 100, 30};
    QImage surface(geometry.surfaceWidth, geometry.surfaceHeight, QImage::Format_RGB32);
    size_t visible = 0;
    // Greys the band, then paints the thumbnails that meet it; visible keeps the count from the
    // latest call.
    const auto paint = [&](FontFitter &fitter) {
        QPainter painter(&surface);
        painter.fillRect(band, QColor(0x808080));
        PainterCanvas canvas(painter, &surface);
        visible = paintGallery(canvas, wizard, geometry, band, content, fitter).size();
    };
    // A new FontFitter in every run, so each text is fitted again as on a first paint.
    const double first = medianMs([&] {
        FontFitter fresh;
        paint(fresh);
    }, Runs);
    // One fitter shared by every run; the warm-up fills it, so the timed runs measure repaints.
    FontFitter kept;
    const double repaint = medianMs([&] { paint(kept); }, Runs);
    // Checked after both timings, on the count from the last repaint.
    if (visible != 12) {
        std::fprintf(stderr, "%zu thumbnails visible instead of 12\n", visible);
        return 1;
    }

    std::printf("generate: %.3f ms\n", generate);
    std::printf("gallery-paint: %.2f ms\n", first);
    std::printf("gallery-repaint: %.2f ms\n", repaint);
    return 0;
}
