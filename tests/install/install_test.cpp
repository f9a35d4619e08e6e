// `cmake --install` into a temporary prefix: the programs, the desktop entry,
// the icon, the design file type, the AppStream metadata and the manual pages;
// and the Debian package built from it.
#include "core/programfolder.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The application id names the desktop entry, icon, MIME package and metainfo files; DesignType is
// the type that design files must be recognised as.
const QString AppId = QStringLiteral("de.velmora.Pelladromika");
const QString DesignType = QStringLiteral("application/x-pelladromika-design");

struct ToolRun {
    // Stays -1 when the tool did not finish in time or did not exit normally, so a test that
    // expects 0 fails and shows the output collected so far, which is empty.
    int exitCode = -1;
    QString output;
};

ToolRun run(const QString &program, const QStringList &args)
{
    QProcess p;
    // Standard output and error are merged, so the output shown in failure messages holds both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ToolRun r;
    // Waits at most 60 seconds; a timeout or crash returns the default result with exit code -1.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

bool installed(const char *tool)
{
    // Looks the tool up on the search path; tests use this to skip when the tool is absent.
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

// The keys of the desktop entry's main group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> values;
    bool inMainGroup = false;
    // The file is read line by line; each group header line switches inMainGroup, so only keys
    // under "[Desktop Entry]" are kept.
    for (const QByteArray &line : readFileBytes(path).split('\n')) {
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        // Only a line with '=' after at least one character counts as a key, and it is split at
        // its first '=', so a value may itself contain '='. A key repeated in the group keeps its
        // last value.
        const qsizetype equals = line.indexOf('=');
        if (inMainGroup && equals > 0)
            values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return values;
}
}

class InstallTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary prefix, removed after the test, so installs never see each
    // other's files.
    QTemporaryDir prefix;
    QString share(const QString &path) const { return prefix.filePath(QStringLiteral("share/") + path); }
    QString desktopFile() const { return share(QStringLiteral("applications/") + AppId + QStringLiteral(".desktop")); }
    QString metainfoFile() const { return share(QStringLiteral("metainfo/") + AppId + QStringLiteral(".metainfo.xml")); }

    // Installs the build tree named by PD_BINARY_DIR into the prefix; a failing install stops the
    // test before its body runs, with the tool's output shown.
    void SetUp() override
    {
        const ToolRun r = run(QStringLiteral(PD_CMAKE_COMMAND),
                          {QStringLiteral("--install"), qEnvironmentVariable("PD_BINARY_DIR"),
                           QStringLiteral("--prefix"), prefix.path()});
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    }

    // Runs a validator that must succeed; returns its output.
    QString validate(const QString &tool, const QStringList &args)
    {
        // The tool is found on the search path; its output is returned so that callers can check
        // it further.
        const ToolRun r = run(QStandardPaths::findExecutable(tool), args);
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        return r.output;
    }
};

TEST_F(InstallTest, ProgramsIconTypeAndMenuEntryLandUnderThePrefix)
{
    // Both programs must exist as executable files, not just as paths.
    for (const char *program : {"bin/pelladromika", "bin/pelladromika-batch"}) {
        const QFileInfo info(prefix.filePath(QString::fromLatin1(program)));
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program;
    }
    EXPECT_TRUE(QFileInfo::exists(share(QStringLiteral("icons/hicolor/scalable/apps/") + AppId + QStringLiteral(".svg"))));
    EXPECT_TRUE(QFileInfo::exists(share(QStringLiteral("mime/packages/") + AppId + QStringLiteral(".xml"))));
    EXPECT_TRUE(QFileInfo::exists(metainfoFile()));
    // A missing file has size 0 just like an empty one, so this check rejects both.
    for (const char *page : {"man/man1/pelladromika.1.gz", "man/man1/pelladromika-batch.1.gz",
                             "doc/pelladromika/changelog.gz", "doc/pelladromika/copyright"})
        EXPECT_TRUE(QFileInfo(share(QString::fromLatin1(page))).size() > 0) << page;

    // The values are compared exactly, so any extra text in Exec, Categories or MimeType fails.
    const QMap<QString, QString> entry = desktopEntry(desktopFile());
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("pelladromika %f"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), AppId);
    EXPECT_EQ(entry.value(QStringLiteral("Categories")), QStringLiteral("Office;Publishing;"));
    EXPECT_EQ(entry.value(QStringLiteral("MimeType")), DesignType + QLatin1Char(';'));
    EXPECT_TRUE(entry.value(QStringLiteral("Comment")).contains(QStringLiteral("Eintrittskarten")));
}

TEST_F(InstallTest, DesktopEntryValidatesWithoutAHint)
{
    if (!installed("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/install-deps installs it)";
    // Empty output means the validator had no hint or warning at all.
    EXPECT_EQ(validate(QStringLiteral("desktop-file-validate"), {desktopFile()}), QString());
}

TEST_F(InstallTest, AppStreamMetadataValidatesWithoutRemarks)
{
    if (!installed("appstreamcli"))
        GTEST_SKIP() << "appstreamcli is not installed (scripts/install-deps installs it)";
    const QString output = validate(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                                     QStringLiteral("--pedantic"), metainfoFile()});
    // No remark at all, down to the pedantic ones (a missing release is one),
    // except the upper-case letters of the id, which the desktop entry's name fixes.
    EXPECT_TRUE(output.contains(QStringLiteral("Validation was successful"))) << output.toStdString();
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("cid-contains-uppercase-letter")))
            continue;
        EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("^[EWIP]: ")))) << line.toStdString();
    }
    // The metainfo must also carry a default screenshot entry.
    EXPECT_TRUE(readFileBytes(metainfoFile()).contains("<screenshot type=\"default\">"));
}

