// Recorded print runs, checked codes and the door check on the command line:
// the tickets a club prints and scans, read back from the PDF with zbarimg.
#include "core/designfile.h"
#include "core/document.h"
#include "core/ticketcode.h"
#include "journal/journal.h"
#include "tests/support/testsupport.h"
#include "toolrun.h"

#include <QDir>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Parses stdout as one JSON object; output that is not valid JSON gives an empty object, so
// comparisons fail instead of crashing.
QJsonObject json(const ToolRun &r)
{
    return QJsonDocument::fromJson(r.out).object();
}

// 2 × 5 tickets, each with a checked QR code and a checked Code 128.
QByteArray checkedCodeDesign()
{
    Document doc;
    doc.ticketType.MarginLeft = 10;
    doc.ticketType.MarginTop = 15;
    doc.ticketType.PitchX = 95;
    doc.sizePasteboardFromTicketType();
    // Adds the given millimetre offsets to 90 and 55 and converts each value to document units
    // before storing it in the pool slot.
    auto place = [&doc](int slot, const QByteArray &text, double x, double y, double w, double h) {
        Tobs &e = doc.pool[slot];
        e.Kind = KindBarcode;
        e.Text = text;
        e.Left = int32_t(mmToDocUnits(90 + x));
        e.Top = int32_t(mmToDocUnits(55 + y));
        e.Width = int32_t(mmToDocUnits(w));
        e.Height = int32_t(mmToDocUnits(h));
    };
    place(1, "QR-Code", 2, 5, 30, 30);
    place(2, "Pr\xFC" "fcode", 33, 10, 56, 20);
    return writeDesign(doc);
}

// Decodes each symbol on each page at 200 dpi and sorts the results. The two symbols of one ticket
// carry the same text, so after sorting they end up next to each other.
QStringList decodedCodes(const QString &pdf)
{
    QStringList all;
    for (const QImage &page : pdfPages(pdf, 200))
        all += decodeSymbols(page);
    all.sort();
    return all;
}

} // namespace

