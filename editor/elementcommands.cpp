/*
 * Implements the commands on the current element. Each setter passes one lambda to change, which
 * returns false without a selection, so every command is a single call that either changes the
 * card or does nothing. Front and back exchange the current slot with the last or the first slot
 * and move the selection along with it. Text effects and transparency are read and written as
 * whole structs.
 */
#include "editor/elementcommands.h"

#include "render/barcode.h"

#include "core/document.h"
#include "imaging/dibrotate.h"
#include "render/raster.h"

#include <utility>

namespace ElementCommands {
namespace {

// The current element, or null when none is selected.
Tobs *current(Document &doc)
{
    const int slot = doc.CurrentElement;
    if (slot < 1 || slot > ElementPool::SlotCount)
        return nullptr;
    return &doc.pool[slot];
}

const Tobs *current(const Document &doc)
{
    // One lookup serves both overloads; the const one casts const away and only reads through the
    // result.
    return current(const_cast<Document &>(doc));
}

// Runs change on the current element; false when there is none.
template <typename Change>
bool change(Document &doc, Change &&apply)
{
    Tobs *e = current(doc);
    if (!e)
        return false;
    std::forward<Change>(apply)(*e);
    return true;
}

bool exchangeWith(Document &doc, int slot)
{
    if (!current(doc))
        return false;
    doc.pool.swapSlots(doc.CurrentElement, slot);
    // The selection follows the element to its new slot.
    doc.CurrentElement = slot;
    return true;
}

// Width and height change places through the screen grid: both end on whole
// screen pixels of the current zoom.
void swapBoxThroughScreen(Tobs &e)
{
    // The old width is kept first, because SetPxWidth overwrites it before the height takes its
    // place.
    const int32_t w = e.PxWidth();
    e.SetPxWidth(e.PxHeight());
    e.SetPxHeight(w);
}

bool rotate(Document &doc, bool left)
{
    return change(doc, [&](Tobs &e) {
        if (e.Kind == KindImage) {
            left ? RotLeft(e.Dib.edit()) : RotRight(e.Dib.edit());
            swapBoxThroughScreen(e);
        }
        // Rotation stays within 0 to 3: a left turn from 0 gives (-1 % 4 + 4) % 4 = 3 rather than
        // -1.
        e.Rotation = ((left ? e.Rotation - 1 : e.Rotation + 1) % 4 + 4) % 4;
    });
}

}

bool bringToFront(Document &doc) { return exchangeWith(doc, ElementPool::SlotCount); }
bool sendToBack(Document &doc) { return exchangeWith(doc, 1); }

bool setColor(Document &doc, int32_t color)
{
    return change(doc, [&](Tobs &e) { e.Color = color; });
}

bool setLineColor(Document &doc, int32_t color)
{
    return change(doc, [&](Tobs &e) { e.LineColor = color; });
}

bool setShape(Document &doc, int32_t shape)
{
    return change(doc, [&](Tobs &e) { e.Shape = shape; });
}

bool setFillMode(Document &doc, int32_t fillMode)
{
    return change(doc, [&](Tobs &e) { e.FillMode = fillMode; });
}

bool setLineWidth(Document &doc, int32_t width)
{
    return change(doc, [&](Tobs &e) { e.LineWidth = width; });
}

bool setTextAlign(Document &doc, int32_t align)
{
    return change(doc, [&](Tobs &e) { e.TextAlign = align; });
}

bool setBarcodeContent(Document &doc, int32_t content)
{
    const Tobs *e = current(doc);
    // The checks come before change, so a non-barcode element or content out of range returns
    // false and leaves the card untouched.
    if (!e || e->Kind != KindBarcode || content < 0 || content > int32_t(BarcodeContent::CheckedQr))
        return false;
    // barcodeElementText builds the new text from the chosen content and the old text.
    return change(doc, [&](Tobs &e) { e.Text = barcodeElementText(BarcodeContent(content), e.Text); });
}

bool rotateLeft(Document &doc) { return rotate(doc, true); }
bool rotateRight(Document &doc) { return rotate(doc, false); }

bool toggleKeepAspect(Document &doc)
{
    return change(doc, [](Tobs &e) { e.KeepAspect = e.KeepAspect ? 0 : 1; });
}

bool setKeepAspect(Document &doc, bool keep)
{
    return change(doc, [&](Tobs &e) { e.KeepAspect = keep ? 1 : 0; });
}

CreationFont fontOf(const Tobs &e)
{
    CreationFont f;
    f.name = e.FontName;
    f.color = e.Color;
    f.height = e.FontHeight;
    f.pitch = e.FontPitch;
    f.style = e.FontStyle;
    f.size = e.FontSize;
    return f;
}

bool setFont(Document &doc, const CreationFont &font)
{
    return change(doc, [&](Tobs &e) {
        e.Color = font.color;
        e.FontHeight = font.height;
        e.FontName = font.name;
        e.FontPitch = font.pitch;
        e.FontStyle = font.style;
        e.FontSize = font.size;
    });
}

bool setText(Document &doc, const QByteArray &text)
{
    return change(doc, [&](Tobs &e) { e.Text = text; });
}

TextEffects effectsOf(const Document &doc)
{
    // Without a selection the defaults come back, with 5 for both offsets.
    TextEffects fx;
    if (const Tobs *e = current(doc)) {
        fx.outline = e->Outline != 0;
        // Effects reuse element fields: LineColor holds the outline colour and FillMode the shadow
        // colour, so setLineColor and setFillMode change these same values.
        fx.outlineColor = e->LineColor;
        fx.shadow = e->Shadow != 0;
        fx.shadowColor = e->FillMode;
        fx.dx = e->EffectDX;
        fx.dy = e->EffectDY;
    }
    return fx;
}

bool setEffects(Document &doc, const TextEffects &fx)
{
    return change(doc, [&](Tobs &e) {
        e.Outline = fx.outline ? 1 : 0;
        e.LineColor = fx.outlineColor;
        e.Shadow = fx.shadow ? 1 : 0;
        e.FillMode = fx.shadowColor;
        e.EffectDX = fx.dx;
        e.EffectDY = fx.dy;
    });
}

Transparency transparencyOf(const Document &doc)
{
    Transparency t;
    if (const Tobs *e = current(doc)) {
        t.transparent = e->Transparent != 0;
        t.autoTransparent = e->AutoTransparent != 0;
        t.color = e->TransColor();
    }
    return t;
}

bool setTransparency(Document &doc, const Transparency &t)
{
    return change(doc, [&](Tobs &e) {
        e.Transparent = t.transparent ? 1 : 0;
        e.AutoTransparent = t.autoTransparent ? 1 : 0;
        e.setTransColor(t.color);
    });
}

}
