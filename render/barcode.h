#pragma once
// The barcode element: the ticket number as a Code 128 symbol filling its box.
#include <QByteArray>
#include <cstdint>
#include <vector>

class Canvas;

// One encoded Code 128 symbol: code set C for an even count of digits, else
// code set B throughout, with the check symbol and the stop pattern.
struct Code128Symbol {
    int startValue = 0;          // 104 (code set B) or 105 (code set C)
    std::vector<int> data;       // the data symbol values
    int checkValue = 0;

    // N = 11 × (data symbols + 2) + 13.
    int moduleCount() const;
    // The N modules from left to right; true is a bar.
    std::vector<bool> modules() const;
};

// The content of a ticket's barcode: the number in decimal, "-" when negative.
QByteArray barcodeContent(int32_t ticketNumber);
// Encodes printable ASCII content (characters 32..126). Digits-only content of
// even length goes into code set C.
Code128Symbol encodeCode128(const QByteArray &content);

// What a barcode element shows, chosen in its property panel and kept in its
// Text, so that design files stay readable by older versions (which draw the
// ticket number in its place): exactly "QR-Code" is a checked code as a QR
// code, exactly "Prüfcode" (Windows-1252) a checked code as Code 128, any
// other text the ticket number as Code 128.
enum class BarcodeContent { TicketNumber, CheckedCode128, CheckedQr };
BarcodeContent barcodeContentOf(const QByteArray &elementText);
// The Text that selects the content; the ticket number keeps the element's own
// text unless that text would select a checked code.
QByteArray barcodeElementText(BarcodeContent content, const QByteArray &currentText);

// Draws content (printable ASCII) as Code 128 into the box, as DrawBarcode does.
void DrawCode128(Canvas &canvas, int left, int top, int right, int bottom, const QByteArray &content);

// Draws content as a QR code (error correction level M) into the box: white
// background, the symbol with its 4-module quiet zone centred and as large as
// the box allows in modules of whole device pixels. A box too small for one
// pixel per module shows the red cross-hatch, except on a printer.
void DrawQrCode(Canvas &canvas, int left, int top, int right, int bottom, const QByteArray &content);

// Draws the barcode of ticketNumber into the box (left, top) – (right, bottom),
// right and bottom exclusive: white background, black bars stretched over the
// bar area. A bar area narrower than the symbol shows a red cross-hatch, except
// on a printer, where nothing is drawn.
void DrawBarcode(Canvas &canvas, int left, int top, int right, int bottom, int32_t ticketNumber);
