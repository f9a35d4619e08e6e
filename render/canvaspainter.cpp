/*
 * Carries out the Canvas operations on a QPainter in device pixels, converting 0x00BBGGRR colours
 * to opaque QColors. Figures are not drawn with Qt's shape calls. Instead, fillShape takes the
 * outer and inner outlines from penRing, walks them row by row and passes interior and pen spans
 * to SpanFiller, which merges equal rows into rectangles. Text goes through TextLayouter, so lines
 * break and scale alike at every resolution. A clip rectangle is kept in clip_ and clipped_ next
 * to the painter's own clip, and drawableArea (the device rectangle cut by that clip) bounds what
 * fillRect, fillShape and line touch.
 */
#include "render/canvaspainter.h"

#include "render/canvasshapes.h"
#include "render/canvastext.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// canvasColorToRgb forces full alpha, so the high byte of a CanvasColor never makes drawing
// transparent.
QColor qcolor(CanvasColor c)
{
    return QColor::fromRgb(canvasColorToRgb(c));
}

// Pens beyond this width cover any device anyway.
constexpr int MaxPenWidth = 1 << 20;

// Collects the spans of consecutive rows and fills runs of equal spans as one
// rectangle: few operations on a printer, identical pixels on a raster.
class SpanFiller {
public:
    SpanFiller(QPainter &painter, QColor color) : painter_(painter), color_(color) {}
    // Destruction paints any run still open, so the last rectangles of a shape are drawn when
    // fillShape returns.
    ~SpanFiller() { flush(); }

    // An empty or reversed span closes the open run. A span extends the run only when it has the
    // same columns and comes right after the run's last row; otherwise the run is painted and a
    // new one starts. Rows 5, 6 and 7 that all span 10..20 become one 10 × 3 rectangle.
    void add(int y, int x0, int x1)
    {
        if (x1 <= x0) {
            flush();
            return;
        }
        if (open_ && x0 == x0_ && x1 == x1_ && y == yEnd_) {
            ++yEnd_;
            return;
        }
        flush();
        open_ = true;
        x0_ = x0;
        x1_ = x1;
        yStart_ = y;
        yEnd_ = y + 1;
    }
    void flush()
    {
        // The run covers rows yStart_ up to, not including, yEnd_, and columns x0_ up to, not
        // including, x1_.
        if (open_)
            painter_.fillRect(QRect(x0_, yStart_, x1_ - x0_, yEnd_ - yStart_), color_);
        open_ = false;
    }

private:
    QPainter &painter_;
    QColor color_;
    bool open_ = false;
    int x0_ = 0, x1_ = 0, yStart_ = 0, yEnd_ = 0;
};

} // namespace

// isPrinter, colorDepth and stretchDib are passed on to target_, which is built on the same
// painter.
PainterCanvas::PainterCanvas(QPainter &painter, const QImage *raster)
    : painter_(painter), raster_(raster), target_(painter)
{
}

bool PainterCanvas::isPrinter() const
{
    return target_.isPrinter();
}

int PainterCanvas::colorDepth() const
{
    return target_.colorDepth();
}

void PainterCanvas::stretchDib(const DibImage &dib, const QRect &dest, const QRect &source)
{
    target_.stretchDib(dib, dest, source);
}

QRect PainterCanvas::drawableArea() const
{
    const QPaintDevice *device = painter_.device();
    // Without a device the area is empty, so every operation that checks it draws nothing.
    QRect r = device ? QRect(0, 0, device->width(), device->height()) : QRect();
    if (clipped_)
        r &= clip_;
    return r;
}

void PainterCanvas::fillRect(int left, int top, int right, int bottom, CanvasColor color)
{
    // The box is cut to the reachable area widened by one pixel, so a box with huge coordinates
    // becomes a device-sized rectangle. The edge test rejects empty or reversed boxes whatever the
    // intersection yields.
    const QRect r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & drawableArea().adjusted(-1, -1, 1, 1);
    if (r.isValid() && right > left && bottom > top)
        painter_.fillRect(r, qcolor(color));
}

void PainterCanvas::fillDiagonalHatch(int left, int top, int right, int bottom, CanvasColor color)
{
    const QRect r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & drawableArea().adjusted(-1, -1, 1, 1);
    if (!r.isValid() || right <= left || bottom <= top)
        return;
    painter_.save();
    // A fixed brush origin ties the hatch pattern to device coordinates, so the pattern lines up
    // across separate boxes.
    painter_.setBrushOrigin(0, 0);
    painter_.fillRect(r, QBrush(qcolor(color), Qt::DiagCrossPattern));
    painter_.restore();
}

