/*
 * Checks saveScannedImage, which asks for a file in the program folder with the picture save
 * filter, takes name and format from the chosen filter entry or a typed extension, asks for a JPEG
 * quality only for JPEG formats, writes the picture and reports a failure with one message.
 * ScriptedPrompts supplies answers to the dialog and the message in the order they are asked and
 * records each prompt shown. Every case also checks that the scan is released, whether it was
 * saved, cancelled or failed.
 */
#include "printing/scansave.h"

#include "core/programfolder.h"
#include "tests/support/failingsave.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString SaveFailed = QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!");

// A small 24-bit "scan" with a few coloured pixels.
DibImage makeScan()
{
    DibImage image;
    newdib(image, 8, 5, 24);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            setpixel(image, x, y, (x * 30) | (y * 40) << 8 | 0x800000);
    return image;
}

// Answers the quality question and counts how often it was asked.
struct QualityAnswer {
    // nullopt stands for a cancelled quality question.
    std::optional<int> quality;
    int asked = 0;
    // The returned asker holds this pointer, so the QualityAnswer must outlive the save that uses
    // it.
    JpegQualityAsker asker()
    {
        return [this] {
            ++asked;
            return quality;
        };
    }
};

} // namespace

TEST(ScanSave, NameAndFormatFollowTheFilterEntryUnlessAnExtensionWasTyped)
{
    struct Case {
        const char *typed;
        int filter;
        const char *saved;
        QByteArray magic;
        int qualityAsked;
    };
    // Filter entries map to formats as 6 JPG, 5 JIF, 1 BMP, 11 TIF, 3 GIF and 8 PCX.
    const Case cases[] = {
        {"scan", 6, "scan.JPG", "\xFF\xD8\xFF", 1},
        {"scan", 5, "scan.JIF", "\xFF\xD8\xFF", 1},
        {"scan", 1, "scan.BMP", "BM", 0},
        {"scan", 11, "scan.TIF", "II*", 0},
        {"bild.jpg", 1, "bild.jpg", "\xFF\xD8\xFF", 1},   // a typed format extension decides the format
        {"bild.Tga", 6, "bild.Tga", QByteArray("\0\0\x02", 3), 0},
        {"bild.xyz", 3, "bild.xyz.GIF", "GIF8", 0},     // any other extension gets the entry's
        {"ordner.neu/scan", 8, "ordner.neu/scan.PCX", "\x0A", 0},   // a dot in a folder is no extension
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed + std::string(" / ") + std::to_string(c.filter));
        TestFolder folder;
        // Creates the folder with a dot in its name for the last case.
        QDir(folder.path()).mkpath(QStringLiteral("ordner.neu"));
        ScriptedPrompts prompts;
        prompts.chooseFile(folder.file(QString::fromLatin1(c.typed)), c.filter);
        QualityAnswer quality{42};
        // The stored quality starts at 75; an answered question replaces it with 42, and a save
        // that never asks leaves 75.
        SetJPEGQual(75);

        DibImage scan = makeScan();
        saveScannedImage(scan, quality.asker());

        ASSERT_EQ(prompts.seen().size(), 1u) << "no message after a good save";
        const Prompt &dialog = prompts.last();
        EXPECT_EQ(dialog.kind, Prompt::Kind::SaveFile);
        EXPECT_TRUE(dialog.caption.isEmpty());
        EXPECT_EQ(dialog.directory, ProgramFolder());
        EXPECT_EQ(dialog.filter, GetDIBSaveFilter());
        // The leading bytes of the written file identify the format actually used.
        EXPECT_EQ(folder.read(QString::fromLatin1(c.saved)).left(c.magic.size()), c.magic);
        EXPECT_EQ(quality.asked, c.qualityAsked);
        EXPECT_EQ(JPEGQual(), c.qualityAsked ? 42 : 75);
        EXPECT_TRUE(scan.isEmpty()) << "the scan is released";
        // The top folder holds one file with "scan" in its name when the saved name starts with it
        // and none otherwise, so no extra file is left behind.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral("scan")).size(),
                  QString::fromLatin1(c.saved).startsWith(QLatin1String("scan")) ? 1 : 0);
    }
}

TEST(ScanSave, CancellingTheFileOrQualityQuestionSavesNothing)
{
    TestFolder folder;
    {
        ScriptedPrompts prompts;
        // An empty file name is a cancelled dialog, so the quality is never asked.
        prompts.chooseFile(QString(), 6);
        QualityAnswer quality{50};
        DibImage scan = makeScan();
        saveScannedImage(scan, quality.asker());
        EXPECT_EQ(quality.asked, 0);
        EXPECT_TRUE(scan.isEmpty());
    }
    // Both JPEG entries ask the quality; a cancelled answer writes nothing and shows no message.
    for (int jpegEntry : {5, 6}) {
        ScriptedPrompts prompts;
        prompts.chooseFile(folder.file(QStringLiteral("scan")), jpegEntry);
        QualityAnswer quality{std::nullopt};
        DibImage scan = makeScan();
        saveScannedImage(scan, quality.asker());
        EXPECT_EQ(quality.asked, 1);
        EXPECT_EQ(prompts.seen().size(), 1u) << "cancelling is not reported";
        EXPECT_TRUE(scan.isEmpty());
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral("scan")).isEmpty());
}

