// The card image export: size, scale, ticket number, file name and format.
#include "core/designfile.h"
#include "core/document.h"
#include "imaging/dibqimage.h"
#include "printing/cardexport.h"
#include "tests/imaging/allocationprobe.h"
#include "tests/support/failingsave.h"
#include "renderfixture.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// A 90 × 55 mm card with a barcode over most of its width.
struct ExportScene {
    Document doc;
    CardRenderInputs inputs;

    // The pasteboard is three times the card in each direction with the card in its middle third.
    // The extra 10000 DocUnits place the barcode 48 pixels into the card at 96 pixels per inch.
    ExportScene()
    {
        Tobs &e = doc.pool[1];
        e.Kind = KindBarcode;
        e.Left = doc.PasteboardWidth / 3 + 10000;
        e.Top = doc.PasteboardHeight / 3 + 10000;
        e.Width = 60000;   // 288 pixels at 96 per inch
        // 20000 DocUnits come to 96 pixels.
        e.Height = 20000;
    }
};

// Saves the image, runs zbarimg on the file and waits up to 30 s. It returns the decoded text,
// trimmed, or an empty string if nothing was read.
QString decode(const QImage &image, const QString &file)
{
    EXPECT_TRUE(image.save(file));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(CardExport, NinetyByFiftyFiveMillimetresIs340By207AtPrintScale)
{
    SKIP_WITHOUT_ZBARIMG();
    ExportScene s;
    // 90 / 25.4 × 96 = 340.16 and 55 / 25.4 × 96 = 207.87; both are truncated, giving 340 × 207.
    EXPECT_EQ(exportCardSize(s.doc.ticketType), QSize(340, 207));
    s.doc.CurrentTicketNumber = 99;
    // The barcode is rendered with the number passed in, 12, not with the document's 99.
    const QImage card = renderCardForExport(s.doc, s.inputs, 12);
    ASSERT_EQ(card.size(), QSize(340, 207));
    // White where nothing is drawn; the barcode's box at 96 / 20000 pixels per DocUnit.
    EXPECT_EQ(card.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(card.pixel(339, 206), 0xFFFFFFFFu);
    EXPECT_EQ(card.pixel(48, 48), 0xFF000000u);   // start character's first bar at (48, 48)
    // Rendering must leave the document's scale and ticket number as they were.
    EXPECT_FALSE(s.doc.scale.UsePrintScale);
    EXPECT_EQ(s.doc.CurrentTicketNumber, 99);
    TestFolder folder;
    EXPECT_EQ(decode(card, folder.file(QStringLiteral("card.png"))), QStringLiteral("12"));
}

TEST(CardExport, TypedFormatExtensionDecidesOtherwiseTheFilter)
{
    struct Case {
        const char *typed;
        int filter;
        const char *saved;
        int format;
    };
    // A typed name without a recognised save extension gets the selected filter's extension
    // appended. A recognised one is kept whatever the filter, with case ignored. In
    // "ordner.x/karte" the dot belongs to the folder name, and ".png" counts as unrecognised,
    // since it maps to 0.
    const Case cases[] = {
        {"karte", 6, "karte.jpg", 8},          {"karte", 1, "karte.bmp", 3},   {"karte", 11, "karte.tif", 13},
        {"karte2.png", 1, "karte2.png.bmp", 3}, {"ordner.x/karte", 3, "ordner.x/karte.gif", 5},
        {"karte.jpg", 1, "karte.jpg", 8},      {"Karte.TGA", 3, "Karte.TGA", 12}, {"karte.pcx", 11, "karte.pcx", 10},
    };
    for (const Case &c : cases) {
        const ExportTarget target = exportTarget(QString::fromUtf8(c.typed), c.filter);
        EXPECT_EQ(target.fileName, QString::fromUtf8(c.saved)) << c.typed;
        EXPECT_EQ(target.format, c.format) << c.typed;
    }
    EXPECT_EQ(saveFormatForExtension(QStringLiteral("a/b.TGA")), 12);
    EXPECT_EQ(saveFormatForExtension(QStringLiteral("b.png")), 0);
}

TEST(CardExport, CommandSavesInTheChosenFormat)
{
    SKIP_WITHOUT_ZBARIMG();
    TestFolder folder;
    ExportScene s;
    ScriptedPrompts prompts;
    // Filter 1 appends ".bmp" to the extensionless name.
    prompts.chooseFile(folder.file(QStringLiteral("karte")), 1);
    // The arguments are the ticket number, 7, and equal horizontal and vertical resolutions, so no
    // warning comes before the file dialog.
    EMailBtnClick(s.doc, s.inputs, 7, PrinterResolution{600, 600});
    ASSERT_EQ(prompts.seen().size(), 1u);
    const Prompt &dialog = prompts.last();
    EXPECT_EQ(dialog.kind, Prompt::Kind::SaveFile);
    EXPECT_EQ(dialog.caption, QStringLiteral("Visitenkarte für eMail-Anhang speichern"));
    EXPECT_EQ(dialog.filter, GetDIBSaveFilter());
    EXPECT_TRUE(dialog.confirmOverwrite);
    ASSERT_TRUE(folder.exists(QStringLiteral("karte.bmp")));
    DibImage back;
    OpenDib(back, folder.file(QStringLiteral("karte.bmp")));
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(back.Info->header.biWidth, 340);
    EXPECT_EQ(back.Info->header.biHeight, 207);
    // The BMP header must show 340 × 207 pixels at 24 bits per pixel.
    EXPECT_EQ(back.Info->header.biBitCount, 24);
    EXPECT_EQ(decode(dibToQImage(back), folder.file(QStringLiteral("back.png"))), QStringLiteral("7"));
    // The DIB loaded by OpenDib is released here.
    deldib(back);
    EXPECT_FALSE(s.doc.scale.UsePrintScale);

    // A typed format extension decides the format, whatever filter entry is selected.
    prompts.chooseFile(folder.file(QStringLiteral("karte2.bmp")), 6);
    // On success the saved path is returned.
    EXPECT_EQ(EMailBtnClick(s.doc, s.inputs, 7, PrinterResolution{600, 600}), folder.file(QStringLiteral("karte2.bmp")));
    // "BM" is the BMP file signature, so the typed .bmp wins over filter 6.
    EXPECT_TRUE(folder.read(QStringLiteral("karte2.bmp")).startsWith("BM"));
    prompts.chooseFile(folder.file(QStringLiteral("karte3.jpg")), 1);
    EMailBtnClick(s.doc, s.inputs, 7, PrinterResolution{600, 600});
    // The file starts with the JPEG start-of-image marker.
    EXPECT_TRUE(folder.read(QStringLiteral("karte3.jpg")).startsWith("\xFF\xD8"));
}

TEST(CardExport, DifferingPrinterResolutionsAreReportedAndCancelSavesNothing)
{
    TestFolder folder;
    ExportScene s;
    ScriptedPrompts prompts;
    // Prompts are answered in order: OK for the resolution message, then an empty file name, which
    // cancels the dialog.
    prompts.answer(MsgOk).chooseFile(QString());
    // A resolution of 600 × 300 differs between the axes and triggers the message.
    EMailBtnClick(s.doc, s.inputs, 1, PrinterResolution{600, 300});
    ASSERT_EQ(prompts.seen().size(), 2u);
    EXPECT_EQ(prompts.seen()[0].caption, QStringLiteral("Fehler"));
    EXPECT_EQ(prompts.seen()[0].icon, MsgIcon::Information);
    EXPECT_EQ(prompts.seen()[0].text,
              QStringLiteral("Diese Meldung dürfte nie erscheinen. Das Programm kann mit diesem Drucker "
                             "wahrscheinlich nicht korrekt drucken."));
    // Cancelling the dialog must leave the folder without any file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(s.doc.scale.UsePrintScale);
}

TEST(CardExport, FailedSaveIsReported)
{
    TestFolder folder;
    ExportScene s;
    ScriptedPrompts prompts;
    // The subfolder "fehlt" does not exist, so the save fails after the dialog, and the error
    // message is answered with OK.
    prompts.chooseFile(folder.file(QStringLiteral("fehlt/karte.bmp")), 1).answer(MsgOk);
    EMailBtnClick(s.doc, s.inputs, 1, PrinterResolution{});
    ASSERT_EQ(prompts.seen().size(), 2u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!"));
}

TEST(CardExport, FailedSavesAreReportedAndKeepTheOldFile)
{
    // Every failure kind gets a fresh folder, scene and prompt script, so no case affects the
    // next.
    for (const SaveFailure failure : AllSaveFailures) {
        TestFolder folder;
        ExportScene s;
        const QString target = folder.file(QStringLiteral("karte.bmp"));
        FailingSave failing(failure, target);
        ScriptedPrompts prompts;
        prompts.chooseFile(target, 1).answer(MsgOk);
        EMailBtnClick(s.doc, s.inputs, 1, PrinterResolution{});
        ASSERT_EQ(prompts.seen().size(), 2u) << saveFailureName(failure);
        EXPECT_EQ(prompts.last().text, QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!"));
        // A failed save must not damage a file that already existed under the target name.
        EXPECT_TRUE(failing.previousIntact()) << saveFailureName(failure);
    }
}

TEST(CardExport, FailureNamesTheFileAndTheReasonInGerman)
{
    for (const SystemErrorCase &c : SaveSystemErrors) {
        TestFolder folder;
        ExportScene s;
        const QString target = folder.file(QStringLiteral("karte.png"));
        ScopedWriteError failing(c.error);
        ScriptedPrompts prompts;
        prompts.chooseFile(target, 1).answer(MsgOk);
        // A failed save returns an empty path.
        EXPECT_EQ(EMailBtnClick(s.doc, s.inputs, 1, PrinterResolution{}), QString());
        ASSERT_EQ(prompts.seen().size(), 2u) << c.error;
        EXPECT_EQ(prompts.last().text, QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!"));
        EXPECT_EQ(prompts.last().detail,
                  QStringLiteral("Datei: %1.bmp\nGrund: %2").arg(target, QString::fromUtf8(c.reason)));
        EXPECT_EQ(prompts.last().icon, MsgIcon::Information);
    }
}

TEST(CardExport, ACardTooLargeForAPictureIsRefusedBeforeAllocating)
{
    // 13 400 × 13 400 pixels: each side is allowed, but 24-bit rows would take
    // 539 MB, more than a picture may hold; nothing is drawn or allocated.
    ExportScene s;
    // Adding half a pixel keeps truncation at 13400 despite rounding in the conversion from
    // millimetres.
    s.doc.ticketType.CardWidth = s.doc.ticketType.CardHeight = 13400.5 / ExportPixelsPerInch * MmPerInch;
    ASSERT_EQ(exportCardSize(s.doc.ticketType), QSize(13400, 13400));
    AllocationProbe probe;
    EXPECT_TRUE(renderCardForExport(s.doc, s.inputs, 1).isNull());
    // The largest single allocation must stay under 16 MB, so the refusal comes before any pixel
    // buffer is made.
    EXPECT_LT(probe.largest(), 16 * MegaByte) << "bytes asked for at once";
}

TEST(CardExport, PicturesThatCannotBeReadExportWhite)
{
    // A stretched background and an image element over the card's middle, both missing.
    Document saved;
    // Mode 0 stretches the background over the card.
    saved.BackgroundMode = 0;
    saved.BackgroundFile = "fehlt-hintergrund.bmp";
    Tobs &image = saved.pool[1];
    image.Kind = KindImage;
    image.Left = saved.PasteboardWidth / 3 + 20000;
    image.Top = saved.PasteboardHeight / 3 + 10000;
    image.Width = 40000;
    image.Height = 20000;
    // For an image element, Text holds the picture's file name.
    image.Text = "fehlt-bild.bmp";

    TestFolder folder;
    ScriptedPrompts prompts;
    // One OK each for the two pictures that cannot be found while the design is read.
    prompts.answer(MsgOk).answer(MsgOk);
    Document doc;
    // The design is written and read back with the empty folder as its base, so neither picture
    // file exists.
    ASSERT_TRUE(readDesign(writeDesign(saved), doc, folder.path()).ok());
    EXPECT_EQ(prompts.seen().size(), 2u);

    const QImage card = renderCardForExport(doc, CardRenderInputs{}, 1);
    ASSERT_EQ(card.size(), QSize(340, 207));
    // Every one of the 340 × 207 pixels must be white.
    EXPECT_EQ(countOf(card, 0xFFFFFFFF), 340 * 207);
}
