// The page "Einlass" driven as a hand scanner drives it: the code's digits and
// Enter as key events into the focused entry field.
#include "core/ticketcode.h"
#include "journal/journal.h"
#include "tests/support/testsupport.h"
#include "ui/DoorPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills only indexes 0, 1 and 3 of the field values; the first test expects the combo entry to
// read as index 0 followed by index 3 in parentheses.
EventFieldValues eventNamed(const QString &title)
{
    EventFieldValues e;
    e[0] = title;
    e[1] = QStringLiteral("Premiere");
    e[3] = QStringLiteral("12.12.2026 20:00");
    return e;
}

// Each test gets a fresh fixture: a journal in its own folder with two print runs, one per event,
// both made from the same RunStart with only the event swapped. The page reads the journal and the
// events through lambdas on this fixture, so it sees the members as they are at each call. page is
// declared last and so destroyed first, before the journal those lambdas reach.
class DoorPageTest : public ::testing::Test {
protected:
    DoorPageTest()
    {
        journal = Journal::open(folder.path());
        events = {eventNamed(QStringLiteral("Schulkonzert")), eventNamed(QStringLiteral("Theater"))};
        RunStart start;
        start.event = events[0];
        start.first = 1;
        start.asked = 40;
        start.seatLines = QStringList{QStringLiteral("Reihe 1 Platz 1")};
        run = *journal->beginRun(start);
        // Marks 30 tickets of run as printed, which gives the "Gedruckt: 30" of the counters and
        // the 30 ticket rows of the export; otherRun gets 40.
        journal->setPrinted(run, 30);
        start.event = events[1];
        otherRun = *journal->beginRun(start);
        journal->setPrinted(otherRun, 40);
        page = std::make_unique<DoorPage>(DoorPageSources{[this] { return journal.get(); }, [this] { return events; },
                                                          [] { return 0; }});
        page->show();
        page->activateWindow();
    }

    // Makes the code of ticket number in run r from the journal's key, with the run id narrowed to
    // 32 bits, and reads the bytes as Latin-1.
    QString code(int64_t r, int32_t number) const
    {
        return QString::fromLatin1(makeTicketCode(journal->key(), uint32_t(r), number));
    }
    // As a keyboard-typing scanner sends it.
    void scan(const QString &c)
    {
        // Each character arrives as its own key event in CodeEdit, and Return ends the code; the
        // answer is read right after, with no wait, so the page must answer within the key
        // handling.
        QTest::keyClicks(page->CodeEdit, c);
        QTest::keyClick(page->CodeEdit, Qt::Key_Return);
    }
    QString answer() const { return page->AnswerLabel->text(); }
    // True for a greenish background: green channel above 100 and red below 100 in the label's
    // Window colour; refusals are expected to fail it.
    bool green() const { return page->AnswerLabel->palette().color(QPalette::Window).green() > 100
                                && page->AnswerLabel->palette().color(QPalette::Window).red() < 100; }

    TestFolder folder;
    std::unique_ptr<Journal> journal;
    std::vector<EventFieldValues> events;
    int64_t run = 0, otherRun = 0;
    std::unique_ptr<DoorPage> page;
};

} // namespace

TEST_F(DoorPageTest, AnswersEachScanAtOnceAndKeepsCounters)
{
    EXPECT_EQ(page->EventCombo->count(), 2);
    EXPECT_EQ(page->EventCombo->currentText(), QStringLiteral("Schulkonzert (12.12.2026 20:00)"));

    scan(code(run, 1));
    EXPECT_EQ(answer(), QStringLiteral("Gültig"));
    EXPECT_TRUE(green());
    EXPECT_EQ(page->DetailLabel->text(), QStringLiteral("Karte 1 · Reihe 1 Platz 1 · Schulkonzert"));
    EXPECT_TRUE(page->CodeEdit->text().isEmpty()) << "ready for the next scan";

    scan(code(run, 1));
    EXPECT_EQ(answer(), QStringLiteral("Bereits eingelassen"));
    EXPECT_FALSE(green());
    EXPECT_TRUE(page->DetailLabel->text().startsWith(QStringLiteral("Karte 1, eingelassen am ")));

    QString changed = code(run, 2);
    // Swaps character 12 between '5' and '6', and any other character becomes '5', so the altered
    // code always differs from the genuine one in exactly one place.
    changed[12] = changed[12] == QLatin1Char('5') ? QLatin1Char('6') : QLatin1Char('5');
    scan(changed);
    EXPECT_EQ(answer(), QStringLiteral("Ungültig"));
    scan(QStringLiteral("Hallo"));
    EXPECT_EQ(answer(), QStringLiteral("Ungültig"));

    ASSERT_TRUE(journal->voidTicket(run, 3, QStringLiteral("als verloren gemeldet")));
    scan(code(run, 3));
    EXPECT_EQ(answer(), QStringLiteral("Gesperrt"));
    EXPECT_EQ(page->DetailLabel->text(), QStringLiteral("Karte 3: als verloren gemeldet"));

    scan(code(otherRun, 3));
    EXPECT_EQ(answer(), QStringLiteral("Andere Veranstaltung"));
    EXPECT_FALSE(green());

    // Five refusals: the second scan of ticket 1, the altered code, "Hallo", voided ticket 3 and
    // otherRun's ticket 3; one admission.
    EXPECT_EQ(page->CountsLabel->text(), QStringLiteral("Gedruckt: 30    Eingelassen: 1    Abgewiesen: 5"));
    // Six scans so far, newest first: item 0 is the last scan and item 5 the first admission.
    ASSERT_EQ(page->ScanList->count(), 6);
    EXPECT_TRUE(page->ScanList->item(0)->text().endsWith(QStringLiteral("Andere Veranstaltung")));
    EXPECT_TRUE(page->ScanList->item(5)->text().endsWith(QStringLiteral("Karte 1  Gültig")));

    // At the other event's door the other run is valid.
    page->EventCombo->setCurrentIndex(1);
    // otherRun's ticket 3 was refused above, not admitted, so it is still unused at its own event.
    scan(code(otherRun, 3));
    EXPECT_EQ(answer(), QStringLiteral("Gültig"));
}

