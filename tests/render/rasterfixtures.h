#pragma once
// Drawing targets for the raster tests; the test pictures come from the imaging fixtures.
#include "render/canvastarget.h"
#include "tests/imaging/imagingfixtures.h"

#include <QImage>
#include <QRect>
#include <vector>

// Records what DrawDIB hands to a device.
class RecordingTarget : public CanvasTarget {
public:
    struct Call {
        QRect dest, source;
        int width, height, bpp;
    };
    explicit RecordingTarget(bool printer, QRect area = {}) : printer_(printer), area_(area) {}
    bool isPrinter() const override { return printer_; }
    int colorDepth() const override { return 32; }
    void stretchDib(const DibImage &dib, const QRect &dest, const QRect &source) override;
    QRect drawableArea() const override { return area_; }
    std::vector<Call> calls;

private:
    bool printer_;
    QRect area_;
};

// A white RGB32 image to draw on.
QImage blankCanvas(int width, int height);
