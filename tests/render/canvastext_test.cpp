// Text on the QPainter canvas: line breaking, placement and clipping, checked
// by the bounding boxes of drawn pixels rather than glyph shapes.
#include "render/canvaspainter.h"
#include "render/canvastext.h"
#include "tests/support/cputime.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The height is stored negated; FontHeightIsTheCharacterHeight relies on sans(40) giving a capital
// H of about 29 pixels, so the value is treated as a character height rather than a cell height.
CanvasFont sans(int pixels)
{
    CanvasFont f;
    f.face = QStringLiteral("Liberation Sans");
    f.height = -pixels;
    return f;
}

// Unites a 1 × 1 rectangle for every pixel that is not opaque white, giving the smallest rectangle
// around everything drawn. A blank image gives a null QRect. Each pixel is read, so the cost grows
// with width × height.
QRect inkBounds(const QImage &image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFF)
                r |= QRect(x, y, 1, 1);
    return r;
}

template <typename Draw>
QImage draw(Draw d, int w = 400, int h = 300)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Passing the image as well as the painter makes the canvas a raster, so getPixel can read
    // pixels back; without it getPixel returns -1, as PixelsReadBackOnRastersOnly checks.
    PainterCanvas canvas(painter, &image);
    d(canvas);
    return image;
}

} // namespace