// Follows recorded runs end to end: printing without and with --record, checking and admitting at
// the door, voiding, a second run, and the journal listing.
TEST(BatchJournalCommands, RecordedRunsCarryCodesTheDoorChecks)
{
    TestFolder folder;
    folder.write("card.etr", checkedCodeDesign());
    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath("karten.pdf");
    const QStringList base{"--program-folder", folder.path()};

    // Without --record the program folder stays as it was and codes are for run 0.
    ToolRun r = runTool(base + QStringList{"print", folder.file("card.etr"), pdf, "--count", "2", "--dpi", "200"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(json(r), QJsonDocument::fromJson(R"({"pages": 1, "tickets": 2})").object());
    // Only the design is in the folder: an unrecorded print writes no journal and no key.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"card.etr"});
    const QStringList unrecorded = decodedCodes(pdf);
    // Two tickets with two symbols each give four codes.
    ASSERT_EQ(unrecorded.size(), 4);
    // Unrecorded codes are read with unrecordedTicketKey() and carry run 0, and the first ticket
    // has number 1.
    EXPECT_EQ(readTicketCode(unrecorded[0].toLatin1(), unrecordedTicketKey()), (TicketCodeContent{0, 1}));

    // With --record, the journal and the key file are written, and this first recorded run gets
    // number 1.
    r = runTool(base + QStringList{"print", folder.file("card.etr"), pdf, "--first", "101", "--count", "12", "--dpi",
                                   "200", "--record"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(json(r), QJsonDocument::fromJson(R"({"pages": 2, "tickets": 12, "run": 1})").object());
    const QByteArray key = folder.read(TicketKeyFileName);
    ASSERT_EQ(key.size(), TicketCodeKeyBytes);

    // Each ticket shows its code twice, as QR code and as Code 128.
    const QStringList codes = decodedCodes(pdf);
    // 12 tickets × 2 symbols = 24 codes.
    ASSERT_EQ(codes.size(), 24);
    QList<int32_t> numbers;
    // Each pair at i and i+1 holds one ticket's code, so stepping by 2 reads each ticket once.
    for (qsizetype i = 0; i < codes.size(); i += 2) {
        EXPECT_EQ(codes[i], codes[i + 1]);
        const auto content = readTicketCode(codes[i].toLatin1(), key);
        ASSERT_TRUE(content) << codes[i].toStdString();
        EXPECT_EQ(content->run, 1u);
        numbers << content->number;
    }
    // The codes were sorted as text, not by number, so the numbers are sorted before checking that
    // they span 101 to 112.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers.front(), 101);
    EXPECT_EQ(numbers.back(), 112);

    // Built with the stored key for run 1, number 105, without depending on the PDF.
    const QString code = QString::fromLatin1(makeTicketCode(key, 1, 105));
    // Every check must exit with 0 whatever the verdict; the verdict is read from the JSON status.
    auto check = [&](const QString &c, const QStringList &more = {}) {
        ToolRun run = runTool(base + QStringList{"check", c} + more);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return json(run);
    };
    EXPECT_EQ(check(code), QJsonDocument::fromJson(R"({"status": "valid", "number": 105, "run": 1})").object());
    // The plain check above admitted nothing, so the first --admit reports valid. The second sees
    // that admission stored in the journal.
    EXPECT_EQ(check(code, {"--admit"})["status"].toString(), "valid");
    EXPECT_EQ(check(code, {"--admit"})["status"].toString(), "admitted-before");
    QString changed = code;
    // Swapping between '7' and '8' always changes the character, so the altered code must fail.
    changed[10] = changed[10] == QLatin1Char('7') ? QLatin1Char('8') : QLatin1Char('7');
    EXPECT_EQ(check(changed)["status"].toString(), "invalid");
    // A run-0 code from the unrecorded print does not pass against the recorded key.
    EXPECT_EQ(check(unrecorded[0])["status"].toString(), "invalid");

    r = runTool(base + QStringList{"void", "110", "--run", "1", "--reason", "verloren"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A voided ticket reports voided even when --admit is given.
    EXPECT_EQ(check(QString::fromLatin1(makeTicketCode(key, 1, 110)), {"--admit"})["status"].toString(), "voided");
    // 113 lies outside the run's printed 101 to 112, so the tool exits with 1; a missing --run or
    // an unknown event exits with 2.
    EXPECT_EQ(runTool(base + QStringList{"void", "113", "--run", "1"}).exitCode, 1) << "never printed";
    EXPECT_EQ(runTool(base + QStringList{"void", "110"}).exitCode, 2);
    EXPECT_EQ(runTool(base + QStringList{"check", code, "--event", "3"}).exitCode, 2) << "no such event";

    // A second run continues after the first.
    r = runTool(base + QStringList{"print", folder.file("card.etr"), pdf, "--first", "113", "--count", "3", "--dpi",
                                   "100", "--record"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The journal lists the newest run first, so runs[0] is run 2.
    r = runTool(base + QStringList{"journal"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray runs = json(r)["runs"].toArray();
    ASSERT_EQ(runs.size(), 2);
    const QJsonObject newest = runs[0].toObject();
    EXPECT_EQ(newest["run"].toInt(), 2);
    EXPECT_EQ(newest["printed"].toArray(), (QJsonArray{113, 114, 115}));
    const QJsonObject first = runs[1].toObject();
    EXPECT_EQ(first["first"].toInt(), 101);
    EXPECT_EQ(first["count"].toInt(), 12);
    EXPECT_EQ(first["printed"].toArray().size(), 12);
    EXPECT_EQ(first["voided"].toArray(), QJsonArray{110});
    EXPECT_EQ(first["reprints"].toArray(), QJsonArray{});
    EXPECT_TRUE(QDateTime::fromString(first["date"].toString(), Qt::ISODate).isValid());
}

// Exercises concurrent processes: six starting on a new folder, then six admitting one ticket at
// once.
TEST(BatchJournalCommands, ConcurrentDoorsAdmitATicketOnce)
{
    {
        // Windows started together on a new data folder create one journal and one key.
        TestFolder fresh;
        // All six are started before any is waited on, so they race to create the journal and the
        // key.
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < 6; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            starts.back()->start(qEnvironmentVariable("PD_BINARY_DIR") + QStringLiteral("/batch/pelladromika-batch"),
                                 {"--program-folder", fresh.path(), "journal"});
        }
        for (auto &p : starts) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
            EXPECT_EQ(p->readAllStandardOutput(), QByteArray("{\"runs\": []}\n"));
        }
        // After all six have finished, the key file has the full key length.
        EXPECT_EQ(fresh.read(TicketKeyFileName).size(), TicketCodeKeyBytes);
    }
    TestFolder folder;
    QString error;
    QByteArray code;
    {
        // The journal is opened inside its own scope, so it is destroyed before the door processes
        // open the folder.
        auto journal = Journal::open(folder.path(), &error);
        ASSERT_TRUE(journal) << error.toStdString();
        // A run of one ticket, number 1, marked as printed; its code uses the journal's own key.
        RunStart start;
        start.first = 1;
        start.asked = 1;
        const auto run = journal->beginRun(start);
        ASSERT_TRUE(run && journal->setPrinted(*run, 1));
        code = makeTicketCode(journal->key(), uint32_t(*run), 1);
    }
    // Six processes on one data folder check the same ticket at the same moment.
    std::vector<std::unique_ptr<QProcess>> doors;
    for (int i = 0; i < 6; ++i) {
        doors.push_back(std::make_unique<QProcess>());
        doors.back()->start(qEnvironmentVariable("PD_BINARY_DIR") + QStringLiteral("/batch/pelladromika-batch"),
                            {"--program-folder", folder.path(), "check", QString::fromLatin1(code), "--admit"});
    }
    QStringList statuses;
    for (auto &door : doors) {
        ASSERT_TRUE(door->waitForFinished(60000));
        EXPECT_EQ(door->exitCode(), 0) << door->readAllStandardError().constData();
        statuses << QJsonDocument::fromJson(door->readAllStandardOutput()).object()["status"].toString();
    }
    // Sorting removes the finishing order. Exactly one door gets valid and the other five see
    // admitted-before.
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{"admitted-before", "admitted-before", "admitted-before", "admitted-before",
                                     "admitted-before", "valid"}));
}
