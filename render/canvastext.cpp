#include "render/canvastext.h"

#include "render/canvas.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdlib>

int textLineHeight(const QFontMetrics &metrics)
{
    return std::max(1, metrics.height());
}

QStringList splitParagraphs(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        out << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    out << text.mid(start);
    return out;
}

namespace {

// Reference size of the layout: the em of most outline fonts, so that the
// unhinted advances come out as whole numbers.
constexpr int ReferencePixels = 2048;

// Glyphs beyond this size only cost time; nothing on a card needs them.
constexpr double MaxFontPixels = 16384;

// A line fits when it is no wider than the box; the tolerance keeps a line
// that fits exactly from flipping with the last bit of a product.
constexpr double FitTolerance = 1e-9;

void breakParagraph(const QString &p, const LineAdvance &advance, double maxWidth, qsizetype maxLines,
                    QStringList &out)
{
    const double limit = maxWidth + std::abs(maxWidth) * FitTolerance;
    const auto fits = [&](qsizetype from, qsizetype to) { return advance(p.mid(from, to - from)) <= limit; };
    const auto skipBlanks = [&](qsizetype i) {
        while (i < p.size() && p.at(i) == QLatin1Char(' '))
            ++i;
        return i;
    };
    // One measurement settles the common case of a paragraph that fits.
    if (fits(0, p.size())) {
        out << p;
        return;
    }
    qsizetype start = 0;
    do {
        // The last blank before which the line still fits. Only the current
        // line is measured, never the whole rest of the paragraph: a long
        // text in a narrow box would otherwise cost quadratic time per draw.
        qsizetype lastBreak = -1;
        bool overflows = false;
        for (qsizetype i = start + 1; i < p.size(); ++i) {
            if (p.at(i) != QLatin1Char(' ') || p.at(i - 1) == QLatin1Char(' '))
                continue;
            if (!fits(start, i)) {
                overflows = true;
                break;
            }
            lastBreak = i;
        }
        if (!overflows && fits(start, p.size())) {
            out << p.mid(start);
            return;
        }
        if (lastBreak < 0) {
            // A word wider than the box stands alone.
            lastBreak = p.indexOf(QLatin1Char(' '), start + 1);
            if (lastBreak < 0) {
                out << p.mid(start);
                return;
            }
        }
        out << p.mid(start, lastBreak - start);
        start = skipBlanks(lastBreak);
    } while (start < p.size() && out.size() < maxLines);
}

QFont referenceFont(const CanvasFont &font)
{
    QFont f(font.face);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(ReferencePixels);
    f.setWeight(QFont::Weight(qBound(1, font.weight, 1000)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

} // namespace

QStringList breakTextLines(const QString &text, const LineAdvance &advance, double maxWidth, qsizetype maxLines)
{
    QStringList lines;
    for (const QString &p : splitParagraphs(text)) {
        if (lines.size() >= maxLines)
            break;
        if (p.isEmpty())
            lines << QString();
        else
            breakParagraph(p, advance, maxWidth, maxLines, lines);
    }
    return lines;
}

QStringList breakTextLines(const QString &text, const QFontMetrics &metrics, int maxWidth, qsizetype maxLines)
{
    return breakTextLines(
        text, [&](const QString &line) { return double(metrics.horizontalAdvance(line)); }, maxWidth, maxLines);
}

TextLayouter::TextLayouter(const CanvasFont &font, double fontHeight)
    : font_(referenceFont(font)), metrics_(font_)
{
    constexpr double defaultPixels = 16;
    double height = fontHeight != 0 && std::isfinite(fontHeight) ? fontHeight : double(font.height);
    height = std::clamp(height, -MaxFontPixels, MaxFontPixels);
    if (height == 0)
        height = -defaultPixels;
    // Negative: the character height, the em of the font. Positive: the cell
    // height, ascent plus descent.
    const double reference = height < 0 ? ReferencePixels : metrics_.height();
    scale_ = std::max(std::abs(height), 0.01) / std::max(reference, 1.0);
}

double TextLayouter::advance(const QString &line) const
{
    return metrics_.horizontalAdvance(line) * scale_;
}

double TextLayouter::lineHeight() const
{
    return std::max(metrics_.height() * scale_, 1e-3);
}

double TextLayouter::ascent() const
{
    return metrics_.ascent() * scale_;
}

QList<TextLayouter::Line> TextLayouter::layout(const QString &text, double boxWidth, double boxHeight,
                                               TextAlignment alignment) const
{
    // Lines starting below the box are never seen, so they are not laid out.
    const double rows = std::ceil(std::max(0.0, boxHeight) / lineHeight());
    const qsizetype visible = rows < 1e9 ? qsizetype(rows) : qsizetype(1e9);
    // Widths are compared in reference units, where they do not depend on the scale.
    const double widthInReference = boxWidth / scale_;
    const LineAdvance referenceAdvance = [this](const QString &line) { return metrics_.horizontalAdvance(line); };
    QList<Line> out;
    double baseline = ascent();
    for (const QString &line : breakTextLines(text, referenceAdvance, widthInReference, visible)) {
        double x = 0;
        if (alignment != TextAlignment::Left) {
            const double slack = boxWidth - advance(line);
            x = alignment == TextAlignment::Center ? slack / 2 : slack;
        }
        out.append({line, x, baseline});
        baseline += lineHeight();
    }
    return out;
}

QSize wrappedTextExtent(const QString &text, const TextLayouter &layouter, int maxWidth)
{
    const QList<TextLayouter::Line> lines =
        layouter.layout(text, maxWidth, std::numeric_limits<double>::infinity(), TextAlignment::Left);
    double width = 0;
    for (const TextLayouter::Line &line : lines)
        width = std::max(width, layouter.advance(line.text));
    // Whole pixels per line, so n lines measure n times one line.
    return QSize(int(std::ceil(width)), int(lines.size()) * int(std::ceil(layouter.lineHeight())));
}

QFont toQFont(const CanvasFont &font)
{
    // Glyphs beyond this size only cost time; nothing on a card needs them.
    constexpr int maxPixelSize = 16384;
    constexpr int defaultPixelSize = 16;
    QFont f(font.face);
    f.setKerning(false);
    int px = int(qMin<qint64>(std::abs(qint64(font.height)), maxPixelSize));
    if (px == 0)
        px = defaultPixelSize;
    f.setPixelSize(qBound(1, px, maxPixelSize));
    if (font.height > 0) {
        // A positive height is the cell height (ascent + descent).
        const QFontMetrics fm(f);
        if (fm.height() > 0)
            f.setPixelSize(qBound(1, int(qint64(px) * px / fm.height()), maxPixelSize));
    }
    f.setWeight(QFont::Weight(qBound(1, font.weight, 1000)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}
