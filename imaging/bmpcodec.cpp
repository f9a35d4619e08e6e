// BMP files and packed DIBs: the picture record's own layout on disk.
#include "imaging/dibcodecs.h"
#include "imaging/dibholder.h"
#include "imaging/bmprle.h"
#include "imaging/bytespan.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Compression codes of the info header; only these three can pass ownFlavour, any other value is
// refused there.
constexpr uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2;
// Signature, file size, two reserved words and the pixel offset: 2 + 4 + 4 + 4 bytes, which is why
// parseLayout skips 10 bytes before reading the offset.
constexpr size_t FileHeaderSize = 14;

// Filled by parseLayout; for a packed DIB, which has no file header, infoStart and bitsStart both
// stay 0.
struct BmpLayout {
    size_t infoStart = 0;       // offset of the info header
    uint32_t infoSize = 0;
    int64_t width = 0, height = 0; // height negative: top row first
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    size_t tableStart = 0, tableEntrySize = 4;
    size_t bitsStart = 0;       // 0: right after the colour table
};

// The accepted info header sizes; 12 selects the short layout in parseLayout, every other accepted
// size is read through the same fields, and any other size rejects the bytes.
bool knownInfoSize(uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

bool parseLayout(QByteArrayView file, BmpLayout &l)
{
    ByteSpan in(file);
    // Without the signature the bytes are taken as a packed DIB that starts with its info header.
    if (file.startsWith("BM")) {
        in.skip(10);
        l.bitsStart = in.le32();
        l.infoStart = FileHeaderSize;
    }
    in.seek(l.infoStart);
    l.infoSize = in.le32();
    if (in.failed() || !knownInfoSize(l.infoSize))
        return false;
    if (l.infoSize == 12) { // OS/2 core header, colour table of RGB triples
        l.width = in.le16();
        l.height = in.le16();
        if (in.le16() != 1)
            return false;
        l.bitCount = in.le16();
        l.tableEntrySize = 3;
    } else {
        // Read as signed 32-bit so that a negative height, rows stored top first, survives into
        // the 64-bit field.
        l.width = int32_t(in.le32());
        l.height = int32_t(in.le32());
        if (in.le16() != 1)
            return false;
        l.bitCount = in.le16();
        l.compression = in.le32();
        in.skip(4); // image size, often zero
        l.xPelsPerMeter = int32_t(in.le32());
        l.yPelsPerMeter = int32_t(in.le32());
        l.colorsUsed = in.le32();
    }
    // The colour table follows the info header whatever its size: with a file header and a
    // 124-byte info header it starts at 14 + 124 = 138.
    l.tableStart = l.infoStart + l.infoSize;
    // A read past the end anywhere above sets failed, so a truncated header gives false instead of
    // half-filled fields.
    return !in.failed();
}

// Only uncompressed 1, 4, 8 and 24-bit rows and each run code at its own depth are decoded here;
// other files can still pass isBmpOrDib but not bmpHandledHere.
bool ownFlavour(const BmpLayout &l)
{
    switch (l.compression) {
    case BiRgb:
        return l.bitCount == 1 || l.bitCount == 4 || l.bitCount == 8 || l.bitCount == 24;
    case BiRle8:
        return l.bitCount == 8;
    case BiRle4:
        return l.bitCount == 4;
    }
    return false;
}

void putHeaders(QByteArray &out, const DibInfoHeader &h, uint32_t compression, uint32_t tableEntries,
                uint32_t imageSize)
{
    // Offset of the rows in the written file: 14 + 40 + 4 per table entry, e.g. 1078 with 256
    // entries and 54 for a 24-bit picture with none.
    const uint32_t bitsOffset = uint32_t(FileHeaderSize + 40 + tableEntries * 4);
    auto le16 = [&out](uint16_t v) { v = qToLittleEndian(v); out.append(reinterpret_cast<const char *>(&v), 2); };
    auto le32 = [&out](uint32_t v) { v = qToLittleEndian(v); out.append(reinterpret_cast<const char *>(&v), 4); };
    out.append("BM", 2);
    // The file size field: row offset plus row bytes.
    le32(bitsOffset + imageSize);
    le32(0);
    le32(bitsOffset);
    le32(40);
    le32(uint32_t(h.biWidth));
    le32(uint32_t(h.biHeight));
    le16(1);
    le16(h.biBitCount);
    le32(compression);
    le32(imageSize);
    le32(uint32_t(h.biXPelsPerMeter));
    le32(uint32_t(h.biYPelsPerMeter));
    // Colours used is the number of entries written; the final zero counts every colour as
    // important.
    le32(tableEntries);
    le32(0);
}

void putColourTable(QByteArray &out, const DibInfo &info, uint32_t entries)
{
    for (uint32_t i = 0; i < entries; ++i) {
        const DibRgbQuad &q = info.colors[i];
        // Each entry goes out blue, green, red, then a zero byte.
        const char quad[4] = {char(q.rgbBlue), char(q.rgbGreen), char(q.rgbRed), 0};
        out.append(quad, 4);
    }
}

} // namespace