// A CR LF pair counts as one break, and a lone CR or a lone LF counts as one break each.
TEST(CanvasText, ParagraphsSplitAtEveryLineBreakForm)
{
    EXPECT_EQ(splitParagraphs(QStringLiteral("a\r\nb\rc\nd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // Two CR LF pairs in a row leave one empty paragraph between a and b.
    EXPECT_EQ(splitParagraphs(QStringLiteral("a\r\n\r\nb")), (QStringList{QStringLiteral("a"), {}, QStringLiteral("b")}));
    // LF followed by CR is not a pair but two breaks, so it also yields an empty paragraph.
    EXPECT_EQ(splitParagraphs(QStringLiteral("a\n\rb")), (QStringList{QStringLiteral("a"), {}, QStringLiteral("b")}));
}

TEST(CanvasText, WordsWrapAtBlanksAndLongWordsStandAlone)
{
    const QFontMetrics fm(toQFont(sans(20)));
    // The width is exactly the advance of "eins zwei", so two words fit on a line and a third
    // never does.
    const int width = fm.horizontalAdvance(QStringLiteral("eins zwei"));
    EXPECT_EQ(breakTextLines(QStringLiteral("eins zwei drei vier"), fm, width),
              (QStringList{QStringLiteral("eins zwei"), QStringLiteral("drei vier")}));
    // A word wider than the line is not split; it takes a line of its own, and the following word
    // starts a new line.
    EXPECT_EQ(breakTextLines(QStringLiteral("Donaudampfschifffahrt ab"), fm, width),
              (QStringList{QStringLiteral("Donaudampfschifffahrt"), QStringLiteral("ab")}));
    // A wide line keeps doubled blanks as they are.
    EXPECT_EQ(breakTextLines(QStringLiteral("a  b"), fm, 1000), (QStringList{QStringLiteral("a  b")}));
    // The ampersand is kept as a literal character, and line breaks inside the text end lines here
    // as well.
    EXPECT_EQ(breakTextLines(QStringLiteral("A&B\r\nC"), fm, 1000),
              (QStringList{QStringLiteral("A&B"), QStringLiteral("C")}));
}

TEST(CanvasText, OnlyTheLinesAskedForAreLaidOut)
{
    const QFontMetrics fm(toQFont(sans(20)));
    const int width = fm.horizontalAdvance(QStringLiteral("eins zwei"));
    // The two CRs in a row make an empty paragraph, which appears as an empty line in the result.
    const QString text = QStringLiteral("eins zwei drei vier\rfünf\r\rsechs");
    const QStringList all = breakTextLines(text, fm, width);
    ASSERT_EQ(all, (QStringList{"eins zwei", "drei vier", QStringLiteral("fünf"), {}, "sechs"}));
    // Each limit from 0 up to the full count must return exactly that prefix of the full layout; a
    // limit of 0 gives an empty list.
    for (qsizetype maxLines = 0; maxLines <= all.size(); ++maxLines)
        EXPECT_EQ(breakTextLines(text, fm, width, maxLines), all.first(maxLines)) << maxLines;
}

TEST(CanvasText, LongTextInANarrowBoxIsLaidOutInLinearTime)
{
    // A damaged or pasted text of tens of thousands of words: every line is
    // measured on its own, not the whole rest of the paragraph again for each line.
    const QFontMetrics fm(toQFont(sans(12)));
    const int width = fm.horizontalAdvance(QStringLiteral("ab ab ab"));
    const QStringList lines = breakTextLines(QStringLiteral("ab ").repeated(32000), fm, width);
    // Three words fit on each line: 32000 / 3 = 10666 full lines hold 31998 words, and one more
    // line holds the last 2.
    ASSERT_EQ(lines.size(), 32000 / 3 + 1);
    // The blank at a break is dropped from the end of a full line.
    EXPECT_EQ(lines.first(), QStringLiteral("ab ab ab"));
    // The last line keeps its trailing blank because no break follows it.
    EXPECT_EQ(lines.last(), QStringLiteral("ab ab "));
    // The timing ratio starts at 8000 words and must stay below LinearGrowthLimit. If the rest of
    // the paragraph were re-measured for every line, the cost would grow quadratically and the
    // check would fail.
    const double growth = growthOfFourfoldWork(
        [&](int words) { breakTextLines(QStringLiteral("ab ").repeated(words), fm, width); }, 8000);
    EXPECT_LT(growth, LinearGrowthLimit);
}

TEST(CanvasText, DrawTextStartsAtTheTopLeftAndIsClippedToItsBox)
{
    const QString text = QStringLiteral("Erste Zeile\r\nZweite Zeile\r\nDritte Zeile");
    // The box arguments are left, top, right and bottom with the right and bottom edges excluded:
    // 50, 40, 350, 240 is a 300 × 200 box.
    const QImage tall = draw([&](Canvas &c) { c.drawText(50, 40, 350, 240, text, sans(20), 0, TextAlignment::Left); });
    const QRect all = inkBounds(tall);
    // The tolerances leave room for the glyph's side bearing (3 pixels) and for space above the
    // capitals (8 pixels).
    EXPECT_GE(all.left(), 50);
    EXPECT_LE(all.left(), 53);
    EXPECT_GE(all.top(), 40);
    EXPECT_LE(all.top(), 40 + 8);
    // Ink more than two 20-pixel lines below the top means the third line was drawn.
    EXPECT_GT(all.bottom(), 40 + 2 * 20);   // three lines
    // A box of one and a half lines shows nothing below its bottom edge.
    const QImage cut = draw([&](Canvas &c) { c.drawText(50, 40, 350, 70, text, sans(20), 0, TextAlignment::Left); });
    // The bottom edge is 70 and is excluded, so the second line is cut exactly at row 69: 70 − 40
    // = 30 pixels is one and a half lines.
    EXPECT_EQ(inkBounds(cut).bottom(), 69);
    // The cut box is only shorter, so its lines must be laid out no wider than in the tall box.
    EXPECT_LT(inkBounds(cut).right(), all.right() + 1);
    // Nothing right of a narrow box either.
    const QImage narrow = draw([&](Canvas &c) {
        c.drawText(50, 40, 80, 240, QStringLiteral("Donaudampfschifffahrt"), sans(20), 0, TextAlignment::Left);
    });
    // A single unbreakable word wider than 30 pixels is cut at the excluded right edge, 80.
    EXPECT_EQ(inkBounds(narrow).right(), 79);
}

TEST(CanvasText, AlignmentPlacesLinesInTheBox)
{
    const auto bounds = [](TextAlignment a) {
        return inkBounds(draw([&](Canvas &c) { c.drawText(0, 0, 400, 100, QStringLiteral("Mitte"), sans(20), 0, a); }));
    };
    const QRect left = bounds(TextAlignment::Left), centre = bounds(TextAlignment::Center),
                right = bounds(TextAlignment::Right);
    EXPECT_LE(left.left(), 3);
    EXPECT_GE(right.right(), 396);
    EXPECT_NEAR(centre.center().x(), 200, 3);
    // All three alignments draw the same ink width, so only the position of the line changes.
    EXPECT_EQ(left.width(), right.width());
}

TEST(CanvasText, TextOutAnchors)
{
    // Baseline anchor: glyphs stand above y; top-left anchor: below it.
    const QRect base = inkBounds(draw([](Canvas &c) {
        c.textOut(100, 100, QStringLiteral("Hx"), sans(30), 0, TextAnchor::BaselineLeft);
    }));
    // "Hx" has no descenders, so with the baseline at y no ink falls below 100.
    EXPECT_LE(base.bottom(), 100);
    EXPECT_GE(base.top(), 100 - 30);
    const QRect top = inkBounds(draw([](Canvas &c) {
        c.textOut(100, 100, QStringLiteral("Hx"), sans(30), 0, TextAnchor::TopLeft);
    }));
    EXPECT_GE(top.top(), 100);
    // 270° (Rotation 1): the baseline runs down from the anchor, letters to its right.
    const QRect down = inkBounds(draw([](Canvas &c) {
        CanvasFont f = sans(30);
        // The escapement is given in tenths of a degree, so 2700 is 270°.
        f.escapement = 2700;
        c.textOut(100, 50, QStringLiteral("Hallo Welt"), f, 0, TextAnchor::BaselineLeft);
    }));
    EXPECT_GE(down.left(), 100);
    EXPECT_LE(down.left(), 104);
    EXPECT_GE(down.top(), 50);
    // Ink more than three times as tall as it is wide shows that the text runs vertically.
    EXPECT_GT(down.height(), down.width() * 3);
    // 90° (Rotation 3): the baseline runs up, letters to its left.
    const QRect up = inkBounds(draw([](Canvas &c) {
        CanvasFont f = sans(30);
        // 900 tenths of a degree is 90°.
        f.escapement = 900;
        c.textOut(100, 250, QStringLiteral("Hallo Welt"), f, 0, TextAnchor::BaselineLeft);
    }));
    EXPECT_LE(up.right(), 100);
    EXPECT_LE(up.bottom(), 250);
    EXPECT_GT(up.height(), up.width() * 3);
}

TEST(CanvasText, FontHeightIsTheCharacterHeight)
{
    // A capital H of a 40-pixel character height is about 0.72 of it in Liberation Sans.
    const QRect h = inkBounds(draw([](Canvas &c) { c.textOut(10, 100, QStringLiteral("H"), sans(40), 0, TextAnchor::BaselineLeft); }));
    // 0.72 × 40 = 28.8 pixels, which rounds to 29.
    EXPECT_NEAR(h.height(), 29, 2);
}

TEST(CanvasText, ClipRectRestrictsAndIsLifted)
{
    const QImage image = draw([](Canvas &c) {
        // drawableArea reports QRect(10, 10, 10, 10), so the clip arguments are also left, top,
        // right and bottom.
        c.setClipRect(10, 10, 20, 20);
        c.fillRect(0, 0, 100, 100, 0);
        EXPECT_EQ(c.drawableArea(), QRect(10, 10, 10, 10));
        c.clearClip();
        // After clearClip, this 2 × 1 fill lands outside the old clip.
        c.fillRect(50, 50, 52, 51, 0);
    });
    // The union of (10, 10)–(19, 19) and (50, 50)–(51, 50) is 42 wide and 41 high.
    EXPECT_EQ(inkBounds(image), QRect(10, 10, 42, 41));
    int black = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            black += image.pixel(x, y) == 0xFF000000;
    // The clipped fill gives 10 × 10 = 100 black pixels and the second fill gives 2.
    EXPECT_EQ(black, 100 + 2);
}

TEST(CanvasText, PixelsReadBackOnRastersOnly)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, &image);
    // The colour is read back in the same 0x00BBGGRR form in which it was written.
    canvas.setPixel(3, 4, 0x00123456);
    EXPECT_EQ(canvas.getPixel(3, 4), 0x00123456);
    EXPECT_EQ(canvas.getPixel(4, 4), 0x00FFFFFF);
    // A coordinate outside the 10 × 10 image reads as -1.
    EXPECT_EQ(canvas.getPixel(10, 4), -1);
    PainterCanvas writeOnly(painter);
    EXPECT_EQ(writeOnly.getPixel(3, 4), -1);
}
