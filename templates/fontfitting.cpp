/*
 * Finds the largest font size below a start value at which a text, wrapped to a cell's width,
 * still fits the cell. Measuring goes through a replaceable TextMeasure, and FontFitter remembers
 * each answer by text, cell size and start value.
 */
#include "templates/fontfitting.h"

#include "render/canvas.h"
#include "render/canvastext.h"

namespace {
// Bounds the remembered results; a gallery needs a few hundred.
constexpr qsizetype MaxRememberedFits = 20000;
}

TextMeasure::~TextMeasure() = default;

ArialTextMeasure::ArialTextMeasure() = default;
ArialTextMeasure::~ArialTextMeasure() = default;

QSize ArialTextMeasure::measure(const QString &text, int characterHeight, int width)
{
    // operator[] inserts an empty entry for a new height, so each height builds its layouter once
    // and later calls reuse it.
    std::unique_ptr<TextLayouter> &layouter = layouters_[characterHeight];
    if (!layouter) {
        CanvasFont font;
        font.face = QStringLiteral("Arial");
        font.height = -characterHeight;
        layouter = std::make_unique<TextLayouter>(font);
    }
    return wrappedTextExtent(text, *layouter, width);
}

int FitFontSize(const QString &text, const CellBox &cell, int start, TextMeasure &measure)
{
    const int32_t width = cell.x1 - cell.x0;
    const int32_t height = cell.y1 - cell.y0;
    // Sizes are tried from start - 1 down to 2. With start 100 the first test is 99, and a text
    // that fits at no tested size gets 1.
    for (int s = start - 1; s > 1; --s) {
        const QSize extent = measure.measure(text, s, width);
        if (extent.height() <= height && extent.width() <= width)
            return s;
    }
    return 1;
}

FontFitter::FontFitter() : FontFitter(std::make_unique<ArialTextMeasure>()) {}

FontFitter::FontFitter(std::unique_ptr<TextMeasure> measure) : measure_(std::move(measure)) {}

FontFitter::~FontFitter() = default;

int FontFitter::fit(const QString &text, const CellBox &cell, int start)
{
    const Key key{text, cell.x1 - cell.x0, cell.y1 - cell.y0, start};
    if (const auto found = fitted_.constFind(key); found != fitted_.constEnd())
        return *found;
    // At the bound the whole memory is dropped at once, not single entries, so lookups start from
    // empty again.
    if (fitted_.size() >= MaxRememberedFits)
        fitted_.clear();
    const int size = FitFontSize(text, cell, start, *measure_);
    fitted_.insert(key, size);
    return size;
}
