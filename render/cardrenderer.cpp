/*
 * Draws one card: it copies the seat list into the document, holds the busy flag for the whole
 * call, clips to the card unless centreThird is set, paints the background, then draws the pool's
 * slots in order. cardRect places the card on the canvas, and drawBackground stretches, fits,
 * fills or tiles the background image over it. renderBusy is set and cleared only by BusyGuard's
 * constructor and destructor, so it also drops when drawing leaves by an exception.
 */
#include "render/cardrenderer.h"

#include "core/document.h"
#include "render/barcode.h"
#include "render/cardelements.h"
#include "render/raster.h"

#include <algorithm>

namespace {

bool renderBusy = false;

struct BusyGuard {
    BusyGuard() { renderBusy = true; }
    ~BusyGuard() { renderBusy = false; }
};

struct CardRect {
    int32_t L, T, R, B;   // right and bottom exclusive
    int32_t cw() const { return clampCoord(int64_t(R) - L + 1); }
    int32_t ch() const { return clampCoord(int64_t(B) - T + 1); }
};

// With W 900, H 600 and no offset, centreThird gives L 300, T 200, R 600, B 400; the same card
// results without centreThird from W 300, H 200.
CardRect cardRect(int32_t W, int32_t H, int32_t offX, int32_t offY, bool centreThird)
{
    if (centreThird)
        return {clampCoord(int64_t(W) / 3 - offX), clampCoord(int64_t(H) / 3 - offY),
                clampCoord(2 * int64_t(W) / 3 - offX), clampCoord(2 * int64_t(H) / 3 - offY)};
    return {clampCoord(int64_t(W) - offX), clampCoord(int64_t(H) - offY), clampCoord(2 * int64_t(W) - offX),
            clampCoord(2 * int64_t(H) - offY)};
}

void drawBackgroundAt(Canvas &canvas, const DibImage &bg, int64_t x, int64_t y, int64_t w, int64_t h)
{
    DrawDIB(canvas, clampCoord(x), clampCoord(y), clampCoord(w), clampCoord(h), bg, 0, 0, DibWidth(bg),
            DibHeight(bg));
}

void drawBackground(Canvas &canvas, const Document &doc, const CardRect &card, int32_t W, int32_t H,
                    bool centreThird)
{
    const DibImage &bg = doc.BackgroundImage;
    const int64_t bw = DibWidth(bg), bh = DibHeight(bg);
    if (bg.isEmpty() || bw <= 0 || bh <= 0)
        return;
    const int64_t L = card.L, T = card.T, cw = card.cw(), ch = card.ch();
    switch (doc.BackgroundMode) {
    // Mode 0 stretches the picture over the whole card, ignoring its proportions.
    case 0:
        drawBackgroundAt(canvas, bg, L, T, cw, ch);
        break;
    case 1:
    case 2: {
        const bool filling = doc.BackgroundMode == 2;
        // Filling overhangs the card; in the editor nothing else clips, so the clip is set just
        // for this.
        if (filling && centreThird)
            canvas.setClipRect(card.L, card.T, card.R, card.B);
        // v is the picture's height at the card's width. A 200×100 picture on a card with cw 401
        // and ch 301 gives v 200: mode 1 fits it, 200 high at T + 50; mode 2 takes d 602, 601 wide
        // at L − 100.
        const int64_t v = bh * cw / bw;
        if (filling ? v > ch : v < ch) {
            drawBackgroundAt(canvas, bg, L, T + (ch - v) / 2, cw - 1, v - 1);
        } else {
            const int64_t d = bw * ch / bh;
            drawBackgroundAt(canvas, bg, L + (cw - d) / 2, T, d - 1, ch - 1);
        }
        if (filling && centreThird)
            canvas.clearClip();
        break;
    }
    case 3: {
        canvas.setClipRect(card.L, card.T, card.R, card.B);
        // Tiles past the card are clipped away, so the loop also stops there.
        // A tile of one pixel or less along the repeated direction would never
        // advance; it draws nothing either, so there is nothing to repeat.
        const int64_t v = bh * cw / bw;
        if (v < ch) {
            const int64_t step = v - 1;
            // With v 200 and ch 601 the step is 199, so tiles start at T, T + 199, T + 398 and T +
            // 597.
            for (int64_t s = 0; step > 0 && s < H && T + s < card.B; s += step)
                drawBackgroundAt(canvas, bg, L, T + s, cw - 1, step);
        } else {
            const int64_t step = bw * ch / bh - 1;
            for (int64_t s = 0; step > 0 && s < W && L + s < card.R; s += step)
                drawBackgroundAt(canvas, bg, L + s, T, step, ch - 1);
        }
        if (centreThird)
            canvas.clearClip();
        break;
    }
    default:
        break;
    }
}

} // namespace

bool RenderBusy()
{
    return renderBusy;
}

void DrawVCart(Canvas &canvas, Document &doc, const CardRenderInputs &inputs, int32_t W, int32_t H,
               int32_t offX, int32_t offY, double scale, bool centreThird)
{
    // Set before any element is drawn, since text placeholders read doc.SeatLines.
    doc.SeatLines = inputs.placeholders.seatList;
    BusyGuard busy;
    CardPass pass{canvas, doc, inputs, offX, offY, scale, CanvasPen{}, CanvasBrush{}};
    // The pen is carried from one figure to the next, so each pass starts from this colour.
    pass.pen.color = 0x00FFFFFF;

    const CardRect card = cardRect(W, H, offX, offY, centreThird);
    if (!centreThird)
        canvas.setClipRect(card.L, card.T, card.R, card.B);

    drawBackground(canvas, doc, card, W, H, centreThird);

    // Slots run from 1 up to SlotCount inclusive; a later slot draws over an earlier one.
    for (int slot = 1; slot <= ElementPool::SlotCount; ++slot) {
        Tobs &e = doc.pool[slot];
        switch (e.Kind) {
        case KindFigure:
            drawFigureElement(pass, e);
            break;
        case KindText:
            drawTextElement(pass, e);
            break;
        case KindImage:
            drawImageElement(pass, e);
            break;
        case KindBarcode: {
            const int32_t x = clampCoord(int64_t(e.PxLeft()) - offX);
            const int32_t y = clampCoord(int64_t(e.PxTop()) - offY);
            const int32_t r = clampCoord(int64_t(x) + e.PxWidth()), b = clampCoord(int64_t(y) + e.PxHeight());
            const BarcodeContent content = barcodeContentOf(e.Text);
            // A ticket-number barcode carries the plain number; the other kinds encode a code
            // built from the run's key, the run and the number.
            if (content == BarcodeContent::TicketNumber) {
                DrawBarcode(canvas, x, y, r, b, doc.CurrentTicketNumber);
                break;
            }
            const QByteArray code = makeTicketCode(inputs.ticketCodeKey, inputs.ticketCodeRun, doc.CurrentTicketNumber);
            if (content == BarcodeContent::CheckedQr)
                DrawQrCode(canvas, x, y, r, b, code);
            else
                DrawCode128(canvas, x, y, r, b, code);
            break;
        }
        default:
            break;
        }
    }

    if (!centreThird)
        canvas.clearClip();
}
