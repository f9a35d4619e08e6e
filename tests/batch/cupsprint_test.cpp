// A real printer queue: a private print server with a PDF queue receives a
// run from pelladromika-batch print --printer; the PDF it writes is checked.
// Skips where the print server cannot be started here.
#include "tests/support/testsupport.h"
#include "toolrun.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Driver file given to lpadmin with -P; start() skips when it is not installed.
const QString Ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// Name of the queue that lpadmin creates on the private server and that the test passes to
// --printer.
const QString QueueName = QStringLiteral("PelladromikaTest");

// A print server of its own, listening on a socket in a private folder.
class PrivatePrintServer {
public:
    // Returns an empty string once the server runs and the queue exists, otherwise the reason to
    // skip. The steps must run in this order: check the tools, prepare the folder, write both
    // config files, start cupsd, wait for its socket, then run lpadmin with environment() so that
    // it reaches this server and not the system one.
    QString start()
    {
        // Because a path list is given, findExecutable searches only /usr/sbin and not PATH.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFile::exists(Ppd)
            || !QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QStringLiteral("cups or printer-driver-cups-pdf is not installed");
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        // The server's helpers run under another user and must reach the folder.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        // These are the folders that cups-files.conf below uses for RequestRoot, CacheDir,
        // StateDir, TempDir and the three logs.
        for (const char *sub : {"spool", "cache", "state", "log"})
            QDir(dir_.path()).mkdir(QLatin1String(sub));
        // The socket sits in the temporary folder, so clients reach this server only through the
        // path that environment() puts into CUPS_SERVER.
        socket_ = dir_.filePath(QStringLiteral("cups.sock"));
        // The server listens only on the socket path, and the Location block allows every request
        // to every resource.
        writeFileBytes(dir_.filePath(QStringLiteral("cupsd.conf")),
                       "Listen " + socket_.toUtf8() + "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        const QByteArray root = dir_.path().toUtf8();
        // All server state lives under the temporary folder, while ServerBin and DataDir point at
        // the installed ones so the cups-pdf backend and the filters are found.
        writeFileBytes(dir_.filePath(QStringLiteral("cups-files.conf")),
                       "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir " + root + "/cache\n"
                       "StateDir " + root + "/state\nTempDir " + root + "/spool\nErrorLog " + root + "/log/error_log\n"
                       "AccessLog " + root + "/log/access_log\nPageLog " + root + "/log/page_log\n"
                       "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSandboxing Relaxed\n");
        // The channels are merged so that readAll() in the listen failure message returns cupsd's
        // error output as well.
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // With -f, cupsd stays in the foreground as a child of this QProcess, so the destructor
        // can stop it; -c and -s name the two files written above.
        server_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), dir_.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), dir_.filePath(QStringLiteral("cups-files.conf"))});
        if (!server_.waitForStarted(5000))
            return QStringLiteral("cupsd does not start");
        // Waits up to 10 s, stopping early if cupsd exits; the second exists check tells a created
        // socket apart from an exit or a timeout.
        if (!waitUntil([&] { return QFile::exists(socket_) || server_.state() != QProcess::Running; }, 10000)
            || !QFile::exists(socket_))
            return QStringLiteral("cupsd does not listen: ") + QString::fromUtf8(server_.readAll());
        // With -E the queue is enabled and accepts jobs; cups-pdf:/ is the device URI for the
        // cups-pdf backend.
        QProcess admin;
        admin.setProcessEnvironment(environment());
        admin.start(lpadmin, {QStringLiteral("-p"), QueueName, QStringLiteral("-E"), QStringLiteral("-v"),
                              QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), Ppd});
        // A timeout after 15 s or a non-zero exit leads to a skip, not a failure.
        if (!admin.waitForFinished(15000) || admin.exitCode() != 0)
            return QStringLiteral("lpadmin cannot create the queue: ") + QString::fromUtf8(admin.readAllStandardError());
        return {};
    }
    // The body runs before the members are destroyed, so cupsd is stopped before dir_ removes its
    // folder. It is terminated first and killed after 5 s, then waited on once more.
    ~PrivatePrintServer()
    {
        if (server_.state() == QProcess::Running) {
            server_.terminate();
            if (!server_.waitForFinished(5000))
                server_.kill();
            server_.waitForFinished(2000);
        }
    }
    // Copy of this process's environment with CUPS_SERVER pointing at the socket. It is only
    // useful after start() has set socket_.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket_);
        return env;
    }

private:
    // Holds the server's configuration, spool, cache, state and logs, and is removed on
    // destruction.
    QTemporaryDir dir_;
    QString socket_;
    QProcess server_;
};

// The newest PDF the queue wrote after the given time, in its usual output folders.
QString newestPdfSince(const QDateTime &since)
{
    QString found;
    // Starting from since means only files modified strictly later count. Each match raises the
    // bar, so the newest file across all three folders wins.
    QDateTime newest = since;
    const QStringList folders = {QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/root/PDF"),
                                 QStringLiteral("/var/spool/cups-pdf")};
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // A zero-size file is ignored, so a file that has been created but not yet written is
            // not returned.
            if (info.lastModified() > newest && info.size() > 0) {
                newest = info.lastModified();
                found = info.filePath();
            }
        }
    }
    return found;
}

} // namespace

// Sends a real job through cups-pdf and reads the barcodes back from the PDF that the queue
// writes.
TEST(RealPrinter, RunPrintedToAQueueArrivesWithItsPagesAndNumbers)
{
    // decodeBarcodes needs zbarimg.
    SKIP_WITHOUT_ZBARIMG();
    PrivatePrintServer server;
    if (const QString why = server.start(); !why.isEmpty())
        GTEST_SKIP() << "print server not available: " << why.toStdString();

    TestFolder folder;
    folder.write(QStringLiteral("card.etr"), barcodeDesign());

    // One second back leaves slack for file times that are rounded down to a whole second, given
    // the strict comparison in newestPdfSince.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    const ToolRun r = runTool({QStringLiteral("--program-folder"), folder.path(), QStringLiteral("print"),
                               folder.file(QStringLiteral("card.etr")), folder.file(QStringLiteral("ignored.pdf")),
                               QStringLiteral("--used"), QStringLiteral("8"), QStringLiteral("--count"),
                               QStringLiteral("4"), QStringLiteral("--printer"), QueueName},
                              server.environment());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QByteArray(R"({"pages": 2, "tickets": 4})"));
    // When a printer is named, the output path argument is not written.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("ignored.pdf"))));

    QString pdf;
    // Polls for up to 20 s, because the queue writes its PDF after the tool has already exited.
    waitUntil([&] { return !(pdf = newestPdfSince(started)).isEmpty(); }, 20000);
    ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF";
    // The queue may still be writing: wait until two pages can be read.
    QList<QImage> pages;
    // A partly written PDF can yield fewer pages, so rendering is retried until both pages are
    // there.
    waitUntil([&] { return (pages = pdfPages(pdf, 100)).size() >= 2; }, 10000);
    ASSERT_EQ(pages.size(), 2);
    // Numbering continues across sheets: tickets 1 and 2 on the first page, 3 and 4 on the second.
    EXPECT_EQ(decodeBarcodes(pages[0]), (QList<int>{1, 2}));
    EXPECT_EQ(decodeBarcodes(pages[1]), (QList<int>{3, 4}));
    // The PDF lies outside every temporary folder, so it is removed here.
    QFile::remove(pdf);
}