TEST(ScanSave, ReplacesAReadOnlyFileAndLiftsItsMark)
{
    TestFolder folder;
    folder.write(QStringLiteral("alt.bmp"), "old contents");
    const QString target = folder.file(QStringLiteral("alt.bmp"));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    ScriptedPrompts prompts;
    prompts.chooseFile(target, 1);
    DibImage scan = makeScan();
    saveScannedImage(scan, {});

    // The dialog was opened with overwrite confirmation on.
    EXPECT_EQ(prompts.last().confirmOverwrite, true) << "replacing a file is asked about first";
    const QByteArray saved = folder.read(QStringLiteral("alt.bmp"));
    EXPECT_TRUE(saved.startsWith("BM"));
    // The replaced file ends up writable for its owner.
    EXPECT_TRUE(QFile::permissions(target) & QFile::WriteOwner);
}

TEST(ScanSave, AFailedSaveIsReportedAndLeavesTheTargetAsItWas)
{
    TestFolder folder;
    // A folder cannot be replaced by a picture; its read-only mark stays.
    QDir(folder.path()).mkdir(QStringLiteral("belegt.BMP"));
    const QString occupied = folder.file(QStringLiteral("belegt.BMP"));
    const QFile::Permissions readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(occupied, readOnlyFolder));
    // One target lies in a folder that does not exist; the other becomes belegt.BMP once the BMP
    // entry adds its extension, which is the read-only folder made above.
    const QString targets[] = {folder.file(QStringLiteral("fehlt/scan")), folder.file(QStringLiteral("belegt"))};
    for (const QString &typed : targets) {
        SCOPED_TRACE(typed.toStdString());
        ScriptedPrompts prompts;
        // The dialog answer and an OK for the failure message are scripted in that order.
        prompts.chooseFile(typed, 1).answer(MsgOk);
        DibImage scan = makeScan();
        saveScannedImage(scan, {});

        ASSERT_EQ(prompts.seen().size(), 2u);
        const Prompt &message = prompts.last();
        EXPECT_EQ(message.kind, Prompt::Kind::Message);
        EXPECT_TRUE(message.caption.isEmpty());
        EXPECT_EQ(message.text, SaveFailed);
        EXPECT_EQ(message.icon, MsgIcon::Information);
        EXPECT_EQ(message.buttons, MsgOk);
        EXPECT_TRUE(scan.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("fehlt/scan.BMP"))));
    // The User bits are masked out because Qt fills them from the current user's access rather
    // than the stored mode; the rest must still equal the read-only mode set above.
    EXPECT_EQ(QFile::permissions(occupied) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), readOnlyFolder);
    QFile::setPermissions(occupied, readOnlyFolder | QFile::WriteOwner);
}

TEST(ScanSave, AScanWithoutPictureIsIgnoredWithoutAQuestion)
{
    TestFolder folder;
    ScriptedPrompts prompts;   // any prompt would fail the test
    QualityAnswer quality{60};
    // Neither WMUser2 with this value nor an empty scan may show a prompt or ask the quality.
    WMUser2(quintptr(987654), quality.asker());
    DibImage empty;
    saveScannedImage(empty, quality.asker());
    EXPECT_TRUE(prompts.seen().empty());
    EXPECT_EQ(quality.asked, 0);
}

TEST(ScanSave, FailureNamesTheFileAndTheReasonInGerman)
{
    for (const SystemErrorCase &c : SaveSystemErrors) {
        TestFolder folder;
        // Each case makes writing fail with one system error.
        ScopedWriteError failing(c.error);
        ScriptedPrompts prompts;
        prompts.chooseFile(folder.file(QStringLiteral("scan")), 1).answer(MsgOk);
        DibImage scan = makeScan();
        saveScannedImage(scan, {});
        ASSERT_EQ(prompts.seen().size(), 2u) << c.error;
        EXPECT_EQ(prompts.last().text, SaveFailed);
        // The detail names the file with the added BMP extension, not the typed name, followed by
        // the German reason for the error.
        EXPECT_EQ(prompts.last().detail, QStringLiteral("Datei: %1\nGrund: %2")
                                             .arg(folder.file(QStringLiteral("scan.BMP")), QString::fromUtf8(c.reason)));
        EXPECT_TRUE(scan.isEmpty());
    }
}
