// Text layout that does not depend on the device: the editor at every zoom,
// the preview, the printer, PDF and export break a text at the same places
// and put each line where the scaled layout says, within one device pixel.
#include "core/cp1252.h"
#include "recordingcanvas.h"
#include "render/canvaspainter.h"
#include "render/canvastext.h"
#include "renderfixture.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// 20000 / 96 DocUnits per point of FontSize: the character height in DocUnits.
double fontHeightInDocUnits(int32_t fontSize)
{
    return DocUnitsPerInch / 96 * fontSize;
}

CanvasFont faceOf(const char *face, bool bold)
{
    CanvasFont f;
    f.face = QString::fromLatin1(face);
    f.weight = bold ? 700 : 400;
    return f;
}

// The scales text is drawn at: the printer, PDF and export resolutions, then
// the editor at 96 pixels per inch at each step of the magnifier.
struct Device {
    bool print;
    double dpi;              // print
    double docUnitsPerPixel; // editor
    double scale() const { return print ? dpi / DocUnitsPerInch : 1.0 / docUnitsPerPixel; }
};

std::vector<Device> allDevices()
{
    std::vector<Device> devices;
    for (double dpi : {96.0, 150.0, 300.0, 600.0})
        devices.push_back({true, dpi, 0});
    for (int step = -4; step <= 4; ++step)
        devices.push_back({false, 0, 208.0 * std::pow(1.5, step)});
    return devices;
}

// The text call the renderer makes for the card's one text element.
CanvasCall recordText(Document &doc, const CardRenderInputs &inputs, const Device &d)
{
    doc.scale.UsePrintScale = d.print;
    doc.scale.PrintScale = d.print ? d.scale() : 0.0;
    doc.scale.ZoomFactor = 1.0;
    doc.scale.DocUnitsPerPixel = d.print ? 208.0 : d.docUnitsPerPixel;
    RecordingCanvas canvas;
    const double s = d.scale();
    DrawVCart(canvas, doc, inputs, truncToInt32(doc.PasteboardWidth * s), truncToInt32(doc.PasteboardHeight * s), 0,
              0, s, true);
    const auto calls = canvas.ofKind(CanvasCall::DrawText);
    if (!calls.empty())
        return calls.front();
    CanvasCall none = {};
    none.kind = CanvasCall::Fill;
    return none;
}

struct Sample {
    const char *utf8;
    const char *face;
    bool bold;
    int32_t fontSize;
};

const Sample samples[] = {
    {"10,00 €", "Arial", true, 14},
    {"[Preis] inkl. Gebühr", "Arial", false, 12},
    {"Donaudampfschifffahrtsgesellschaft fährt ab", "Times New Roman", false, 12},
    {"Größe Übermaß äöü ß ÄÖÜ", "DejaVu Sans", true, 10},
    {"Sommerkonzert im Park – Einlass 18:30 Uhr, Beginn 19:00 Uhr", "Courier New", false, 9},
    {"[Bezeichnung]\r\n[Ort]", "Liberation Serif", false, 18},
};

} // namespace

