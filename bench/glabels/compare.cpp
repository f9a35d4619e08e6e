// The same ticket run printed by glabels-3-batch and by pelladromika-batch:
// 85 × 54 mm tickets, 2 × 5 on A4, a bold text "Eintrittskarte Nr. <n>" and a
// Code 128 of the number, with and without a stretched background picture.
// Both sides are timed as whole processes (glabels against one Xvfb started
// beforehand); every PDF must have N / 10 pages whose barcodes read 1..N, or
// the comparison fails instead of printing a figure. Prints the seconds of
// each side and the ratio glabels / ours. Arguments pick cases by name
// (picture-1000, plain-1000, plain-10000); none runs all.
#include "bench/benchtiming.h"
#include "bench/comparisonticket.h"
#include "core/designfile.h"
#include "core/document.h"
#include "core/runtimedir.h"
#include "events/eventdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Case {
    const char *name;
    int tickets;
    bool picture;
    int glabelsRuns;   // timed runs of glabels after its warm-up (0: no warm-up, one run)
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        benchFailed(QStringLiteral("cannot write %1").arg(path));
}

// Our design of the ticket of ticket.glabels; the background picture is named
// and read from the design's folder.
QByteArray ticketDesign(bool picture)
{
    Document doc;
    layOutComparisonTicket(doc);
    if (picture) {
        doc.BackgroundMode = 0;
        doc.BackgroundFile = "background.bmp";
    }
    return writeDesign(doc);
}

struct Timed {
    double seconds = 0;
    QString failure;
};

Timed runProcess(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                 const QString &folder)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return {0, QStringLiteral("%1 could not be started").arg(program)};
    p.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {seconds, QStringLiteral("%1 failed (exit %2): %3")
                             .arg(program).arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAll().right(500)))};
    return {seconds, {}};
}

QByteArray toolOutput(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000) || !p.waitForFinished(-1) || p.exitCode() != 0)
        benchFailed(QStringLiteral("%1 %2 failed").arg(program, args.join(QLatin1Char(' '))));
    return p.readAllStandardOutput();
}

int pdfPages(const QString &pdf)
{
    const QString info = QString::fromLocal8Bit(toolOutput(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Empty when the PDF has tickets / 10 pages whose barcodes read 1..tickets
// (in any order within the run), else what is wrong. Pages are rasterised in
// batches of 50 at 100 dpi and read with zbarimg.
QString checkPdf(const QString &pdf, int tickets, const QString &scratch)
{
    const int pages = pdfPages(pdf);
    if (pages != tickets / 10)
        return QStringLiteral("%1 has %2 pages instead of %3").arg(pdf).arg(pages).arg(tickets / 10);
    std::vector<int> seen(size_t(tickets) + 1, 0);
    for (int first = 1; first <= pages; first += 50) {
        const int last = std::min(pages, first + 49);
        QDir(scratch).removeRecursively();
        QDir().mkpath(scratch);
        toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                                QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                                                QString::number(last), pdf, scratch + QStringLiteral("/p")});
        QStringList images;
        for (const QString &name : QDir(scratch).entryList({QStringLiteral("p*.pgm")}, QDir::Files, QDir::Name))
            images << scratch + QLatin1Char('/') + name;
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), QStringList{QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                                         QStringLiteral("-Sdisable"), QStringLiteral("-Scode128.enable")}
                                                  + images);
        if (!zbar.waitForStarted(30000) || !zbar.waitForFinished(-1))
            return QStringLiteral("zbarimg could not read the pages of %1").arg(pdf);
        QTextStream lines(zbar.readAllStandardOutput());
        QString line;
        while (lines.readLineInto(&line)) {
            bool ok = false;
            const int n = line.trimmed().toInt(&ok);
            if (!ok || n < 1 || n > tickets)
                return QStringLiteral("%1 holds the barcode \"%2\"").arg(pdf, line);
            ++seen[size_t(n)];
        }
    }
    QDir(scratch).removeRecursively();
    for (int n = 1; n <= tickets; ++n)
        if (seen[size_t(n)] != 1)
            return QStringLiteral("the barcode %1 is read %2 times in %3").arg(n).arg(seen[size_t(n)]).arg(pdf);
    return {};
}

// Median seconds of a side: `runs` timed runs after a warm-up (one run without
// warm-up when runs is 0); the last PDF is checked.
double timeSide(const QString &side, const QString &program, const QStringList &args,
                const QProcessEnvironment &env, const QString &folder, const QString &pdf, int tickets, int runs)
{
    std::vector<double> seconds;
    const int total = runs == 0 ? 1 : runs + 1;
    for (int i = 0; i < total; ++i) {
        QFile::remove(pdf);
        const Timed t = runProcess(program, args, env, folder);
        if (!t.failure.isEmpty())
            benchFailed(side + QStringLiteral(": ") + t.failure);
        if (runs == 0 || i > 0)
            seconds.push_back(t.seconds);
    }
    const QString failure = checkPdf(pdf, tickets, folder + QStringLiteral("/pages"));
    if (!failure.isEmpty())
        benchFailed(side + QStringLiteral(": ") + failure);
    return median(seconds);
}

