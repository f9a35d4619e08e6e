#pragma once
// Laying out text the way the canvas's drawText does: lines break at CR LF, a
// lone CR or a lone LF, and between words (at blanks) that do not fit.
#include "render/canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QSize>
#include <QStringList>
#include <functional>
#include <limits>

class QFontMetrics;

// The lines of text in a box maxWidth pixels wide. A word wider than the box
// gets a line of its own and is not split; the blanks at a break are dropped.
// Only the first maxLines lines are laid out.
QStringList breakTextLines(const QString &text, const QFontMetrics &metrics, int maxWidth,
                           qsizetype maxLines = std::numeric_limits<qsizetype>::max());

// The same with any measure of a line's width.
using LineAdvance = std::function<double(const QString &line)>;
QStringList breakTextLines(const QString &text, const LineAdvance &advance, double maxWidth,
                           qsizetype maxLines = std::numeric_limits<qsizetype>::max());

// The distance between the baselines of two lines of text in this font.
int textLineHeight(const QFontMetrics &metrics);

// Text layout that does not depend on the device: every width is measured once
// in the font's unhinted design metrics at a fixed reference size and scaled to
// the wanted height, so a text breaks at the same places, its lines align the
// same way and its glyphs keep their proportions at every resolution and zoom.
// The canvas draws each line with the reference font, scaled.
class TextLayouter {
public:
    struct Line {
        QString text;
        double x = 0;          // left end, from the box's left edge (device pixels)
        double baseline = 0;   // from the box's top edge (device pixels)
    };

    // fontHeight: the exact height, with the sign rule of CanvasFont::height;
    // 0 takes the font's own whole-pixel height.
    explicit TextLayouter(const CanvasFont &font, double fontHeight = 0.0);

    // The font to draw with, and the device pixels per unit of it.
    const QFont &font() const { return font_; }
    double scale() const { return scale_; }

    double advance(const QString &line) const;   // device pixels
    double lineHeight() const;                   // baseline to baseline
    double ascent() const;

    // The lines of text in a box boxWidth device pixels wide, placed by the
    // alignment; only the lines that start above boxHeight.
    QList<Line> layout(const QString &text, double boxWidth, double boxHeight, TextAlignment alignment) const;

private:
    QFont font_;
    QFontMetricsF metrics_;
    double scale_ = 1.0;
};

// The extent drawText gives text in a box maxWidth pixels wide: the widest
// line and the lines' total height, rounded up to whole pixels.
QSize wrappedTextExtent(const QString &text, const TextLayouter &layouter, int maxWidth);

// The paragraphs of text: separated by CR LF, a lone CR or a lone LF.
QStringList splitParagraphs(const QString &text);

// A Qt font with the meaning of the canvas font (height in device pixels).
QFont toQFont(const CanvasFont &font);
