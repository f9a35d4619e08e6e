// Checked ticket codes on the card: the QR code's geometry and both symbols
// read back by zbarimg.
#include "core/ticketcode.h"
#include "render/barcode.h"
#include "render/canvaspainter.h"
#include "tests/support/testsupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// One fixed code serves every test, so decoded text can be compared with it.
const QByteArray Code = makeTicketCode(QByteArray(TicketCodeKeyBytes, 'k'), 12, 345);

// The mid-grey fill (0x808080) tells pixels the drawing left alone apart from its black and white
// output.
QImage drawn(bool qr, int width, int height, bool printer = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&image);
    PainterCanvas canvas(painter, &image);
    canvas.setPrinter(printer);
    if (qr)
        DrawQrCode(canvas, 0, 0, width, height, Code);
    else
        DrawCode128(canvas, 0, 0, width, height, Code);
    painter.end();
    return image;
}

// The symbol is placed at (40, 40) inside a white border 40 pixels wide, so zbarimg sees white
// around it instead of the grey.
QImage withQuietZone(const QImage &symbol)
{
    QImage padded(symbol.width() + 80, symbol.height() + 80, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(40, 40, symbol);
    return padded;
}

} // namespace

TEST(CheckedCode, QrCodeIsCentredInWholePixelModulesWithItsQuietZone)
{
    // 32 digits at level M fit version 1: 21 modules, 29 with the quiet zone;
    // 150 / 29 gives modules of 5 pixels and a symbol of 145 pixels.
    const QImage image = drawn(true, 200, 150);
    QRect dark;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            // The drawing fills the whole 200 × 150 box, margins included, and leaves no grey.
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << "the whole box is black on white, at " << x << "," << y;
            if (p == 0)
                dark |= QRect(x, y, 1, 1);
        }
    // (200 − 145) / 2 is 27 and (150 − 145) / 2 is 2. The four quiet-zone modules of 5 pixels add
    // 20, giving x0 = 47 and y0 = 22.
    const int x0 = (200 - 145) / 2 + 4 * 5, y0 = (150 - 145) / 2 + 4 * 5;
    EXPECT_EQ(dark, QRect(x0, y0, 21 * 5, 21 * 5));
    // Every module is a whole 5 × 5 square: the finder pattern's outer ring and centre.
    for (int i = 0; i < 7 * 5; ++i) {
        EXPECT_EQ(image.pixel(x0 + i, y0) & 0xFFFFFF, 0u);
        EXPECT_EQ(image.pixel(x0, y0 + i) & 0xFFFFFF, 0u);
    }
    // (x0 + 5, y0 + 5) lies in the white ring, and (x0 + 14, y0 + 14) lies in the 3 × 3 dark
    // centre, modules 2 to 4.
    EXPECT_EQ(image.pixel(x0 + 5, y0 + 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(x0 + 14, y0 + 14) & 0xFFFFFF, 0u);
    EXPECT_EQ(decodeSymbols(withQuietZone(image)), QStringList{QString::fromLatin1(Code)});
}

TEST(CheckedCode, TooSmallBoxesHatchOnScreenAndStayEmptyOnPaper)
{
    // At 28 pixels high, 29 modules get less than one pixel each. On screen a red hatch marks the
    // box; on a printer nothing is drawn and all stays grey.
    const QImage screen = drawn(true, 40, 28);
    EXPECT_EQ(screen.pixel(0, 0) & 0xFFFFFF, 0xFF0000u) << "red cross-hatch";
    const QImage paper = drawn(true, 40, 28, true);
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            ASSERT_EQ(paper.pixel(x, y) & 0xFFFFFF, 0x808080u);
}

TEST(CheckedCode, Code128HoldsTheDigitsInCodeSetC)
{
    const Code128Symbol symbol = encodeCode128(Code);
    // The 32 digits pack two to a value after the start value of 105, giving 16 data values.
    EXPECT_EQ(symbol.startValue, 105);
    EXPECT_EQ(symbol.data.size(), 16u);
    // The width is two pixels per module.
    const QImage image = drawn(false, symbol.moduleCount() * 2, 60);
    EXPECT_EQ(decodeSymbols(withQuietZone(image)), QStringList{QString::fromLatin1(Code)});
}