// An Xvfb of its own for glabels, which needs a display even in batch mode.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x1024x24")});
        if (!server_.waitForStarted(30000))
            benchFailed(QStringLiteral("Xvfb could not be started"));
        while (!server_.canReadLine() && server_.waitForReadyRead(30000)) {
        }
        const QByteArray line = server_.readLine().trimmed();
        bool ok = false;
        line.toInt(&ok);
        if (!ok)
            benchFailed(QStringLiteral("Xvfb did not report its display"));
        display_ = QStringLiteral(":") + QString::fromLatin1(line);
    }
    ~VirtualDisplay()
    {
        server_.terminate();
        server_.waitForFinished(10000);
    }
    QString display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

} // namespace

int main(int argc, char **argv)
{
    ensureRuntimeDir();
    QCoreApplication app(argc, argv);
    const QStringList wanted = app.arguments().mid(1);
    for (const char *tool : {"glabels-3-batch", "Xvfb", "pdfinfo", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            benchFailed(QStringLiteral("%1 is not installed").arg(QLatin1String(tool)));

    QTemporaryDir dir;
    const QString folder = dir.path();
    const auto path = [&](const QString &name) { return folder + QLatin1Char('/') + name; };

    // The background picture, 1004 × 638 pixels, for both programs: a light
    // gradient, so that the barcodes printed over it stay readable.
    QImage background(1004, 638, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgb(200 + x * 55 / background.width(), 240 - y * 40 / background.height(), 224));
    if (!background.save(path(QStringLiteral("background.png"))) || !background.save(path(QStringLiteral("background.bmp"))))
        benchFailed(QStringLiteral("cannot write the background picture"));

    QFile document(QStringLiteral(PD_GLABELS_DOCUMENT));
    if (!document.open(QIODevice::ReadOnly))
        benchFailed(QStringLiteral("cannot read %1").arg(document.fileName()));
    const QByteArray plainLabels = document.readAll();
    QByteArray pictureLabels = plainLabels;
    const QByteArray objects = "rotate=\"False\">\n";
    const qsizetype at = pictureLabels.indexOf(objects);
    if (at < 0)
        benchFailed(QStringLiteral("ticket.glabels has no objects"));
    pictureLabels.insert(at + objects.size(),
                         "    <Object-image x=\"0mm\" y=\"0mm\" w=\"85mm\" h=\"54mm\" src=\"background.png\" "
                         "a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" a5=\"0\"/>\n");
    writeFile(path(QStringLiteral("plain.glabels")), plainLabels);
    writeFile(path(QStringLiteral("picture.glabels")), pictureLabels);
    // One event, so that the batch tool fills the ticket number placeholder.
    EventDatabase events;
    events.events = {EventRecord{}};
    writeFile(path(QStringLiteral("AdrDB.dat")), encodeEventDatabase(events));
    writeFile(path(QStringLiteral("plain.etr")), ticketDesign(false));
    writeFile(path(QStringLiteral("picture.etr")), ticketDesign(true));

    // Static, so that a failure's exit stops the X server too.
    static VirtualDisplay display;
    QProcessEnvironment glabelsEnv = QProcessEnvironment::systemEnvironment();
    glabelsEnv.insert(QStringLiteral("DISPLAY"), display.display());
    QProcessEnvironment ownEnv = QProcessEnvironment::systemEnvironment();
    ownEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // glabels takes about 227 s for 10 000 tickets here: that case runs once.
    const Case cases[] = {{"picture-1000", 1000, true, MinimumRuns},
                          {"plain-1000", 1000, false, MinimumRuns},
                          {"plain-10000", 10000, false, 0}};
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        QByteArray serials;
        for (int n = 1; n <= c.tickets; ++n)
            serials += QByteArray::number(n) + '\n';
        writeFile(path(QStringLiteral("serials.csv")), serials);
        const QString kind = c.picture ? QStringLiteral("picture") : QStringLiteral("plain");
        const QString pdf = path(QStringLiteral("out.pdf"));

        const double glabels = timeSide(QStringLiteral("glabels"), QStringLiteral("glabels-3-batch"),
                                        {QStringLiteral("-i"), QStringLiteral("serials.csv"), QStringLiteral("-o"), pdf,
                                         kind + QStringLiteral(".glabels")},
                                        glabelsEnv, folder, pdf, c.tickets, c.glabelsRuns);
        const double own = timeSide(QStringLiteral("pelladromika-batch"), QStringLiteral(PD_BATCH_TOOL),
                                    {QStringLiteral("--program-folder"), folder, QStringLiteral("print"),
                                     path(kind + QStringLiteral(".etr")), pdf, QStringLiteral("--count"),
                                     QString::number(c.tickets), QStringLiteral("--event"), QStringLiteral("0"),
                                     QStringLiteral("--bez"), QString()},
                                    ownEnv, folder, pdf, c.tickets, MinimumRuns);
        const QByteArray suffix = QByteArray::number(c.tickets) + '-' + kind.toLatin1();
        printFigure(("glabels-" + suffix).constData(), glabels, "s", 3);
        printFigure(("pelladromika-" + suffix).constData(), own, "s", 3);
        printFigure(("ratio-" + suffix).constData(), glabels / own, "x", 1);
    }
    return 0;
}
