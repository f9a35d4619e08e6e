/*
 * Checks what paintEditor and markrec draw by reading single pixels back from an RGB32 image. The
 * local paint helper fills the buffer with blue before painting, so any pixel still blue was never
 * touched. The tests cover the pasteboard, the card frame and its shadow, and the ticket number
 * shown in a barcode. Scrolling is checked by comparing a small buffer painted at an offset with
 * the matching crop of a full-surface paint. The drag outline is drawn twice to show that it
 * inverts.
 */
#include "core/document.h"
#include "editor/editorpaint.h"
#include "editor/editorstate.h"
#include "editor/selectionmarks.h"
#include "render/canvaspainter.h"
#include "tests/support/testsupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// firstTicket goes straight to paintEditor, and the barcode test reads it back from the picture.
// paintEditor always gets a fresh EditorState, so no drag or selection state is carried between
// calls.
QImage paint(Document &doc, const EditorView &view, QSize buffer, int32_t firstTicket = 7)
{
    QImage image(buffer, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    PainterCanvas canvas(painter, &image);
    paintEditor(canvas, doc, CardRenderInputs{}, view, firstTicket, EditorState{});
    return image;
}
}

// On a 300 × 150 surface, the card's top-left lands at (300 div 3, 150 div 3) = (100, 50) and its
// last frame pixels at (199, 99). The grey band right of the card starts 5 pixels below its top,
// at y 55, so y 54 is still white. The band below the card starts 5 pixels right of its left edge,
// at x 105.
TEST(EditorPaint, PasteboardCardFrameAndShadow)
{
    Document doc;
    EditorView view{300, 150, 0, 0};
    const QImage img = paint(doc, view, QSize(320, 160));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(299, 149), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(300, 10), qRgb(0, 0, 255));          // outside the pasteboard
    EXPECT_EQ(img.pixel(100, 50), qRgb(0, 0, 0));            // card frame corner (W div 3, H div 3)
    EXPECT_EQ(img.pixel(199, 99), qRgb(0, 0, 0));            // right and bottom edges exclusive
    EXPECT_EQ(img.pixel(150, 75), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(202, 60), qRgb(128, 128, 128));      // right shadow from ct + 5
    EXPECT_EQ(img.pixel(202, 54), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(110, 102), qRgb(128, 128, 128));     // bottom shadow from cl + 5
    EXPECT_FALSE(doc.scale.UsePrintScale);
}

// Decoding needs zbarimg, so the test is skipped without it. The barcode sits 5 mm right of and 10
// mm below the card's top-left corner. Painting with tickets 7 and 12 shows that the decoded
// number comes from the firstTicket argument, not from the document.
TEST(EditorPaint, TheCardShowsTheFirstTicketOfTheRun)
{
    SKIP_WITHOUT_ZBARIMG();
    Document doc;
    Tobs &bar = doc.pool[1];
    bar.Kind = KindBarcode;
    bar.Left = doc.PasteboardWidth / 3 + int32_t(mmToDocUnits(5));
    bar.Top = doc.PasteboardHeight / 3 + int32_t(mmToDocUnits(10));
    bar.Width = int32_t(mmToDocUnits(70));
    bar.Height = int32_t(mmToDocUnits(25));
    const EditorView view{doc.surfaceWidth(), doc.surfaceHeight(), 0, 0};
    const QSize buffer(view.surfaceWidth, view.surfaceHeight);
    EXPECT_EQ(decodeBarcodes(paint(doc, view, buffer, 7)), QList<int>{7});
    EXPECT_EQ(decodeBarcodes(paint(doc, view, buffer, 12)), QList<int>{12});
}

