// Recording runs from the page "Drucken": the line "Zuletzt gedruckt", the
// next number, the question before numbers are printed twice, the window
// "Druckprotokoll" with voiding and reprinting, and the QR codes in the PDF.
#include "core/ticketcode.h"
#include "events/eventdatabase.h"
#include "imaging/atomicfile.h"
#include "journal/journal.h"
#include "tests/support/testsupport.h"
#include "scripteddialogs.h"
#include "ui/JournalWindow.h"
#include "ui/PrintJournalPanel.h"
#include "ui/PrintPage.h"
#include "ui/Sdimain.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Builds a main window with one stored event and a barcode element in the document, so each print
// run goes through the journal and puts a QR code on every ticket.
class RecordingWindow {
public:
    RecordingWindow()
    {
        // The event database is written before the window exists, so the window starts with
        // "Schulkonzert" as its event; the duplicate question later speaks of numbers printed "für
        // diese Veranstaltung".
        EventDatabase db;
        db.events.resize(1);
        db.events[0].field(FieldBezeichnung) = QStringLiteral("Schulkonzert");
        db.events[0].field(FieldDatumUhrzeit) = QStringLiteral("12.12.2026 19:30");
        writeEventDatabaseFile(eventDatabasePath(), db);
        window = std::make_unique<TSDIAppForm>();
        window->StartupNewDone = true;
        window->show();
        page = window->printPage();
        window->pages()->setCurrentWidget(page);
        Document &doc = window->document();
        // Slot 1 becomes a 35 × 35 mm barcode with the text "QR-Code"; its position comes from the
        // card's own width and height plus 5 mm, converted with mmToDocUnits like its size.
        Tobs &qr = doc.pool[1];
        qr.Kind = KindBarcode;
        qr.Text = "QR-Code";
        qr.Left = int32_t(mmToDocUnits(doc.ticketType.CardWidth + 5));
        qr.Top = int32_t(mmToDocUnits(doc.ticketType.CardHeight + 5));
        qr.Width = int32_t(mmToDocUnits(35));
        qr.Height = int32_t(mmToDocUnits(35));
    }
    // Sets the first number and the count on the print page, then triggers the action named
    // "PrintItem"; every prompt that run raises must already be scripted.
    void print(int32_t first, int32_t count)
    {
        page->FirstKartenNrEd->setValue(first);
        page->KopiesED->setValue(count);
        window->findChild<QAction *>(QStringLiteral("PrintItem"))->trigger();
    }

    std::unique_ptr<TSDIAppForm> window;
    PrintPage *page = nullptr;
};

} // namespace

