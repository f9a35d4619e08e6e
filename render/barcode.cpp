/*
 * Turns text into barcodes drawn on a Canvas. encodeCode128 picks code set C for an even-length
 * digit string and set B otherwise, then adds the modulo-103 check value. Code128Symbol expands
 * the start, data, check and stop symbols into a bar/space module vector from the width tables.
 * DrawCode128 spreads those modules over the box with ceiling division so bars fall on whole
 * pixels, and DrawQrCode draws a libqrencode matrix in whole-pixel modules; both fill the box
 * white first. barcodeContentOf and barcodeElementText map an element's Text to its content and
 * back.
 */
#include "render/barcode.h"

#include "render/canvas.h"

#include <qrencode.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Bar and space widths of the Code 128 symbols 0..105 (bar first, six
// elements of eleven modules) and of the stop pattern (seven elements).
const char *const SymbolWidths[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232",
};
const char *const StopWidths = "2331112";

constexpr int StartB = 104;
constexpr int StartC = 105;

// Each digit is a run length in modules, and runs alternate bar and space starting with a bar: a
// width string "213" would add two bar modules, one space module, then three bar modules.
void appendWidths(std::vector<bool> &modules, const char *widths)
{
    bool bar = true;
    for (const char *w = widths; *w; ++w) {
        modules.insert(modules.end(), size_t(*w - '0'), bar);
        bar = !bar;
    }
}

// Returns true for empty input as well, so encodeCode128 tests for emptiness separately.
bool allDigits(const QByteArray &s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Smallest integer not below a / b, for a >= 0 and b > 0.
long long ceilDiv(long long a, long long b)
{
    // With a = 100 and b = 46 this gives 145 / 46 = 3.
    return (a + b - 1) / b;
}

} // namespace

int Code128Symbol::moduleCount() const
{
    // The start symbol, each data symbol and the check symbol take eleven modules each, and the
    // stop pattern takes thirteen. One data symbol gives 11 × 3 + 13 = 46.
    return 11 * (int(data.size()) + 2) + 13;
}

std::vector<bool> Code128Symbol::modules() const
{
    std::vector<bool> out;
    // The reservation equals exactly what the appendWidths calls below produce.
    out.reserve(size_t(moduleCount()));
    // The order start, data, check, stop is fixed by the symbology. startValue and checkValue
    // index the same table as the data values.
    appendWidths(out, SymbolWidths[startValue]);
    for (int v : data)
        appendWidths(out, SymbolWidths[v]);
    appendWidths(out, SymbolWidths[checkValue]);
    appendWidths(out, StopWidths);
    return out;
}

QByteArray barcodeContent(int32_t ticketNumber)
{
    // Gives decimal text with a leading '-' for a negative number, so a negative number is never
    // all digits and is encoded in code set B.
    return QByteArray::number(ticketNumber);
}

Code128Symbol encodeCode128(const QByteArray &content)
{
    Code128Symbol s;
    // Set C packs two digits into each symbol, so it needs a non-empty, even-length, all-digit
    // string: "1234" gives data {12, 34}, while "123" goes to set B.
    if (!content.isEmpty() && content.size() % 2 == 0 && allDigits(content)) {
        s.startValue = StartC;
        for (qsizetype i = 0; i + 1 < content.size(); i += 2)
            s.data.push_back((content[i] - '0') * 10 + (content[i + 1] - '0'));
    } else {
        s.startValue = StartB;
        for (char c : content) {
            // Outside code set B nothing can come from a ticket number; keep
            // such characters representable rather than index out of the table.
            const int v = int(uchar(c)) - 32;
            // A set B value is the character code minus 32, so '7' (55) becomes 23. Anything
            // outside 0..95 is encoded as value 0.
            s.data.push_back(v >= 0 && v <= 95 ? v : 0);
        }
    }
    // The check value is the start value plus each data value weighted by its position from 1,
    // modulo 103. For "42": 105 + 1 × 42 = 147, and 147 mod 103 = 44.
    long long sum = s.startValue;
    for (size_t i = 0; i < s.data.size(); ++i)
        sum += (long long)(i + 1) * s.data[i];
    s.checkValue = int(sum % 103);
    return s;
}

BarcodeContent barcodeContentOf(const QByteArray &elementText)
{
    // Only an exact match selects a checked code; any other text, empty included, means the ticket
    // number.
    if (elementText == QByteArrayView("QR-Code"))
        return BarcodeContent::CheckedQr;
    if (elementText == QByteArrayView("Pr\xFC" "fcode"))
        return BarcodeContent::CheckedCode128;
    return BarcodeContent::TicketNumber;
}

