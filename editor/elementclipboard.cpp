/*
 * Moves elements to and from the clipboard as bytes: the design magic, the element record as the
 * design file writes it, and the design's folder as a zero-terminated string. Decoding checks the
 * size, the magic and the kind. Only then does a paste or a duplicate put the element into the
 * lowest free slot, offset from where it was or centred on the card. For other programs the
 * clipboard data also carries a PNG picture of the element, drawn alone at
 * ElementPicturePixelsPerInch.
 */
#include "editor/elementclipboard.h"

#include "core/bytes.h"
#include "core/designfile.h"
#include "core/document.h"
#include "core/pictureloading.h"
#include "editor/elementcreation.h"
#include "editor/sharedpicture.h"
#include "render/canvaspainter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>

namespace {

// Clipboard data from elsewhere is not trusted: an element record is a few
// hundred bytes, its text a few lines.
constexpr qsizetype MaxElementBytes = 1024 * 1024;

QString designFolderOf(const Document &doc)
{
    // The folder has a trailing slash, or is empty for an unsaved design, so that image paths can
    // be resolved against it.
    return doc.CurrentFileName.isEmpty() ? QString() : QFileInfo(doc.CurrentFileName).absolutePath() + QLatin1Char('/');
}

bool isElementKind(int32_t kind)
{
    // Only the kinds from figure to barcode count; any kind outside that range is rejected.
    return kind >= KindFigure && kind <= KindBarcode;
}

// Where the card lies on the pasteboard, in DocUnits.
struct CardBox {
    int64_t left, top, right, bottom;
};

CardBox cardBoxOf(const Document &doc)
{
    // The card is the middle third of the pasteboard in each direction: a pasteboard 30000 wide
    // puts the card from 10000 to 20000. The right and bottom edges are computed in 64 bits, so
    // doubling the size cannot overflow.
    return {doc.PasteboardWidth / 3, doc.PasteboardHeight / 3, 2 * int64_t(doc.PasteboardWidth) / 3,
            2 * int64_t(doc.PasteboardHeight) / 3};
}

} // namespace

QByteArray encodeElement(const Document &doc, int slot)
{
    ByteWriter w;
    w.raw(designMagic());
    writeElementRecord(w, slot, doc.pool[slot]);
    w.zstring(designFolderOf(doc).toUtf8());
    return w.take();
}

bool decodeElement(QByteArrayView bytes, Tobs &element, QString *designFolder)
{
    const QByteArray magic = designMagic();
    if (bytes.size() > MaxElementBytes || !bytes.startsWith(magic))
        return false;
    ByteReader r(bytes.sliced(magic.size()));
    // The slot the bytes were copied from is read past; a pasted element goes wherever addElement
    // finds room.
    r.i32(); // the slot it was copied from
    if (!readElementFields(r, element) || !isElementKind(element.Kind))
        return false;
    const QByteArray folder = r.zstring();
    if (designFolder)
        *designFolder = r.failed() ? QString() : QString::fromUtf8(folder);
    return true;
}

QImage renderElementPicture(const Document &doc, int slot, const CardRenderInputs &inputs, int32_t ticketNumber)
{
    // The element alone in a card of its own, drawn as the export draws.
    Document single;
    Tobs &element = single.pool[1];
    // A round trip through the bytes gives the single card its own copy of the element's fields.
    // The picture is then shared with the original instead of being reloaded.
    if (!decodeElement(encodeElement(doc, slot), element))
        return {};
    element.Dib.reset(SharedPicture(doc.pool[slot].Dib).share());
    single.CurrentTicketNumber = ticketNumber;
    single.scale.UsePrintScale = true;
    // With this PrintScale, DocUnits convert straight to picture pixels.
    single.scale.PrintScale = ElementPicturePixelsPerInch / DocUnitsPerInch;

    const int32_t width = std::max(1, element.PxWidth());
    const int32_t height = std::max(1, element.PxHeight());
    // A picture that is too large is given up, and the clipboard then carries only the element
    // bytes.
    if (width > MaxDibSide || height > MaxDibSide)
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PainterCanvas canvas(painter, &picture);
    const double scale = single.scale.PrintScale;
    DrawVCart(canvas, single, inputs, truncToInt32(single.PasteboardWidth * scale),
              truncToInt32(single.PasteboardHeight * scale), element.PxLeft(), element.PxTop(), scale, true);
    return picture;
}

QMimeData *elementMimeData(const Document &doc, int slot, const CardRenderInputs &inputs, int32_t ticketNumber)
{
    // The new object is returned to the caller, who owns it.
    auto *data = new QMimeData;
    data->setData(ElementMimeType, encodeElement(doc, slot));
    const QImage picture = renderElementPicture(doc, slot, inputs, ticketNumber);
    if (!picture.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        data->setData(QStringLiteral("image/png"), png);
        data->setImageData(picture);
    }
    return data;
}

bool holdsElement(const QMimeData *data)
{
    return data && data->hasFormat(ElementMimeType);
}

void placePastedElement(Tobs &element, const Document &doc)
{
    const int64_t offset = truncToInt32(mmToDocUnits(PasteOffsetMm));
    const CardBox card = cardBoxOf(doc);
    const int64_t left = int64_t(element.Left) + offset;
    const int64_t top = int64_t(element.Top) + offset;
    // The copy moves right and down by PasteOffsetMm only when its whole box stays on the card;
    // otherwise it is centred on the card.
    const bool onCard = left >= card.left && top >= card.top && left + element.Width <= card.right
        && top + element.Height <= card.bottom;
    if (onCard) {
        element.Left = int32_t(left);
        element.Top = int32_t(top);
        return;
    }
    // For a card from 10000 to 20000 and a width of 2000, the left edge becomes (30000 - 2000) / 2
    // = 14000.
    element.Left = truncToInt32(double(card.left + card.right - element.Width) / 2);
    element.Top = truncToInt32(double(card.top + card.bottom - element.Height) / 2);
}

namespace {
// The element of the bytes into the lowest free slot; an image element takes
// the given picture, or reads its own again when there is none.
int addElement(Document &doc, QByteArrayView bytes, const DibImage *picture)
{
    // A scratch decode comes first, so bad bytes are refused before a slot is taken or the
    // pool-full message appears.
    Tobs check(&doc.scale);
    if (!decodeElement(bytes, check))
        return 0;
    const int slot = doc.pool.firstFreeSlot();
    if (slot == 0) {
        showPoolFullMessage();
        return 0;
    }
    Tobs &element = doc.pool[slot];
    // Clears whatever the free slot still holds; the second decode then fills in the fields the
    // record carries.
    element.resetToDefaults();
    QString designFolder;
    decodeElement(bytes, element, &designFolder);
    placePastedElement(element, doc);
    if (picture)
        element.Dib.reset(dibShare(*picture));
    else if (element.Kind == KindImage)
        reloadElementPicture(element, designFolder.isEmpty() ? designFolderOf(doc) : designFolder);
    doc.CurrentElement = slot;
    return slot;
}
}

int pasteElement(Document &doc, QByteArrayView bytes)
{
    return addElement(doc, bytes, nullptr);
}

int duplicateElement(Document &doc, int slot)
{
    // The copy shares the picture already in memory, turned as it is.
    return addElement(doc, encodeElement(doc, slot), &doc.pool[slot].Dib.get());
}

void removeElement(Document &doc, int slot)
{
    doc.pool[slot].release();
    // The selection is cleared only when it pointed at the removed slot.
    if (doc.CurrentElement == slot)
        doc.CurrentElement = 0;
}