// True for any layout parseLayout accepts, even one that decodeBmp refuses.
bool isBmpOrDib(QByteArrayView file)
{
    BmpLayout l;
    return parseLayout(file, l);
}

bool bmpHandledHere(QByteArrayView file)
{
    BmpLayout l;
    return parseLayout(file, l) && ownFlavour(l);
}

DibImage decodeBmp(QByteArrayView file)
{
    BmpLayout l;
    if (!parseLayout(file, l) || !ownFlavour(l))
        return DibImage{};
    const bool topDown = l.height < 0;
    const int64_t height = topDown ? -l.height : l.height;
    if (l.width <= 0 || height <= 0 || l.width > MaxDibSide || height > MaxDibSide)
        return DibImage{};
    if (topDown && l.compression != BiRgb)
        return DibImage{}; // compressed pictures are always stored bottom-up

    // A full table of 2^bitCount entries for indexed depths, e.g. 256 at 8 bits; 24-bit pictures
    // have none.
    const uint32_t tableSize = l.bitCount <= 8 ? (1u << l.bitCount) : 0;
    // A colours-used value from 1 up to one below the full size shortens the stored table; 0 or a
    // larger value means the full table, e.g. colorsUsed 16 at 8 bits reads 16 of 256 entries.
    const uint32_t fileColours = (l.colorsUsed > 0 && l.colorsUsed < tableSize) ? l.colorsUsed : tableSize;
    ByteSpan in(file);
    in.seek(l.tableStart);
    const uint8_t *table = in.take(size_t(fileColours) * l.tableEntrySize);
    if (!table)
        return DibImage{};
    if (tableSize == 0) // a true-colour file may carry a palette hint before its rows
        in.skip(size_t(std::min<uint32_t>(l.colorsUsed, 256)) * l.tableEntrySize);
    // Writers disagree about the offset field; trust it only where it is possible.
    size_t bitsStart = in.position();
    // A packed DIB's l.bitsStart of 0 always lies below the table's end, so its rows are taken
    // right after the table.
    if (l.bitsStart >= bitsStart && l.bitsStart < size_t(file.size()))
        bitsStart = l.bitsStart;

    // Only uncompressed rows have a size known in advance; compressed data is checked against the
    // pixel count below instead.
    if (l.compression == BiRgb
        && uint64_t(bitsStart) + uint64_t(dibRowBytes(int32_t(l.width), l.bitCount)) * uint64_t(height)
               > uint64_t(file.size()))
        return DibImage{}; // truncated, or a header promising more than the file holds
    if (l.compression != BiRgb && !pictureBackedByData(l.width * height, int64_t(file.size()) - int64_t(bitsStart)))
        return DibImage{}; // run codes this short cannot describe a picture that large

    // Released on every way out but the last, which hands the picture over.
    DibHolder held;
    DibImage &dib = held.fill();
    // On failure the holder's empty record is returned, and the holder has nothing to release.
    if (!newdib(dib, int32_t(l.width), int32_t(height), l.bitCount))
        return DibImage{};
    dib.Info->header.biXPelsPerMeter = l.xPelsPerMeter;
    dib.Info->header.biYPelsPerMeter = l.yPelsPerMeter;
    for (uint32_t i = 0; i < tableSize; ++i) {
        const uint8_t *e = table + size_t(i) * l.tableEntrySize;
        // Entries past fileColours become zero quads; only three bytes of an entry are read, so
        // 3-byte and 4-byte tables share this line.
        dib.Info->colors[i] = i < fileColours ? DibRgbQuad{e[0], e[1], e[2], 0} : DibRgbQuad{};
    }
    // Runs only after every table entry has been written.
    dibUpdatePalette(dib);

    ByteSpan bits(file.sliced(qsizetype(bitsStart)));
    bool ok;
    if (l.compression == BiRgb) {
        const size_t rowBytes = size_t(dib.RowBytes);
        const uint8_t *src = bits.take(rowBytes * size_t(height));
        ok = src != nullptr;
        // Bottom-up file rows are already in the record's order, so they are copied as one block.
        if (ok && !topDown) {
            std::memcpy(dib.Bits, src, rowBytes * size_t(height));
        } else if (ok) {
            // A top-down file is turned over row by row: with height 3, file row 0 lands in record
            // row 2.
            for (int64_t y = 0; y < height; ++y)
                std::memcpy(dib.Bits + size_t(height - 1 - y) * rowBytes, src + size_t(y) * rowBytes, rowBytes);
        }
    } else {
        // The flag selects 4-bit runs; otherwise the codes are read as 8-bit runs.
        ok = decodeBmpRle(bits, dib, l.compression == BiRle4);
    }
    if (!ok) {
        return DibImage{};
    }
    // The caller now owns the picture; every earlier return left the holder to release it.
    return held.release();
}