// Paints a filled figure and a background picture, then checks that each scrolled buffer equals
// the same crop of the whole-surface paint. The second crop window, 95..135 × 45..75, takes in the
// figure's top-left corner.
TEST(EditorPaint, ScrolledBufferShowsTheSameSurface)
{
    Document doc;
    doc.pool[1].Kind = KindFigure;
    // The colour keeps red in its low byte, which is why the check below expects qRgb(255, 0, 0).
    doc.pool[1].Color = 0x0000FF;   // red, filled
    doc.pool[1].SetPxLeft(120);
    doc.pool[1].SetPxTop(60);
    doc.pool[1].SetPxWidth(30);
    doc.pool[1].SetPxHeight(20);
    // A background picture drawn row by row, only the visible columns.
    newdib(doc.BackgroundImage.fill(), 37, 23, 24);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            setpixel(doc.BackgroundImage, x, y, x * 6 | (y * 10) << 8);
    doc.BackgroundMode = 0;
    const QImage whole = paint(doc, EditorView{300, 150, 0, 0}, QSize(300, 150));
    const QImage part = paint(doc, EditorView{300, 150, 110, 40}, QSize(80, 60));
    EXPECT_EQ(part, whole.copy(110, 40, 80, 60));
    EXPECT_EQ(paint(doc, EditorView{300, 150, 95, 45}, QSize(40, 30)), whole.copy(95, 45, 40, 30));
    // (102, 52) lies just inside the card's corner, so the background picture has to be painted
    // there.
    EXPECT_NE(whole.pixel(102, 52), qRgb(255, 255, 255));
    EXPECT_EQ(whole.pixel(130, 70), qRgb(255, 0, 0));
}

// The scroll offset is (10, 5), so at() maps surface points to buffer pixels. A handle centred on
// p covers p − 3 to p + 2 inclusive.
TEST(EditorPaint, SelectionMarksHandlesAndTheInvertingDragOutline)
{
    Document doc;
    Tobs &e = doc.pool[1];
    e.Kind = KindFigure;
    e.FillMode = 1;   // border only, white inside
    e.LineColor = 0x00FFFFFF;
    e.SetPxLeft(120);
    e.SetPxTop(60);
    e.SetPxWidth(40);
    e.SetPxHeight(20);
    doc.CurrentElement = 1;
    EditorState state;
    QImage img(300, 150, QImage::Format_RGB32);
    QPainter painter(&img);
    PainterCanvas canvas(painter, &img);
    paintEditor(canvas, doc, CardRenderInputs{}, EditorView{300, 150, 10, 5}, 1, state);
    const auto at = [&](int x, int y) { return img.pixel(x - 10, y - 5); };   // surface point
    // Handles: 6 × 6 squares centred on the corners and edge middles.
    for (QPoint p : {QPoint(120, 60), QPoint(160, 60), QPoint(120, 80), QPoint(160, 80), QPoint(140, 60),
                     QPoint(140, 80), QPoint(120, 70), QPoint(160, 70)}) {
        EXPECT_EQ(at(p.x() - 3, p.y() - 3), qRgb(0, 0, 0)) << p.x() << "," << p.y();
        EXPECT_EQ(at(p.x() + 2, p.y() + 2), qRgb(0, 0, 0)) << p.x() << "," << p.y();
    }
    // (163, 63) is one past the last pixel, 162, of the handle centred on (160, 60).
    EXPECT_EQ(at(163, 63), qRgb(255, 255, 255));   // right and bottom edges exclusive
    EXPECT_EQ(at(130, 60), qRgb(0, 0, 0));         // outline
    EXPECT_EQ(at(130, 61), qRgb(255, 255, 255));

    // While dragging: the outline alone, inverting; drawn twice it disappears.
    state.DragState = DragElement;
    state.dragBox = {e.Left, e.Top, e.Width, e.Height};
    img.fill(Qt::white);
    // On white, the inverted outline shows black. The outline's last row is 79, so (120, 80) stays
    // white where a handle would otherwise be. A second call inverts the same pixels back to the
    // plain white image.
    markrec(canvas, doc, state, 10, 5);
    EXPECT_EQ(at(130, 60), qRgb(0, 0, 0));
    EXPECT_EQ(at(159, 79), qRgb(0, 0, 0));
    EXPECT_EQ(at(120, 80), qRgb(255, 255, 255));   // no handle
    markrec(canvas, doc, state, 10, 5);
    QImage white(300, 150, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(img, white);
}