TEST(PrintJournalWindow, RunsAreRecordedAndTheNextOneContinues)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    RecordingWindow w;
    PrintJournalPanel &panel = *w.page->JournalPanel;
    // Before any run the panel shows a dash in place of a range.
    EXPECT_EQ(panel.LastPrintedLabel->text(), QStringLiteral("Zuletzt gedruckt: –"));

    ScriptedPrompts prompts;
    const QString pdf = folder.file(QStringLiteral("erste.pdf"));
    prompts.chooseFile(pdf);
    w.print(101, 25);
    // The only prompt is the file chooser, since 101–125 were never printed.
    ASSERT_EQ(prompts.seen().size(), 1u) << "no question for new numbers";
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // 25 tickets from 101 give 101–125, with an en dash and today's date as dd.MM.yyyy.
    EXPECT_EQ(panel.LastPrintedLabel->text(), QStringLiteral("Zuletzt gedruckt: 101–125 am %1").arg(today));

    // Each ticket's QR code holds its run and number under the folder's key.
    Journal *journal = w.window->journal();
    ASSERT_TRUE(journal);
    const QList<QImage> pages = pdfPages(pdf, 150);
    // 25 tickets fill three pages at ten per page (10 + 10 + 5), as the ten codes on page 0 show.
    ASSERT_EQ(pages.size(), 3);
    QStringList codes = decodeSymbols(pages[0]);
    ASSERT_EQ(codes.size(), 10);
    QList<int32_t> numbers;
    for (const QString &c : codes) {
        // Each code must read back under the journal's key as run 1; the numbers are sorted
        // because the decoding order need not follow the layout.
        const auto content = readTicketCode(c.toLatin1(), journal->key());
        ASSERT_TRUE(content) << c.toStdString();
        EXPECT_EQ(content->run, 1u);
        numbers << content->number;
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<int32_t>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));

    // The proposal continues after the printed numbers, without a question.
    QTest::mouseClick(panel.NextNumberBtn, Qt::LeftButton);
    // The proposal is 126, one past the last printed number 125.
    EXPECT_EQ(w.page->FirstKartenNrEd->value(), 126);
    prompts.chooseFile(folder.file(QStringLiteral("zweite.pdf")));
    w.print(126, 5);
    EXPECT_EQ(prompts.seen().size(), 2u);
    EXPECT_EQ(panel.LastPrintedLabel->text(), QStringLiteral("Zuletzt gedruckt: 126–130 am %1").arg(today));

    // Numbers printed before: asked first; No prints nothing.
    prompts.chooseFile(folder.file(QStringLiteral("doppelt.pdf"))).answer(MsgNo);
    // 120–129 overlaps run 1 in 120–125 and run 2 in 126–129; the question lists each overlap with
    // its date. Four prompts in all: two earlier choosers, this chooser and the question.
    w.print(120, 10);
    ASSERT_EQ(prompts.seen().size(), 4u);
    const Prompt &question = prompts.last();
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgYes | MsgNo);
    EXPECT_EQ(question.caption, QStringLiteral("Drucken"));
    EXPECT_EQ(question.text, QStringLiteral("Diese Nummern wurden für diese Veranstaltung schon gedruckt:\n"
                                            "120–125 am %1\n126–129 am %1\n\nTrotzdem drucken?")
                                 .arg(today));
    // No writes no PDF and records no third run.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("doppelt.pdf"))));
    EXPECT_EQ(journal->runs().size(), 2u);

    // "Druckprotokoll": newest first; void a range, reprint one ticket.
    prompts.chooseFile(folder.file(QStringLiteral("nachdruck.pdf")));
    // The handler drives the modal journal window and accepts it; runs are listed newest first, so
    // item 0 is 126–130 and item 1 is 101–125.
    dialogs.then([&](QDialog &d) {
        auto &window = dynamic_cast<JournalWindow &>(d);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Druckprotokoll"));
        EXPECT_EQ(window.RunList->topLevelItemCount(), 2);
        EXPECT_EQ(window.RunList->topLevelItem(0)->text(3), QStringLiteral("126–130"));
        window.RunList->setCurrentItem(window.RunList->topLevelItem(1));
        // The hyphenated range 105-107 shows expanded as 105, 106, 107 in column 5.
        window.NumbersEdit->setText(QStringLiteral("105-107"));
        window.ReasonEdit->setText(QStringLiteral("gestohlen"));
        QTest::mouseClick(window.VoidBtn, Qt::LeftButton);
        EXPECT_EQ(window.RunList->topLevelItem(1)->text(5), QStringLiteral("105, 106, 107"));
        window.NumbersEdit->setText(QStringLiteral("111"));
        // The reprint uses the chooser scripted for nachdruck.pdf and lists 111 in column 6.
        QTest::mouseClick(window.ReprintBtn, Qt::LeftButton);
        EXPECT_EQ(window.RunList->topLevelItem(1)->text(6), QStringLiteral("111"));
        return int(QDialog::Accepted);
    });
    w.window->findChild<QAction *>(QStringLiteral("JournalItem"))->trigger();
    EXPECT_EQ(dialogs.pending(), 0u);
    // back() must be the 101–125 run, the one voided and reprinted in the window.
    const RunRecord first = journal->runs().back();
    EXPECT_EQ(first.voided, (std::vector<int32_t>{105, 106, 107}));
    EXPECT_EQ(first.reprints, std::vector<int32_t>{111});
    // The reprint carries the same code as the original ticket.
    EXPECT_EQ(decodeSymbols(pdfPages(folder.file(QStringLiteral("nachdruck.pdf")), 150).value(0)),
              QStringList{QString::fromLatin1(makeTicketCode(journal->key(), 1, 111))});
}

TEST(PrintJournalWindow, WithoutAWritableJournalPrintingAsksFirst)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;
    // The key of a new data folder cannot be written: reported once, when the window opens.
    auto fault = std::make_unique<ScopedWriteFault>(WriteFault::FolderNotWritable);
    // This Ok answers the error raised while the window is built.
    prompts.answer(MsgOk);
    RecordingWindow w;
    ASSERT_EQ(prompts.seen().size(), 1u);
    EXPECT_EQ(prompts.seen()[0].text, QStringLiteral("Das Druckprotokoll konnte nicht geöffnet werden."));
    EXPECT_TRUE(prompts.seen()[0].detail.startsWith(QStringLiteral("Datei: ")));
    const QString pdf = folder.file(QStringLiteral("ohne.pdf"));
    prompts.chooseFile(pdf).answer(MsgNo);
    w.print(1, 2);
    // Three prompts: the error, the chooser and the question asked before printing without a
    // journal.
    ASSERT_EQ(prompts.seen().size(), 3u);
    EXPECT_EQ(prompts.last().icon, MsgIcon::Question);
    EXPECT_FALSE(QFile::exists(pdf)) << "No prints nothing";

    // Yes prints with the codes of no run.
    prompts.chooseFile(pdf).answer(MsgYes);
    w.print(1, 2);
    // Yes adds a chooser and the question again, five prompts in all, and the PDF is written.
    EXPECT_EQ(prompts.seen().size(), 5u);
    const QStringList codes = decodeSymbols(pdfPages(pdf, 150).value(0));
    ASSERT_EQ(codes.size(), 2);
    // Both codes of the two tickets sit on page 0 and read back under unrecordedTicketKey() with
    // run 0.
    EXPECT_EQ(readTicketCode(codes[0].toLatin1(), unrecordedTicketKey())->run, 0u);
    fault.reset();   // the window stores its event database when it closes
}
