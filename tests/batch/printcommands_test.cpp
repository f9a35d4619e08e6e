// pelladromika-batch preview and print: the print page's own code on the
// command line, with its clamping, calibration and outputs.
#include "core/designcommands.h"
#include "core/designfile.h"
#include "core/document.h"
#include "printing/calibration.h"
#include "printing/sheetpreview.h"
#include "render/cardrenderer.h"
#include "tests/support/testsupport.h"
#include "toolrun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Parses stdout as one JSON object; output that is not valid JSON gives an empty object.
QJsonObject json(const ToolRun &r)
{
    return QJsonDocument::fromJson(r.out).object();
}

} // namespace

TEST(BatchPrintCommands, PreviewClampsLikeThePageAndDrawsTheSameSurface)
{
    SKIP_WITHOUT_ZBARIMG();
    TestFolder folder;
    folder.write("card.etr", barcodeDesign());
    const QString png = folder.file("preview.png");
    // The used count, page and cut are passed beyond their limits; the JSON reports the clamped
    // values 9 and 3 together with the image size.
    ToolRun r = runTool({"--program-folder", folder.path(), "preview", folder.file("card.etr"), png, "--used", "15",
                         "--count", "20", "--page", "9", "--cut", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(json(r), QJsonDocument::fromJson(R"({"UsedED": 9, "PageEd": 3, "width": 619, "height": 877})").object());

    // The same surface as the print page paints for the clamped run.
    Document doc;
    // The design is loaded through the editor's own open command; Failed means it could not be
    // read.
    ASSERT_NE(DesignCommands::OpenItNow(doc, folder.file("card.etr")), DesignCommands::OpenOutcome::Failed);
    CardRenderInputs inputs;
    // The label must match what the tool renders, or the pixel comparison fails.
    inputs.placeholders.ticketLabel = QStringLiteral("Kartennummer");
    // Uses the clamped values from the JSON above with a default PreviewDevice at 72 dpi.
    const QImage expected = renderPreview(doc, inputs, PrintRun{9, 20, 1, 3, true}, PreviewDevice{}, 72);
    // The PNG is converted because the format it loads in need not be RGB32.
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), expected);

    // Another printer and preview resolution; numbers of sheet 2 continue from sheet 1.
    r = runTool({"--program-folder", folder.path(), "preview", folder.file("card.etr"), png, "--used", "3", "--count",
                 "20", "--page", "2", "--first", "41", "--printer-dpi", "300", "--printable-px", "2480", "3508",
                 "--preview-dpi", "150"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(json(r), QJsonDocument::fromJson(R"({"UsedED": 3, "PageEd": 2, "width": 1240, "height": 1754})").object());
    // Sheet 2 shows 48 to 57, continuing from the numbers that sheet 1 used after starting at 41.
    EXPECT_EQ(decodeBarcodes(QImage(png)), (QList<int>{48, 49, 50, 51, 52, 53, 54, 55, 56, 57}));

    // Each bad value — a cut out of range, a used count that is not a number, a single printable
    // dimension, a zero preview dpi — must give exit code 2.
    for (const QStringList &bad : {QStringList{"--cut", "2"}, QStringList{"--used", "x"}, QStringList{"--printable-px", "10"},
                                   QStringList{"--preview-dpi", "0"}}) {
        r = runTool(QStringList{"--program-folder", folder.path(), "preview", folder.file("card.etr"), png} + bad);
        EXPECT_EQ(r.exitCode, 2) << bad.join(' ').toStdString();
    }
}

TEST(BatchPrintCommands, PrintWritesEverySheetWithTheStoredCalibration)
{
    SKIP_WITHOUT_ZBARIMG();
    TestFolder folder;
    folder.write("card.etr", barcodeDesign());
    const QString pdf = folder.file("run.pdf");
    ToolRun r = runTool({"--program-folder", folder.path(), "print", folder.file("card.etr"), pdf, "--used", "3",
                         "--count", "20", "--dpi", "150", "--cut", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Twenty tickets after three used positions take three sheets.
    EXPECT_EQ(json(r), QJsonDocument::fromJson(R"({"pages": 3, "tickets": 20})").object());
    QList<QImage> pages = pdfPages(pdf, 150);
    ASSERT_EQ(pages.size(), 3);
    // The last sheet holds only the last three numbers, 18 to 20.
    EXPECT_EQ(decodeBarcodes(pages[2]), (QList<int>{18, 19, 20}));
    // The first ticket's top-left corner, uncalibrated: Trunc(10 / 25.39995 × 150), Trunc(15 / 25.39995 × 150).
    const auto firstDark = [](const QImage &page) {
        QPoint corner(page.width(), page.height());
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    corner.setX(std::min(corner.x(), x));
                    corner.setY(std::min(corner.y(), y));
                }
        return corner;
    };
    const QPoint plain = firstDark(pages[0]);

    // options.dat moves every ticket 3 mm left and 4 mm up.
    folder.write("options.dat", calibrationBytes(Calibration{3, 4, 100, 100}));
    r = runTool({"--program-folder", folder.path(), "print", folder.file("card.etr"), pdf, "--used", "3", "--count",
                 "20", "--dpi", "150", "--cut", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    pages = pdfPages(pdf, 150);
    ASSERT_EQ(pages.size(), 3);
    const QPoint moved = firstDark(pages[0]);
    // 3 mm at 150 dpi is 3 / 25.39995 × 150 ≈ 17.7 px, and 4 mm is ≈ 23.6 px; the tolerance of 2
    // px covers truncation on both measurements.
    EXPECT_NEAR(plain.x() - moved.x(), 3 / 25.39995 * 150, 2);
    EXPECT_NEAR(plain.y() - moved.y(), 4 / 25.39995 * 150, 2);

    // An unknown printer fails with exit code 1 and names the printer in stderr.
    r = runTool({"--program-folder", folder.path(), "print", folder.file("card.etr"), pdf, "--printer", "Nirgendwo"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("Nirgendwo")));
}