bool encodeBmp(const DibImage &dib, QByteArray &out)
{
    if (!dibIsWellFormed(dib))
        return false;
    const DibInfoHeader &h = dib.Info->header;
    // The same table sizes as in decoding: 2, 16 or 256 entries, none at 24 bits.
    const uint32_t entries = h.biBitCount <= 8 ? (1u << h.biBitCount) : 0;
    const int32_t rowBytes = dibRowBytes(h.biWidth, h.biBitCount);
    const uint32_t imageSize = uint32_t(rowBytes) * uint32_t(h.biHeight);
    out.clear();
    out.reserve(qsizetype(FileHeaderSize + 40 + entries * 4 + imageSize));
    putHeaders(out, h, BiRgb, entries, imageSize);
    putColourTable(out, *dib.Info, entries);
    // Rows go out in the record's stored order with a positive height, so the file is bottom-up;
    // each row writes rowBytes bytes but steps by the record's own RowBytes.
    for (int32_t y = 0; y < h.biHeight; ++y)
        out.append(reinterpret_cast<const char *>(dib.Bits + size_t(y) * size_t(dib.RowBytes)), rowBytes);
    return true;
}

bool encodeBmpRle8(const DibImage &dib, QByteArray &out)
{
    if (!dibIsWellFormed(dib))
        return false;
    // The indexed copy belongs to this holder and is released when the function returns, whichever
    // way it does.
    const DibHolder indexed(reduceTo256Colours(dib));
    if (indexed.isEmpty())
        return false;
    const DibInfoHeader &h = indexed->Info->header;
    const QByteArray codes = encodeRle8Rows(indexed->Bits, h.biWidth, h.biHeight, indexed->RowBytes);
    // Only the colours in use are stored: a 1-bit picture keeps a 2-entry table.
    uint32_t entries = 256;
    if (dib.Info->header.biBitCount < 8)
        entries = 1u << dib.Info->header.biBitCount;
    else if (indexed->Info->header.biClrUsed > 0)
        entries = indexed->Info->header.biClrUsed;
    out.clear();
    // Width, height and depth come from the indexed copy; the image size is the length of the run
    // codes.
    putHeaders(out, h, BiRle8, entries, uint32_t(codes.size()));
    putColourTable(out, *indexed->Info, entries);
    out.append(codes);
    return true;
}
