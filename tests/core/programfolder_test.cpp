/*
 * Checks the helpers that shorten, resolve and split file names relative to the program folder,
 * the reading of file names typed by the user, and the rule that picks the folder for data files.
 * The program folder is process-wide state set by setProgramFolder, so the first test clears it
 * again at its end. The data folder rule is driven through a fixture that answers the writability
 * probe itself, so these tests do not depend on real permissions.
 */
#include "core/programfolder.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgramFolder, SubProgPathShortensOnlyDirectChildren)
{
    setProgramFolder(QStringLiteral("/opt/Tickets"));
    // The set folder comes back with a trailing slash.
    EXPECT_EQ(ProgramFolder(), QStringLiteral("/opt/Tickets/"));
    EXPECT_EQ(SubProgPath(QStringLiteral("/opt/Tickets/logo.bmp")), QStringLiteral("logo.bmp"));
    // The match ignores case, so an upper-case spelling of the folder is still shortened.
    EXPECT_EQ(SubProgPath(QStringLiteral("/OPT/tickets/logo.bmp")), QStringLiteral("logo.bmp"));
    // A file in a subfolder keeps its full path, as does a file outside the folder.
    EXPECT_EQ(SubProgPath(QStringLiteral("/opt/Tickets/pics/logo.bmp")), QStringLiteral("/opt/Tickets/pics/logo.bmp"));
    EXPECT_EQ(SubProgPath(QStringLiteral("/home/u/logo.bmp")), QStringLiteral("/home/u/logo.bmp"));
    EXPECT_EQ(resolveProgramPath(QStringLiteral("logo.bmp")), QStringLiteral("/opt/Tickets/logo.bmp"));
    // A name with a drive and backslashes counts as absolute and is left as it is.
    EXPECT_EQ(resolveProgramPath(QStringLiteral("C:\\x\\logo.bmp")), QStringLiteral("C:\\x\\logo.bmp"));
    EXPECT_EQ(fileNamePart(QStringLiteral("C:\\Daten\\bild.bmp")), QStringLiteral("bild.bmp"));
    // Clears the process-wide folder so later tests do not inherit it.
    setProgramFolder(QString());
}

TEST(ProgramFolder, TypedNamesAreAbsoluteOrInTheShownFolder)
{
    const QString shown = QStringLiteral("/opt/Tickets/");
    const struct {
        const char *typed, *meant;
    } cases[] = {
        {"hintergrund.png", "/opt/Tickets/hintergrund.png"},
        {"bilder/hintergrund.png", "/opt/Tickets/bilder/hintergrund.png"},
        {"/home/verein/bilder/hintergrund.png", "/home/verein/bilder/hintergrund.png"},
        {"  /home/verein/bilder/hintergrund.png ", "/home/verein/bilder/hintergrund.png"},
        {"\"/home/verein/mit blank.png\"", "/home/verein/mit blank.png"},
        {"'/home/verein/bild.png'", "/home/verein/bild.png"},
        {"file:///home/verein/bild%20eins.png", "/home/verein/bild eins.png"},
    };
    // Surrounding blanks and one pair of quotes are removed, file URLs are decoded, and relative
    // names are joined to the shown folder.
    for (const auto &c : cases)
        EXPECT_EQ(typedFileName(shown, QString::fromUtf8(c.typed)), QString::fromUtf8(c.meant)) << c.typed;
    // A shown folder without a trailing slash still gets one before the name.
    EXPECT_EQ(typedFileName(QStringLiteral("/opt/Tickets"), QStringLiteral("a.bmp")), QStringLiteral("/opt/Tickets/a.bmp"));
}

// The data folder rule, with the writability of the program folder answered by the test.
class DataFolderRule : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString programDir() const { return root.filePath(QStringLiteral("bin")); }
    QString userDir() const { return root.filePath(QStringLiteral("home/.local/share/app")); }
    // Only the program folder is created; the user folder has to be made by chooseProgramFolder
    // itself.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(programDir())); }
    QString choose(bool programWritable)
    {
        // The probe must be asked about the program folder and returns the writability the test
        // scripted; the chosen folder comes back with a trailing slash.
        return chooseProgramFolder(programDir(), userDir(), [&](const QString &folder) {
            EXPECT_EQ(folder, programDir());
            return programWritable;
        });
    }
};

TEST_F(DataFolderRule, WritableProgramFolderKeepsItsFilesBesideTheProgram)
{
    writeFileBytes(programDir() + QStringLiteral("/AdrDB.dat"), "events");
    EXPECT_EQ(choose(true), programDir() + QLatin1Char('/'));
    EXPECT_FALSE(QFileInfo::exists(userDir()));
}

TEST_F(DataFolderRule, UnwritableProgramFolderMovesToTheCreatedUserFolder)
{
    EXPECT_EQ(choose(false), userDir() + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(userDir()).isDir());
    // Nothing is copied when the program folder holds no data files.
    EXPECT_TRUE(QDir(userDir()).isEmpty());
}

TEST_F(DataFolderRule, DataFilesAreCopiedOnceAndTheOriginalsStayUntouched)
{
    const QString original = programDir() + QStringLiteral("/");
    writeFileBytes(original + QStringLiteral("AdrDB.dat"), "events");
    writeFileBytes(original + QStringLiteral("karten.dat"), "types");
    writeFileBytes(original + QStringLiteral("logo.bmp"), "picture");
    // A read-only original must still give a copy the user can rewrite.
    QFile::setPermissions(original + QStringLiteral("karten.dat"), QFile::ReadOwner | QFile::ReadGroup);

    const QString folder = choose(false);
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("AdrDB.dat")), QByteArray("events"));
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("karten.dat")), QByteArray("types"));
    EXPECT_TRUE(QFile::permissions(folder + QStringLiteral("karten.dat")) & QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("options.dat")));   // none beside the program
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("logo.bmp")));      // only the data files

    // The user's copies are worked on; a later start never copies over them.
    writeFileBytes(folder + QStringLiteral("AdrDB.dat"), "changed");
    EXPECT_EQ(choose(false), folder);
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("AdrDB.dat")), QByteArray("changed"));
    EXPECT_EQ(readFileBytes(original + QStringLiteral("AdrDB.dat")), QByteArray("events"));
    EXPECT_EQ(readFileBytes(original + QStringLiteral("karten.dat")), QByteArray("types"));
}

TEST_F(DataFolderRule, UserFolderThatCannotBeCreatedKeepsTheProgramFolder)
{
    // A plain file named home blocks creating the nested user folder, so the rule falls back to
    // the program folder even though it is not writable.
    writeFileBytes(root.filePath(QStringLiteral("home")), "a file where the folder should be");
    EXPECT_EQ(choose(false), programDir() + QLatin1Char('/'));
}

TEST(DataFolderProbe, WritabilityIsTriedByCreatingAFile)
{
    QTemporaryDir dir;
    EXPECT_TRUE(canCreateFilesIn(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());   // the probe leaves nothing behind
    // A folder that does not exist answers false.
    EXPECT_FALSE(canCreateFilesIn(dir.filePath(QStringLiteral("missing"))));
}
