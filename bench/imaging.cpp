// Image library timings for a 3000 × 2000 24-bit picture (medians after a warm-up). Each measured case is
// one function; add further cases to the table in main.
#include "bench/benchstart.h"
#include "bench/benchtiming.h"
#include "imaging/GrafikRW.h"
#include "render/canvastarget.h"
#include "imaging/dibrotate.h"
#include "render/raster.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Width = 3000, Height = 2000;

// Smooth ramps with some fine detail, so compressors get realistic work.
DibImage makeTestPicture()
{
    DibImage dib;
    newdib(dib, Width, Height, 24);
    for (int y = 0; y < Height; ++y) {
        uint8_t *row = dib.Bits + size_t(y) * size_t(dib.RowBytes);
        for (int x = 0; x < Width; ++x) {
            row[3 * x] = uint8_t((x + y) / 20);
            row[3 * x + 1] = uint8_t(y * 255 / Height);
            row[3 * x + 2] = uint8_t(((x / 4) ^ (y / 4)) & 0x3F) + uint8_t(x * 190 / Width);
        }
    }
    return dib;
}

struct Context {
    DibImage picture;
    QTemporaryDir folder;
    QString file(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
};

// One warm-up and five timed saves; a failed save ends the benchmark.
double saveAs(Context &c, const char *name, int format)
{
    return medianMs([&] {
        if (SaveDib(c.picture, c.file(name), format) != 1)
            benchFailed(QStringLiteral("SaveDib %1 failed").arg(QString::fromLatin1(name)));
    });
}

double openFile(Context &c, const char *name)
{
    return medianMs([&] {
        DibImage read;
        OpenDib(read, c.file(name));
        const bool empty = read.isEmpty();
        deldib(read);
        if (empty)
            benchFailed(QStringLiteral("OpenDib %1 gave no picture").arg(QString::fromLatin1(name)));
    });
}

double saveJpg(Context &c) { return saveAs(c, "bench.jpg", 8); }
double saveTif(Context &c) { return saveAs(c, "bench.tif", 13); }
double saveBmp(Context &c) { return saveAs(c, "bench.bmp", 3); }
double openJpg(Context &c) { return openFile(c, "bench.jpg"); }
double openTif(Context &c) { return openFile(c, "bench.tif"); }
double openBmp(Context &c) { return openFile(c, "bench.bmp"); }

// Turns of a fresh copy (the copy is made outside the timing).
double rotateRight(Context &c)
{
    DibImage copy;
    const double ms = medianMs([&] { RotRight(copy); }, MinimumRuns, [&] {
        deldib(copy);
        newdib(copy, Width, Height, 24);
        std::copy(c.picture.Bits, c.picture.Bits + size_t(c.picture.RowBytes) * Height, copy.Bits);
    });
    deldib(copy);
    return ms;
}

// The whole picture scaled onto a 1000 × 667 screen image.
double drawOnScreen(Context &c)
{
    QImage screen(1000, 667, QImage::Format_RGB32);
    QPainter painter(&screen);
    QPainterCanvasTarget target(painter);
    return medianMs([&] {
        DrawDIB(target, 0, 0, 1000, 667, c.picture, 0, 0, Width, Height, false, SRCCOPY, true, nullptr);
    });
}

struct Case {
    const char *name;
    double (*run)(Context &);
};

} // namespace

int main(int argc, char **argv)
{
    prepareHeadlessBenchmark();
    QGuiApplication app(argc, argv);
    Context context;
    context.picture = makeTestPicture();

    // Saves come first: the opens read the files they wrote.
    const std::vector<Case> cases = {
        {"save-jpg", saveJpg}, {"save-tif", saveTif}, {"save-bmp", saveBmp},
        {"open-jpg", openJpg}, {"open-tif", openTif}, {"open-bmp", openBmp},
        {"rotate-right", rotateRight}, {"draw-dib-1000x667", drawOnScreen},
    };
    for (const Case &c : cases)
        printFigure(c.name, c.run(context), "ms", 1);
    deldib(context.picture);
    return 0;
}