void PainterCanvas::fillShape(const ShapeOutline &shape, const CanvasPen &pen, const CanvasBrush &brush)
{
    // A pen narrower than 1 is drawn as 1 pixel wide, and a wider one as MaxPenWidth.
    const PenRing ring = penRing(shape, std::clamp(pen.width, 1, MaxPenWidth));
    const QRect reach = drawableArea();
    if (reach.isEmpty())
        return;
    // Spans are cut to the reachable columns (plus a margin) so no rectangle
    // overflows, whatever the figure's coordinates.
    const int minX = reach.left() - 1, maxX = reach.right() + 2;
    const auto cut = [&](int &x0, int &x1) {
        x0 = std::max(x0, minX);
        x1 = std::min(x1, maxX);
    };
    SpanFiller fill(painter_, qcolor(brush.color));
    SpanFiller ringLeft(painter_, qcolor(pen.color));
    SpanFiller ringRight(painter_, qcolor(pen.color));
    // Only rows inside the reach are scanned; ring.outer.bottom is used as an exclusive bound,
    // like reach.bottom() + 1.
    const int yFrom = std::max(ring.outer.top, reach.top());
    const int yTo = std::min(ring.outer.bottom, reach.bottom() + 1);
    for (int y = yFrom; y < yTo; ++y) {
        int a0, a1;
        if (!ring.outer.rowSpan(y, a0, a1))
            continue;
        int b0, b1;
        // The inner span is clamped into the outer one, so the interior and the two pen parts
        // never overlap, and the order in which the three fillers flush does not change the
        // pixels. For outer 10..30 and inner 12..28: interior 12..28, pen 10..12 and 28..30.
        const bool inside = ring.inner.rowSpan(y, b0, b1);
        if (inside) {
            b0 = std::max(b0, a0);
            b1 = std::min(b1, a1);
        }
        cut(a0, a1);
        if (inside) {
            cut(b0, b1);
            // With a clear brush the interior is left alone and the fill run is never opened.
            if (!brush.clear)
                fill.add(y, b0, b1);
            ringLeft.add(y, a0, std::min(b0, a1));
            ringRight.add(y, std::max(b1, a0), a1);
        } else {
            fill.add(y, 0, 0);
            ringLeft.add(y, a0, a1);
            ringRight.add(y, 0, 0);
        }
    }
}

void PainterCanvas::ellipse(int left, int top, int right, int bottom, const CanvasPen &pen,
                            const CanvasBrush &brush)
{
    fillShape(ShapeOutline::ellipse(left, top, right, bottom), pen, brush);
}

void PainterCanvas::rectangle(int left, int top, int right, int bottom, const CanvasPen &pen,
                              const CanvasBrush &brush)
{
    fillShape(ShapeOutline::rect(left, top, right, bottom), pen, brush);
}

void PainterCanvas::roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                              const CanvasPen &pen, const CanvasBrush &brush)
{
    // Negative corner sizes count as 0.
    fillShape(ShapeOutline::roundRect(left, top, right, bottom, std::max(0, cornerWidth),
                                      std::max(0, cornerHeight)),
              pen, brush);
}

void PainterCanvas::line(int x0, int y0, int x1, int y1, const CanvasPen &pen)
{
    const QRect reach = drawableArea();
    if (reach.isEmpty())
        return;
    const int width = std::clamp(pen.width, 1, MaxPenWidth);
    // A one-pixel pen plots exactly the pixels that forEachLinePixel picks inside the reach, using
    // a cosmetic pen without antialiasing.
    if (width == 1) {
        QPolygon points;
        forEachLinePixel(x0, y0, x1, y1, reach.left(), reach.top(), reach.right(), reach.bottom(),
                         [&](int x, int y) { points << QPoint(x, y); });
        if (points.isEmpty())
            return;
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(QPen(qcolor(pen.color), 0));
        painter_.drawPoints(points);
        painter_.restore();
        return;
    }
    // A wide pen runs along the pixel centres with round ends.
    if (x0 == x1 && y0 == y1)
        return;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(qcolor(pen.color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The +0.5 offsets put the stroke on pixel centres, so it is symmetric about the endpoints'
    // pixel rows and columns.
    painter_.drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x1 + 0.5, y1 + 0.5));
    painter_.restore();
}

