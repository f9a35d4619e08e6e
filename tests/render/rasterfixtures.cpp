/*
 * Records each DIB stretch with its rectangles and the image's header width, height and bit depth,
 * and makes white RGB32 canvases.
 */
#include "tests/render/rasterfixtures.h"

void RecordingTarget::stretchDib(const DibImage &dib, const QRect &dest, const QRect &source)
{
    calls.push_back({dest, source, dib.Info->header.biWidth, dib.Info->header.biHeight, dib.Info->header.biBitCount});
}

QImage blankCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