TEST_F(DoorPageTest, KeepsUpWithAScannerAndTakesAnAdmissionBack)
{
    // Twenty scans back to back, each answered before the next arrives.
    for (int32_t n = 10; n < 30; ++n) {
        // Tickets 10 to 29 all lie within the 30 printed.
        scan(code(run, n));
        ASSERT_EQ(answer(), QStringLiteral("Gültig")) << n;
    }
    EXPECT_EQ(page->ScanList->count(), 20);
    EXPECT_EQ(page->CountsLabel->text(), QStringLiteral("Gedruckt: 30    Eingelassen: 20    Abgewiesen: 0"));

    // Someone leaves: the admission of ticket 29 is taken back, and the ticket admits again.
    page->ScanList->setCurrentRow(0);
    // Row 0 is the newest scan, ticket 29; taking it back lowers the admitted count from 20 to 19
    // and marks that row Zurückgenommen.
    QTest::mouseClick(page->TakeBackBtn, Qt::LeftButton);
    EXPECT_TRUE(page->ScanList->item(0)->text().endsWith(QStringLiteral("Karte 29  Zurückgenommen")));
    EXPECT_EQ(page->CountsLabel->text(), QStringLiteral("Gedruckt: 30    Eingelassen: 19    Abgewiesen: 0"));
    scan(code(run, 29));
    EXPECT_EQ(answer(), QStringLiteral("Gültig"));
}

TEST_F(DoorPageTest, ExportsOpenAsSemicolonSeparatedUtf8)
{
    scan(code(run, 2));
    ScriptedPrompts prompts;
    const QString tickets = folder.file(QStringLiteral("karten.csv"));
    const QString log = folder.file(QStringLiteral("einlass.csv"));
    // The two save prompts are answered in order: first the tickets file, then the log.
    prompts.chooseFile(tickets).chooseFile(log);
    QTest::mouseClick(page->ExportTicketsBtn, Qt::LeftButton);
    QTest::mouseClick(page->ExportLogBtn, Qt::LeftButton);
    ASSERT_EQ(prompts.seen().size(), 2u);
    EXPECT_EQ(prompts.seen()[0].kind, Prompt::Kind::SaveFile);

    const QByteArray ticketBytes = readFileBytes(tickets);
    // Both files start with the UTF-8 byte order mark, which mid(3) strips before the text is
    // split on CRLF.
    ASSERT_TRUE(ticketBytes.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(ticketBytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A header plus one row per printed ticket: 1 + 30 = 31. Ticket 1 was never scanned in this
    // fixture, so its status is gedruckt, while the scanned ticket 2 reads eingelassen.
    ASSERT_EQ(rows.size(), 31);
    EXPECT_EQ(rows[0], QStringLiteral("Nummer;Code;Sitzplatz;Druck;Status"));
    // Fields: number, the code wrapped as ="…", the seat line, the print run id and the status.
    EXPECT_EQ(rows[1].split(QLatin1Char(';')), (QStringList{"1", QStringLiteral("=\"%1\"").arg(code(run, 1)),
                                                             QStringLiteral("Reihe 1 Platz 1"), QString::number(run),
                                                             QStringLiteral("gedruckt")}));
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral(";eingelassen")));

    const QStringList logRows =
        QString::fromUtf8(readFileBytes(log).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header plus the single scan of ticket 2.
    ASSERT_EQ(logRows.size(), 2);
    EXPECT_EQ(logRows[0], QStringLiteral("Zeit;Nummer;Ergebnis"));
    EXPECT_TRUE(logRows[1].endsWith(QStringLiteral(";2;Gültig")));
}
