/*
 * Derives, each time it is called, what the element menu and the property panel show from the
 * document's current element; nothing is cached or written back. Both functions look up the
 * element through currentElement and return the structs' defaults when there is none. Otherwise
 * they set flags by the element's Kind and copy its settings, replacing out-of-range values with
 * -1 or a clamped value.
 */
#include "editor/elementstate.h"

#include "render/barcode.h"

#include "core/document.h"

#include <algorithm>

namespace {
const Tobs *currentElement(const Document &doc)
{
    // Slot numbers run from 1 to SlotCount and index the pool directly, so 0 means no current
    // element.
    const int slot = doc.CurrentElement;
    if (slot < 1 || slot > ElementPool::SlotCount)
        return nullptr;
    return &doc.pool[slot];
}

int32_t inRangeOrNone(int32_t value, int32_t count)
{
    // For example, TextAlign 3 with count 3 gives -1, so no item is checked.
    return value >= 0 && value < count ? value : -1;
}
}

ElementMenuState elementMenuState(const Document &doc)
{
    ElementMenuState m;
    const Tobs *e = currentElement(doc);
    if (!e)
        return m;
    const int32_t kind = e->Kind;
    m.color = kind == KindFigure || kind == KindText;
    m.font = m.textItems = kind == KindText;
    m.imageItems = kind == KindImage;
    m.rotation = kind == KindText || kind == KindImage;
    m.shapes = kind == KindFigure;
    if (kind == KindText)
        m.checkedAlign = inRangeOrNone(e->TextAlign, 3);
    // checkedAlign is set only for texts, while keepAspectChecked and checkedShape are copied for
    // every kind.
    m.keepAspectChecked = e->KeepAspect == 1;
    m.checkedShape = inRangeOrNone(e->Shape, ShapeCount);
    return m;
}

PanelState panelState(const Document &doc)
{
    PanelState p;
    const Tobs *e = currentElement(doc);
    if (!e)
        return p;
    // Every element gets the "Allgemein" tab; an unknown Kind leaves it as the active page.
    p.allgemein = true;
    p.active = PanelPage::Allgemein;
    switch (e->Kind) {
    case KindFigure:
        p.figur = true;
        p.active = PanelPage::Figur;
        p.shape = inRangeOrNone(e->Shape, ShapeCount);
        // For line shapes fillMode stays -1.
        p.borderAndFillEnabled = !isLineShape(e->Shape);
        if (p.borderAndFillEnabled)
            p.fillMode = inRangeOrNone(e->FillMode, 3);
        // For example, LineWidth 0 shows as 1 and 25 shows as 20.
        p.lineWidth = std::clamp(e->LineWidth, MinLineWidth, MaxLineWidth);
        break;
    case KindText:
        p.text = true;
        p.active = PanelPage::Text;
        p.textAlign = inRangeOrNone(e->TextAlign, 3);
        break;
    case KindImage:
        p.bild = true;
        p.active = PanelPage::Bild;
        p.keepAspect = e->KeepAspect != 0;
        break;
    case KindBarcode:
        p.barcode = true;
        p.active = PanelPage::Barcode;
        p.barcodeContent = int32_t(barcodeContentOf(e->Text));
        break;
    default:
        break;
    }
    return p;
}