TEST_F(InstallTest, ProgramsAnswerHelpAndVersionOnStandardOutput)
{
    for (const char *program : {"pelladromika", "pelladromika-batch"}) {
        const QString path = prefix.filePath(QStringLiteral("bin/") + QLatin1String(program));
        QProcess p;
        p.start(path, {QStringLiteral("--version")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        // The version goes to standard output as the program name followed by " 1.0" and a
        // newline, and nothing goes to standard error.
        EXPECT_EQ(p.readAllStandardOutput(), QByteArray(program) + " 1.0\n");
        EXPECT_TRUE(p.readAllStandardError().isEmpty());
        for (const char *help : {"--help", "-h"}) {
            // Without a display: help needs no window system.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The display variables are removed for the help runs, so help must work without any
            // window system.
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            p.setProcessEnvironment(env);
            p.start(path, {QString::fromLatin1(help)});
            ASSERT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 0) << program << " " << help;
            // Both "--help" and "-h" must print text that starts with "Aufruf: " followed by the
            // program name.
            EXPECT_TRUE(p.readAllStandardOutput().startsWith(QByteArray("Aufruf: ") + program)) << program;
        }
    }
}

// The package as `make package` builds it, checked by Debian's own tool: no
// error and no warning (information tags are allowed).
TEST(DebianPackage, PassesLintian)
{
    if (!installed("lintian"))
        GTEST_SKIP() << "lintian is not installed (scripts/install-deps installs it)";
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    QTemporaryDir out;
    const QString binaryDir = qEnvironmentVariable("PD_BINARY_DIR");
    QProcess cpack;
    cpack.setWorkingDirectory(binaryDir);
    cpack.setProcessChannelMode(QProcess::MergedChannels);
    // Builds only the DEB generator from the build tree's CPack configuration, writing into the
    // temporary folder.
    cpack.start(QStringLiteral(PD_CPACK_COMMAND), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                                   binaryDir + QStringLiteral("/CPackConfig.cmake"),
                                                   QStringLiteral("-B"), out.path()});
    // Packaging is given 100 seconds before the test gives up.
    ASSERT_TRUE(cpack.waitForFinished(100000));
    ASSERT_EQ(cpack.exitCode(), 0) << cpack.readAll().toStdString();
    // The file name is fixed by package name, version and architecture, so a package built under
    // any other name fails this check.
    const QString deb = out.filePath(QStringLiteral("pelladromika_1.0_amd64.deb"));
    ASSERT_TRUE(QFileInfo::exists(deb));

    // Without a display limit every occurrence of a tag is listed, so none can hide behind a
    // summary.
    const ToolRun r = run(lintian, {QStringLiteral("--no-tag-display-limit"), deb});
    QStringList complaints;
    // Only error and warning lines count; information tags and other lines are ignored.
    for (const QString &line : r.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: ")))
            complaints << line;
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
}

TEST_F(InstallTest, DesignFilesAreRecognisedByNameAndByTheirFirstBytes)
{
    // The desktop finds the types of the prefix (and the system's) and no one else's.
    QTemporaryDir home;
    // The MIME database then looks only in an empty home, the prefix's share folder and
    // /usr/share, so types installed elsewhere for the user do not affect the result.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(prefix.filePath(QStringLiteral("share"))) + ":/usr/share");
    // Build the type cache as the package's trigger does; it also checks the type's XML.
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // The cache step is skipped when the tool is absent; when it runs, any output fails the test,
    // since its messages point at problems in the XML.
    if (!updater.isEmpty()) {
        const ToolRun r = run(updater, {share(QStringLiteral("mime"))});
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_TRUE(r.output.trimmed().isEmpty()) << r.output.toStdString();
    }

    TestFolder folder;
    // An empty file with the design extension must be recognised by its name alone.
    folder.write("karte.etr", QByteArray(100, '\0'));
    // A file without an extension must be recognised by its first bytes, which begin with
    // ProgramTitle.
    folder.write("ohne-endung", QByteArray(ProgramTitle, sizeof ProgramTitle) + QByteArray(200, '\1'));
    // A similar header with different text must not match, so the first-bytes rule cannot be too
    // loose.
    folder.write("fremd", QByteArray("VELMORA Quorvantis-Pelladromika 0.9") + QByteArray(200, '\1'));
    QMimeDatabase types;
    EXPECT_EQ(types.mimeTypeForFile(folder.file("karte.etr")).name(), DesignType);
    EXPECT_EQ(types.mimeTypeForFile(folder.file("ohne-endung")).name(), DesignType);
    EXPECT_NE(types.mimeTypeForFile(folder.file("fremd")).name(), DesignType);
}