TEST(TextLayout, BreaksAndPlacesLinesTheSameAtEveryResolutionAndZoom)
{
    RenderScene scene(false);
    Document &doc = scene.doc;
    scene.inputs.placeholders.eventCurrent = true;
    scene.inputs.placeholders.values[0] = QStringLiteral("Sommerfest");
    scene.inputs.placeholders.values[2] = QStringLiteral("Bürgerhaus Süd");
    scene.inputs.placeholders.values[4] = QStringLiteral("10,00 €");
    const std::vector<Device> devices = allDevices();
    int caseIndex = 0, multiLine = 0;
    for (const Sample &sample : samples) {
        const CanvasFont face = faceOf(sample.face, sample.bold);
        // The layout in DocUnits, where no device is involved.
        const TextLayouter inDocUnits(face, -fontHeightInDocUnits(sample.fontSize));
        const QString drawn = GetRepStr(QString::fromUtf8(sample.utf8), scene.inputs.placeholders, 0, {});
        double widest = 0;
        for (const QString &p : splitParagraphs(drawn))
            widest = std::max(widest, inDocUnits.advance(p));
        // Boxes just wide enough for the text, just too narrow, and half as wide.
        for (const double width : {std::ceil(widest) + 1, std::floor(widest) - 1, std::floor(widest / 2)}) {
            const int align = caseIndex++ % 3;
            Tobs &e = doc.pool[1];
            e.Kind = KindText;
            e.Text = toCp1252(QString::fromUtf8(sample.utf8));
            e.FontName = toCp1252(face.face);
            e.FontStyle = sample.bold ? 1 : 0;
            e.FontSize = sample.fontSize;
            e.TextAlign = align;
            e.Left = 70001 + 37 * caseIndex;
            e.Top = 40003 + 53 * caseIndex;
            e.Width = int32_t(width);
            e.Height = 60000;
            const QList<TextLayouter::Line> expected =
                inDocUnits.layout(drawn, e.Width, e.Height, TextAlignment(align));
            if (expected.size() > 1)
                ++multiLine;
            for (const Device &d : devices) {
                const CanvasCall call = recordText(doc, scene.inputs, d);
                SCOPED_TRACE(testing::Message() << sample.utf8 << " width " << e.Width << " at "
                                                << (d.print ? d.dpi : d.docUnitsPerPixel)
                                                << (d.print ? " dpi" : " DocUnits per pixel"));
                ASSERT_EQ(call.kind, CanvasCall::DrawText);
                const TextLayouter onDevice(call.font, call.exact.fontHeight);
                const QList<TextLayouter::Line> lines = onDevice.layout(
                    call.text, call.exact.boxWidth, call.box.bottom() - call.box.top(), call.alignment);
                ASSERT_EQ(lines.size(), expected.size());
                const double s = d.scale();
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    EXPECT_EQ(lines[i].text, expected[i].text);
                    EXPECT_NEAR(call.box.left() + lines[i].x, (e.Left + expected[i].x) * s, 1.0) << i;
                    EXPECT_NEAR(call.box.top() + lines[i].baseline, (e.Top + expected[i].baseline) * s, 1.0) << i;
                    EXPECT_NEAR(onDevice.advance(lines[i].text), inDocUnits.advance(expected[i].text) * s, 1.0) << i;
                }
            }
        }
    }
    EXPECT_GE(multiLine, 8) << "the table must make the texts break";
}

TEST(TextLayout, ABoxJustWideEnoughShowsOneLineOnScreenAndOnPaper)
{
    // "10,00 €" in a box that just holds it: one line of ink in the editor at
    // zoom 1 and on a 600 dpi page, never "10,00" over "€".
    RenderScene scene(false);
    const CanvasFont face = faceOf("Arial", true);
    const TextLayouter inDocUnits(face, -fontHeightInDocUnits(14));
    Tobs &e = scene.add(KindText, 0, 0, int32_t(std::ceil(inDocUnits.advance(QStringLiteral("10,00 €")))) + 1, 20000);
    e.Text = toCp1252(QStringLiteral("10,00 €"));
    e.FontName = "Arial";
    e.FontStyle = 1;
    e.FontSize = 14;
    for (const double dpi : {96.0, 600.0}) {
        const double s = dpi / DocUnitsPerInch;
        scene.doc.scale.UsePrintScale = true;
        const int w = truncToInt32(e.Width * s) + 1, h = truncToInt32(e.Height * s) + 1;
        const QImage image = scene.render(w, h, 3 * w, 3 * h, 0, 0, s, true);
        const QRect ink = boundsOf(image, Grey, false);
        const TextLayouter onPage(face, -fontHeightInDocUnits(14) * s);
        EXPECT_LT(ink.height(), onPage.lineHeight()) << dpi;
        EXPECT_GT(ink.width(), onPage.advance(QStringLiteral("10,00 €")) * 0.8) << dpi;
    }
}
