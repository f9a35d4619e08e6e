/*
 * Implements the card document: a pool of element slots that all read the document's PixelScale,
 * DocUnit-to-pixel conversion through that scale, and the document's reset, pasteboard sizing and
 * caption. Every conversion from double to int goes through truncToInt32, so huge or NaN values
 * from files saturate instead of overflowing.
 */
#include "core/document.h"

#include "core/programfolder.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t truncToInt32(double v)
{
    // Values from damaged files must not overflow the conversion.
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // Example: 3e9 is clamped to 2147483647, and -2.7 truncates to -2.
    return int32_t(std::trunc(std::clamp(v, lo, hi)));
}

int32_t Tobs::toPixels(int32_t v) const
{
    // While printing, PrintScale maps DocUnits straight to device pixels. Otherwise 2080 units at
    // zoom 1 and 208 units per pixel give 10 pixels.
    const double px = scale_->UsePrintScale ? double(v) * scale_->PrintScale
                                            : double(v) * scale_->ZoomFactor / scale_->DocUnitsPerPixel;
    return truncToInt32(px);
}

int32_t Tobs::fromScreenPixels(int32_t p) const
{
    return truncToInt32(double(p) / scale_->ZoomFactor * scale_->DocUnitsPerPixel);
}

void Tobs::release()
{
    Kind = KindFree;
    Dib.reset();
}

void Tobs::resetToDefaults()
{
    release();
    *this = Tobs(scale_);
}

ElementPool::ElementPool(const PixelScale *scale)
{
    // Slot 0 holds a null pointer so that slot numbers index the vector directly.
    slots_.reserve(LastSlot + 1);
    slots_.push_back(nullptr);
    for (int i = 1; i <= LastSlot; ++i)
        slots_.push_back(std::make_unique<Tobs>(scale));
}

ElementPool::~ElementPool()
{
    for (size_t i = 1; i < slots_.size(); ++i)
        slots_[i]->release();
}

int ElementPool::firstFreeSlot() const
{
    // Slot 10001 is never searched, so it is never handed out.
    for (int i = 1; i <= SlotCount; ++i)
        if (slots_[size_t(i)]->Kind == KindFree)
            return i;
    return 0;
}

bool ElementPool::hasElements() const
{
    // Kind >= 1 counts every used kind as an element.
    for (int i = 1; i <= SlotCount; ++i)
        if (slots_[size_t(i)]->Kind >= 1)
            return true;
    return false;
}

void ElementPool::swapSlots(int a, int b)
{
    // Swapping the owning pointers moves whole elements, pictures included, without copying
    // fields.
    std::swap(slots_[size_t(a)], slots_[size_t(b)]);
}

Document::Document()
{
    sizePasteboardFromTicketType();
}

Document::~Document()
{
    releaseBackground();
}

void Document::releaseBackground()
{
    BackgroundImage.reset();
}

void Document::clearall()
{
    for (int i = 1; i <= ElementPool::SlotCount; ++i) {
        Tobs &t = pool[i];
        t.release();
        // release keeps the old offsets, so the fresh values are set here.
        t.EffectDX = 5;
        t.EffectDY = 5;
    }
    CurrentElement = 0;
    BackgroundMode = -1;
    releaseBackground();
    BackgroundFile.clear();
    CurrentFileName.clear();
    ++clearCount_;
}

void Document::sizePasteboardFromTicketType()
{
    // Three card widths in DocUnits: a 100 mm card gives 100 * 3 * 20000 / 25.39995, which
    // truncates to 236220.
    PasteboardWidth = truncToInt32(ticketType.CardWidth * 3.0 * 20000 / 25.39995);
    PasteboardHeight = truncToInt32(ticketType.CardHeight * 3.0 * 20000 / 25.39995);
}

int32_t Document::surfaceWidth() const
{
    return truncToInt32(PasteboardWidth * scale.ZoomFactor / scale.DocUnitsPerPixel);
}

int32_t Document::surfaceHeight() const
{
    return truncToInt32(PasteboardHeight * scale.ZoomFactor / scale.DocUnitsPerPixel);
}

QString Document::windowCaption() const
{
    // Without a file the caption shows NONAME01; otherwise it shows only the file name part.
    const QString name = CurrentFileName.isEmpty() ? QStringLiteral("NONAME01") : fileNamePart(CurrentFileName);
    return QString::fromLatin1(ProgramTitle) + QStringLiteral(" - ") + name;
}