QByteArray barcodeElementText(BarcodeContent content, const QByteArray &currentText)
{
    switch (content) {
    case BarcodeContent::CheckedQr:
        return QByteArray("QR-Code");
    case BarcodeContent::CheckedCode128:
        return QByteArray("Pr\xFC" "fcode");
    case BarcodeContent::TicketNumber:
        break;
    }
    // A current text equal to one of the selector strings is replaced, so that barcodeContentOf
    // reads the result back as TicketNumber.
    return barcodeContentOf(currentText) == BarcodeContent::TicketNumber ? currentText : QByteArray("[Barcode]");
}

void DrawBarcode(Canvas &canvas, int left, int top, int right, int bottom, int32_t ticketNumber)
{
    DrawCode128(canvas, left, top, right, bottom, barcodeContent(ticketNumber));
}

void DrawQrCode(Canvas &canvas, int left, int top, int right, int bottom, const QByteArray &content)
{
    // Version 0 lets the library choose the smallest version that fits. A failed encode gives
    // null, which the unique_ptr does not pass to QRcode_free and which leads to the hatch below.
    const std::unique_ptr<QRcode, void (*)(QRcode *)> qr(
        QRcode_encodeString(content.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    const long long w = (long long)right - left, h = (long long)bottom - top;
    // The symbol width plus four quiet-zone modules on each side. For example, width 21 gives 29
    // modules, and a 100 × 120 box then gives px = 100 / 29 = 3.
    const long long modules = qr ? qr->width + 8 : 0;
    const long long px = modules > 0 ? std::min(w, h) / modules : 0;
    if (px < 1) {
        if (!canvas.isPrinter())
            canvas.fillDiagonalHatch(left, top, right, bottom, 0x000000FF);
        return;
    }
    canvas.fillRect(left, top, right, bottom, 0x00FFFFFF);
    // Centres the 29 × 3 = 87-pixel block and steps over the quiet zone: left + (100 − 87) / 2 +
    // 12 = left + 18.
    const long long x0 = left + (w - modules * px) / 2 + 4 * px;
    const long long y0 = top + (h - modules * px) / 2 + 4 * px;
    const int n = qr->width;
    // Dark modules of a row become one rectangle per run.
    for (int row = 0; row < n; ++row) {
        const unsigned char *line = qr->data + size_t(row) * size_t(n);
        int col = 0;
        while (col < n) {
            // The lowest bit of each byte marks a dark module; the other bits are not read here.
            if (!(line[col] & 1)) {
                ++col;
                continue;
            }
            int end = col;
            while (end < n && (line[end] & 1))
                ++end;
            canvas.fillRect(int(x0 + col * px), int(y0 + row * px), int(x0 + end * px), int(y0 + (row + 1) * px),
                            0x00000000);
            col = end;
        }
    }
}

void DrawCode128(Canvas &canvas, int left, int top, int right, int bottom, const QByteArray &content)
{
    const Code128Symbol symbol = encodeCode128(content);
    const long long n = symbol.moduleCount();
    // Wide arithmetic: boxes of damaged designs may span the whole int range.
    const long long w = (long long)right - left, h = (long long)bottom - top;
    // The bar area is centred on the box. With left 0 and right 11, cx is 5 and x0..x1 is 0..10,
    // so an odd width leaves one column white.
    const long long cx = ((long long)left + right) / 2, cy = ((long long)top + bottom) / 2;
    const long long x0 = cx - w / 2, x1 = cx + w / 2;
    const long long y0 = cy - h / 2, y1 = cy + h / 2;
    // Each module needs at least one pixel of the bar area before anything is drawn.
    if (x1 - x0 < n) {
        if (!canvas.isPrinter())
            canvas.fillDiagonalHatch(left, top, right, bottom, 0x000000FF);
        return;
    }
    canvas.fillRect(left, top, right, bottom, 0x00FFFFFF);
    const long long d = x1 - x0;
    const std::vector<bool> modules = symbol.modules();
    // Module k (from 1) covers x0 + ceil((k-1)·D/N) .. x0 + ceil(k·D/N); runs
    // of bar modules become one bar.
    size_t k = 0;
    while (k < modules.size()) {
        if (!modules[k]) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < modules.size() && modules[end])
            ++end;
        // Ceiling division makes module widths differ by at most one pixel and puts the last edge
        // exactly on x1. With d 50 and n 46, module 1 spans 0..2 and module 2 spans 2..3.
        const long long from = x0 + ceilDiv((long long)k * d, n);
        const long long to = x0 + ceilDiv((long long)end * d, n);
        canvas.fillRect(int(from), int(y0), int(to), int(y1), 0x00000000);
        k = end;
    }
}
