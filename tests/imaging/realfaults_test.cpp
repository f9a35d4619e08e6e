// The file writer against real faults, not the injected ones: a file system
// that is full, folders and files the user may not write, and a folder where
// the file should be. Each fault is made for real in a child process (a tiny
// tmpfs inside a user namespace, an unprivileged user), whose own checks
// decide its exit status.
#include "imaging/atomicfile.h"
#include "imaging/fileerrors.h"
#include "tests/support/childprogram.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t Nobody = 65534;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Fills the file system of `folder` until no byte more fits.
void fillUp(const QString &folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("f", 1) == 1) {
    }
    filler.close();
}

QProcessEnvironment faultDir(const QString &dir)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("PD_FAULT_DIR"), dir);
    return env;
}

// The child runs inside a new user and mount namespace with a 64 KiB tmpfs
// mounted at PD_FAULT_DIR, without any capability left (so the mode bits count).
const QStringList InTinyFileSystem = {
    QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
    QStringLiteral("mount -t tmpfs -o size=${PD_FAULT_SIZE:-64k} tmpfs \"$PD_FAULT_DIR\" && "
                   "exec setpriv --inh-caps=-all --bounding-set=-all \"$@\""),
    QStringLiteral("sh")};
}

TEST(RealFaultChild, DISABLED_FullFileSystem)
{
    if (childRole() != QStringLiteral("full"))
        GTEST_SKIP();
    const QString dir = qEnvironmentVariable("PD_FAULT_DIR");
    const QString locked = dir + QStringLiteral("/nur-lesen");
    ASSERT_TRUE(QDir().mkpath(locked));
    const QByteArray old(8 * 1024, 'o');
    ASSERT_TRUE(writeFileAtomically(dir + QStringLiteral("/data.dat"), old));
    ASSERT_TRUE(writeFileAtomically(locked + QStringLiteral("/data.dat"), old));
    fillUp(dir);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    const QString reason = fileErrorReason(ENOSPC);

    struct Case {
        const char *name;
        QString path;
        qsizetype newSize;
        bool fits;
    };
    const Case cases[] = {
        // Beside the file: the temporary twin cannot be filled.
        {"writable folder", dir + QStringLiteral("/data.dat"), 32 * 1024, false},
        // In place: the write runs out of room half-way, the old bytes go back.
        {"folder takes no new files", locked + QStringLiteral("/data.dat"), 32 * 1024, false},
        // In place and no larger than before: it fits into the old file's room.
        {"in place, fits the old room", locked + QStringLiteral("/data.dat"), 4 * 1024, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = readFileBytes(c.path);
        const QStringList beside = entries(QFileInfo(c.path).absolutePath());
        const QByteArray fresh(c.newSize, 'n');
        const FileWriteResult result = writeFileAtomicallyReporting(c.path, fresh);
        if (c.fits) {
            EXPECT_TRUE(result.ok()) << result.reason.toStdString();
            EXPECT_EQ(readFileBytes(c.path), fresh);
        } else {
            EXPECT_EQ(result.status, FileWriteStatus::NotWritten);
            EXPECT_EQ(result.systemError, ENOSPC);
            EXPECT_EQ(result.reason, reason);
            EXPECT_EQ(readFileBytes(c.path), before);
        }
        EXPECT_EQ(entries(QFileInfo(c.path).absolutePath()), beside);
    }
}

TEST(RealFaults, AFullFileSystemKeepsTheOldFile)
{
    if (!userNamespacesAvailable())
        GTEST_SKIP() << "user namespaces are not available here (unshare -rm fails): the full file system "
                        "cannot be made without root, so this test is skipped";
    TestFolder folder;
    const QString mountPoint = folder.file(QStringLiteral("klein"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const ChildResult child =
        runChild(QStringLiteral("RealFaultChild.DISABLED_FullFileSystem"), QStringLiteral("full"), faultDir(mountPoint),
                 InTinyFileSystem);
    EXPECT_FALSE(child.crashed);
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
    EXPECT_TRUE(entries(mountPoint).isEmpty());   // the tmpfs lived only in the child's namespace
}

TEST(RealFaultChild, DISABLED_UnprivilegedUser)
{
    if (childRole() != QStringLiteral("nobody"))
        GTEST_SKIP();
    ASSERT_EQ(::geteuid(), Nobody);
    const QString locked = qEnvironmentVariable("PD_FAULT_DIR") + QStringLiteral("/gesperrt");
    const QStringList before = entries(locked);
    const QByteArray fresh("new content\r\n");

    // The folder is root's: no new file, but the user's own file is written in place.
    const FileWriteResult own = writeFileAtomicallyReporting(locked + QStringLiteral("/eigene.dat"), fresh);
    EXPECT_TRUE(own.ok()) << own.reason.toStdString();
    EXPECT_EQ(readFileBytes(locked + QStringLiteral("/eigene.dat")), fresh);

    struct Case {
        const char *name;
        QString file;
    };
    const Case refused[] = {
        {"read-only file in a read-only folder", QStringLiteral("fremde.dat")},
        {"new file in a read-only folder", QStringLiteral("neu.dat")},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        const QString path = locked + QLatin1Char('/') + c.file;
        const bool existed = QFileInfo::exists(path);
        const QByteArray old = existed ? readFileBytes(path) : QByteArray();
        const FileWriteResult result = writeFileAtomicallyReporting(path, fresh);
        EXPECT_EQ(result.status, FileWriteStatus::NotCreated);
        EXPECT_EQ(result.systemError, EACCES);
        EXPECT_EQ(result.reason, fileErrorReason(EACCES));
        EXPECT_EQ(QFileInfo::exists(path), existed);
        if (existed) {
            EXPECT_EQ(readFileBytes(path), old);
        }
    }
    EXPECT_EQ(entries(locked), before);
}

TEST(RealFaults, AUserWithoutRightsCannotReplaceFilesButWritesHisOwnInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of another user needs root";
    TestFolder folder;
    const QString base = folder.file(QStringLiteral("rechte"));
    const QString locked = base + QStringLiteral("/gesperrt");
    ASSERT_TRUE(QDir().mkpath(locked));
    // The user must reach the folder (the test folder itself is private).
    for (const QString &dir : {folder.path(), base, locked})
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
    folder.write(QStringLiteral("rechte/gesperrt/eigene.dat"), "old own\r\n");
    folder.write(QStringLiteral("rechte/gesperrt/fremde.dat"), "old foreign\r\n");
    ASSERT_EQ(::chown(QFile::encodeName(locked + QStringLiteral("/eigene.dat")).constData(), Nobody, Nobody), 0);
    const QStringList prefix = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    const ChildResult child = runChild(QStringLiteral("RealFaultChild.DISABLED_UnprivilegedUser"),
                                       QStringLiteral("nobody"), faultDir(base), prefix);
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
    // Seen from outside as well.
    EXPECT_EQ(folder.read(QStringLiteral("rechte/gesperrt/eigene.dat")), QByteArray("new content\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("rechte/gesperrt/fremde.dat")), QByteArray("old foreign\r\n"));
    EXPECT_EQ(entries(locked), QStringList({"eigene.dat", "fremde.dat"}));
}

TEST(RealFaults, AFolderInTheFilesPlaceStaysAndIsNamed)
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("karte.etr"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inhalt")));
    const FileWriteResult result = writeFileAtomicallyReporting(path, "card");
    EXPECT_EQ(result.status, FileWriteStatus::NotCreated);
    EXPECT_EQ(result.systemError, EISDIR);
    EXPECT_EQ(result.reason, QStringLiteral("An dieser Stelle steht ein Ordner"));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inhalt")).isDir());
    EXPECT_EQ(entries(folder.path()), QStringList({"karte.etr"}));
}

TEST(RealFaultChild, DISABLED_InterruptedInPlace)
{
    if (childRole() != QStringLiteral("interrupted-in-place"))
        GTEST_SKIP();
    // A folder that takes no new files: the save is written in place.
    const QString locked = qEnvironmentVariable("PD_FAULT_DIR") + QStringLiteral("/nur-lesen");
    const QString path = locked + QStringLiteral("/data.dat");
    ASSERT_TRUE(QDir().mkpath(locked));
    const QByteArray old(256 * 1024, 'o'), fresh(512 * 1024, 'n');
    ASSERT_TRUE(writeFileAtomically(path, old));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    const QString copies = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                           + QStringLiteral("/Sicherungskopien");
    const auto keptCopies = [&] { return QDir(copies).entryList({QStringLiteral("data.dat.*")}, QDir::Files); };
    for (const QString &name : keptCopies())
        QFile::remove(copies + QLatin1Char('/') + name);

    // Files may grow to 384 KiB only: the new content stops half-way. With
    // SIGXFSZ at its default the writer dies right there, as in a crash; with
    // the signal ignored the write fails (EFBIG) and the writer goes on.
    for (const bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "killed half-way" : "refused half-way");
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            const rlimit limit{384 * 1024, 384 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, dies ? SIG_DFL : SIG_IGN);
            const FileWriteResult result = writeFileAtomicallyReporting(path, fresh);
            ::_exit(result.systemError == EFBIG ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        const QStringList kept = keptCopies();
        if (dies) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
            // The file is torn, but its old content waits in the copy.
            EXPECT_NE(readFileBytes(path), old);
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(readFileBytes(copies + QLatin1Char('/') + kept.first()), old);
            QFile::remove(copies + QLatin1Char('/') + kept.first());
            ASSERT_TRUE(writeFileAtomically(path, old));   // put back as the user would
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);   // reported as EFBIG
            // The old content went back, and its copy was no longer needed.
            EXPECT_EQ(readFileBytes(path), old);
            EXPECT_TRUE(kept.isEmpty());
        }
    }
}

TEST(RealFaults, AnInPlaceWriteStoppedHalfWayKeepsTheOldContent)
{
    if (!userNamespacesAvailable())
        GTEST_SKIP() << "user namespaces are not available here (unshare -rm fails): a folder that takes no new "
                        "files cannot be made for root without them, so this test is skipped";
    TestFolder folder;
    const QString mountPoint = folder.file(QStringLiteral("klein"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    QProcessEnvironment env = faultDir(mountPoint);
    env.insert(QStringLiteral("PD_FAULT_SIZE"), QStringLiteral("2m"));
    const ChildResult child = runChild(QStringLiteral("RealFaultChild.DISABLED_InterruptedInPlace"),
                                       QStringLiteral("interrupted-in-place"), env, InTinyFileSystem);
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
}