void PainterCanvas::textOut(int x, int y, const QString &text, const CanvasFont &font, CanvasColor color,
                            TextAnchor anchor, const TextMeasures &exact)
{
    if (text.isEmpty())
        return;
    painter_.save();
    painter_.setPen(qcolor(color));
    painter_.translate(x, y);
    // Escapement counts counter-clockwise while Qt rotates clockwise with y pointing down, hence
    // the minus sign. % keeps the sign, so 900 rotates by −90 degrees and −900 by 90 degrees.
    const int turn = font.escapement % 3600;
    if (turn != 0)
        painter_.rotate(-turn / 10.0);
    if (exact.fontHeight != 0) {
        // Drawn with the layout's reference font, scaled: the same proportions at every resolution.
        const TextLayouter layouter(font, exact.fontHeight);
        // For a top-left anchor the origin moves down by the ascent before scaling, so the top of
        // the text meets y.
        const double baseline = anchor == TextAnchor::TopLeft ? layouter.ascent() : 0;
        painter_.setFont(layouter.font());
        painter_.translate(0, baseline);
        painter_.scale(layouter.scale(), layouter.scale());
        painter_.drawText(QPointF(0, 0), text);
    } else {
        painter_.setFont(toQFont(font));
        // The ascent comes from the device font, because no exact height was given.
        const int baseline = anchor == TextAnchor::TopLeft ? painter_.fontMetrics().ascent() : 0;
        painter_.drawText(QPoint(0, baseline), text);
    }
    painter_.restore();
}

void PainterCanvas::drawText(int left, int top, int right, int bottom, const QString &text,
                             const CanvasFont &font, CanvasColor color, TextAlignment alignment,
                             const TextMeasures &exact)
{
    if (right <= left || bottom <= top || text.isEmpty())
        return;
    const TextLayouter layouter(font, exact.fontHeight);
    // A non-positive or non-finite exact width falls back to the box's width in pixels.
    const double boxWidth = exact.boxWidth > 0 && std::isfinite(exact.boxWidth) ? exact.boxWidth : double(right - left);
    const QList<TextLayouter::Line> lines = layouter.layout(text, boxWidth, double(bottom) - top, alignment);
    painter_.save();
    // Intersects with a clip set through setClipRect, or otherwise replaces any clip the painter
    // had; restore() brings back the earlier clip.
    painter_.setClipRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                         clipped_ ? Qt::IntersectClip : Qt::ReplaceClip);
    painter_.setFont(layouter.font());
    painter_.setPen(qcolor(color));
    const QTransform base = painter_.worldTransform();
    for (const TextLayouter::Line &line : lines) {
        // Each line is placed by the layout, on whole pixels so that its glyphs
        // look alike wherever it lands, and drawn with the reference font
        // scaled to the device.
        QTransform place;
        place.translate(std::round(left + line.x), std::round(top + line.baseline));
        place.scale(layouter.scale(), layouter.scale());
        // place * base applies the line's offset and scale before the painter's existing
        // transform.
        painter_.setWorldTransform(place * base);
        painter_.drawText(QPointF(0, 0), line.text);
    }
    painter_.restore();
}

void PainterCanvas::setClipRect(int left, int top, int right, int bottom)
{
    clip_ = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // An empty or reversed box gives a zero-size clip_, which drawableArea turns into an empty
    // area. The painter receives an empty rectangle, so nothing is drawn until the clip is
    // replaced or cleared.
    if (right <= left || bottom <= top)
        clip_ = QRect(left, top, 0, 0);
    clipped_ = true;
    painter_.setClipRect(clip_.isValid() ? clip_ : QRect(0, 0, 0, 0), Qt::ReplaceClip);
}

void PainterCanvas::clearClip()
{
    clipped_ = false;
    // Switching clipping off also drops any clip the painter had before the canvas set one.
    painter_.setClipping(false);
}

void PainterCanvas::drawImage(int x, int y, const QImage &image)
{
    if (!image.isNull())
        painter_.drawImage(QPoint(x, y), image);
}

CanvasColor PainterCanvas::getPixel(int x, int y) const
{
    // Without a raster, or outside it, the result is −1, which is the 0xFFFFFFFF no-colour value.
    if (!raster_ || !raster_->rect().contains(x, y))
        return CanvasColor(-1);
    return rgbToCanvasColor(raster_->pixel(x, y));
}

void PainterCanvas::setPixel(int x, int y, CanvasColor color)
{
    // Drawn through the painter and not checked against drawableArea, so on a printer it gives a
    // one-pixel square.
    painter_.fillRect(QRect(x, y, 1, 1), qcolor(color));
}
