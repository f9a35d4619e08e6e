// The page "Drucken" in the real main window: run fields, preview, zoom,
// printing into a PDF without a printer, progress and the calibration dialog.
#include "events/eventdatabase.h"
#include "printing/calibration.h"
#include "printing/printjob.h"
#include "templates/defaultlayout.h"
#include "tests/support/testsupport.h"
#include "ui/KalibrateUnit1.h"
#include "ui/PrintPage.h"
#include "ui/Sdimain.h"
#include "ui/SettingsPage.h"
#include "ui/modal.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Test fixture that opens the real main window on the print page, with a modal hook that answers
// every dialog for as long as the fixture lives.
class PrintWindow {
public:
    // The order matters: the event database is written before the window exists so the window
    // finds one event, and the hook is set before the window is built so that any dialog it opens
    // is answered by the test.
    explicit PrintWindow(ModalHook hook = [](QDialog &) { return int(QDialog::Rejected); })
    {
        // One event, so that placeholders are filled.
        EventDatabase db;
        db.events.resize(1);
        writeEventDatabaseFile(eventDatabasePath(), db);
        previousHook_ = setModalHook(std::move(hook));
        window = std::make_unique<TSDIAppForm>();
        window->StartupNewDone = true;   // no new-card step in these tests
        window->show();
        page = window->printPage();
        window->pages()->setCurrentWidget(page);
    }
    ~PrintWindow()
    {
        // The window is destroyed while the test hook is still installed, so dialogs raised during
        // its teardown are answered too; only then is the previous hook put back.
        window.reset();
        setModalHook(previousHook_);
    }
    // The preview as painted; the first paint may only size the surface.
    QImage preview()
    {
        page->VPaint->grab();
        // Converting to RGB32 gives every grab the same format, so pixel checks against qRgb and
        // image comparisons between two grabs are meaningful.
        return page->VPaint->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Puts an element of the given kind into the first free pool slot from slot 1 upward, with
    // sizes in millimetres converted to document units. Left and top are offset by one card width
    // and height, which the tests treat as the card's corner: for example, leftMm 2 gives Left =
    // mmToDocUnits(CardWidth + 2), while a Left of 2 × CardWidth + 5 lies beside the card.
    Tobs &addElement(int kind, double leftMm, double topMm, double widthMm, double heightMm)
    {
        Document &doc = window->document();
        int slot = 1;
        while (doc.pool[slot].Kind != KindFree)
            ++slot;
        Tobs &e = doc.pool[slot];
        e.Kind = kind;
        e.Left = int32_t(mmToDocUnits(doc.ticketType.CardWidth + leftMm));
        e.Top = int32_t(mmToDocUnits(doc.ticketType.CardHeight + topMm));
        e.Width = int32_t(mmToDocUnits(widthMm));
        e.Height = int32_t(mmToDocUnits(heightMm));
        return e;
    }

    std::unique_ptr<TSDIAppForm> window;
    PrintPage *page = nullptr;

private:
    ModalHook previousHook_;
};

// Finds a main-window action by its object name; findChild gives nullptr when no action has that
// name.
QAction *menuAction(TSDIAppForm &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

} // namespace

TEST(PrintPageWindow, RunFieldsClampAndThePreviewFollowsTheZoom)
{
    TestFolder folder;
    PrintWindow w;
    PrintPage &p = *w.page;
    EXPECT_EQ(p.UsedED->toolTip(), QStringLiteral("Schon bedruckte Positionen festlegen"));
    EXPECT_EQ(p.KopiesED->maximum(), 10000000);
    // The start-up type has 2 × 5 tickets.
    p.UsedED->setValue(15);
    // With 10 positions on the sheet, at most 9 can be marked as used, so 15 is clamped down to 9.
    EXPECT_EQ(p.UsedED->value(), 9);
    p.KopiesED->setValue(30);
    p.PageEd->setValue(4);
    // The page field keeps 4 at 30 copies but is pulled down to 3 at 12 copies and to 1 at 1 copy,
    // so it follows the copy count only downward.
    EXPECT_EQ(p.PageEd->value(), 4);
    p.KopiesED->setValue(12);
    EXPECT_EQ(p.PageEd->value(), 3);
    p.KopiesED->setValue(1);
    EXPECT_EQ(p.PageEd->value(), 1);

    // No printer here: A4 at 600 dpi, shown at 72, 108 and back.
    EXPECT_EQ(w.preview().size(), QSize(619, 877));
    // The expected sizes are the 600-dpi page (4958 × 7017) divided by 8, 5 and 12, which are the
    // integer quotients 600/72, 600/108 and 600/48. One zoom-in goes from 72 to 108 (×1.5), and
    // two zoom-outs go from 108 to 72 to 48.
    QTest::mouseClick(p.ZoominBtn, Qt::LeftButton);
    EXPECT_EQ(p.PreviewDpi, 108);
    EXPECT_EQ(w.preview().size(), QSize(4958 / 5, 7017 / 5));
    QTest::mouseClick(p.ZoomOutBtn, Qt::LeftButton);
    QTest::mouseClick(p.ZoomOutBtn, Qt::LeftButton);
    EXPECT_EQ(p.PreviewDpi, 48);
    EXPECT_EQ(w.preview().size(), QSize(4958 / 12, 7017 / 12));
}

TEST(PrintPageWindow, EditedSeatLineShowsInTheNextPreview)
{
    TestFolder folder;
    PrintWindow w;
    Tobs &text = w.addElement(KindText, 2, 2, 80, 20);
    text.Text = "[Sitzplatz]";
    text.FontName = "Liberation Sans";
    text.FontSize = 20;
    SettingsPage *settings = w.window->settingsPage();
    // Ten empty seat lines: the placeholder is replaced with nothing, so the first preview must be
    // entirely white.
    QStringList lines(10, QString());
    settings->SitzplatzMemo->setPlainText(lines.join(QLatin1Char('\n')));
    w.page->KopiesED->setValue(1);
    const QImage before = w.preview();
    int whiteBefore = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            whiteBefore += before.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_EQ(whiteBefore, before.width() * before.height());   // every seat line empty

    // Only the first line gets text, and no repaint is called by hand, so the differing image
    // shows that editing the seat list alone is enough to refresh the preview.
    lines[0] = QStringLiteral("WWWWWWWW");
    settings->SitzplatzMemo->setPlainText(lines.join(QLatin1Char('\n')));
    const QImage after = w.preview();
    EXPECT_NE(after, before);
}

TEST(PrintPageWindow, PrintingWithoutPrinterWritesAPdfAndShowsProgress)
{
    TestFolder folder;
    PrintWindow w;
    ScriptedPrompts prompts;
    const QString pdf = folder.file(QStringLiteral("karten.pdf"));
    prompts.chooseFile(pdf);
    w.page->KopiesED->setValue(25);
    w.page->UsedED->setValue(3);
    // 25 copies plus 3 used positions fill 28 positions, which at 10 per sheet needs 3 sheets.
    // That matches the three PDF pages and the status message.
    w.page->PageEd->setValue(3);
    w.page->SchneidBtn->setChecked(true);
    menuAction(*w.window, "PrintItem")->trigger();
    ASSERT_EQ(prompts.seen().size(), 1u);
    EXPECT_EQ(prompts.last().kind, Prompt::Kind::SaveFile);
    EXPECT_EQ(prompts.last().filter, QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    // Requiring a newline or a space after "/Type /Page" counts page objects but not the "/Type
    // /Pages" tree node.
    EXPECT_EQ(readFileBytes(pdf).count("/Type /Page\n") + readFileBytes(pdf).count("/Type /Page "), 3);
    EXPECT_EQ(w.window->progressBar()->value(), 0);
    EXPECT_EQ(w.window->statusBar()->currentMessage(), QStringLiteral("25 Karten auf 3 Blättern in karten.pdf gedruckt"));
    EXPECT_FALSE(w.page->isPrinting());
    EXPECT_TRUE(w.page->PrintBtn->isEnabled());
    EXPECT_FALSE(w.window->document().scale.UsePrintScale);
}

TEST(PrintPageWindow, CancelStopsTheRunBetweenTickets)
{
    TestFolder folder;
    PrintWindow w;
    ScriptedPrompts prompts;
    const QString pdf = folder.file(QStringLiteral("lang.pdf"));
    // 10 000 sheets: the run is asked for first.
    prompts.answer(MsgYes).chooseFile(pdf);
    w.page->KopiesED->setValue(100000);
    // The cancel button appears with the run and is pressed while it prints.
    int progressSeen = 0;
    bool windowLocked = false, closeRefused = false;
    QTimer poll;
    // The timer can only fire if the print run processes events while it works, because mouseClick
    // below returns only when the run has ended. Each tick records progress and lock state, then
    // presses cancel once the button is visible.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!w.page->isPrinting())
            return;
        progressSeen = std::max(progressSeen, w.window->progressBar()->value());
        // While it prints, the menus and page tabs are locked and the window stays open.
        windowLocked = !w.window->menuBar()->isEnabled() && !w.window->pages()->tabBar()->isEnabled();
        // close() returning false while printing is the proof that closing the window is refused.
        closeRefused = !w.window->close();
        if (w.page->CancelPrintBtn->isVisible())
            QTest::mouseClick(w.page->CancelPrintBtn, Qt::LeftButton);
    });
    poll.start(5);
    QTest::mouseClick(w.page->PrintBtn, Qt::LeftButton);
    poll.stop();
    EXPECT_FALSE(w.page->isPrinting());
    EXPECT_FALSE(w.page->CancelPrintBtn->isVisible());
    // Progress below 100 shows the run stopped before its last ticket.
    EXPECT_LT(progressSeen, 100);
    EXPECT_TRUE(windowLocked);
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(w.window->isVisible());
    EXPECT_TRUE(w.window->menuBar()->isEnabled());
    EXPECT_TRUE(w.window->pages()->tabBar()->isEnabled());
    EXPECT_TRUE(w.page->PrintBtn->isEnabled());
    // No error message for a cancelled run, and no incomplete PDF left behind.
    ASSERT_EQ(prompts.seen().size(), 2u);
    EXPECT_EQ(prompts.seen()[0].text,
              QStringLiteral("Dieser Druckauftrag umfasst 10.000 Blätter mit 100.000 Eintrittskarten. Wirklich drucken?"));
    EXPECT_EQ(prompts.seen()[0].buttons, MsgYes | MsgNo);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(w.window->statusBar()->currentMessage(), QString());
}

TEST(PrintPageWindow, ALargeRunIsAskedForAndNoPrintsNothing)
{
    TestFolder folder;
    PrintWindow w;
    ScriptedPrompts prompts;
    w.page->KopiesED->setValue(1000);   // 100 sheets of 10: no question
    // 1000 copies plus 1 used position gives 1001 positions, which is 101 sheets of 10. 100 sheets
    // passed without a question, so the question starts above 100 sheets.
    w.page->UsedED->setValue(1);        // 101 sheets: asked
    prompts.answer(MsgNo);
    QTest::mouseClick(w.page->PrintBtn, Qt::LeftButton);
    ASSERT_EQ(prompts.seen().size(), 1u);
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("Dieser Druckauftrag umfasst 101 Blätter mit 1.000 Eintrittskarten. Wirklich drucken?"));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Question);
    // After No, neither a file dialog nor a PDF appears.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.pdf")}), QStringList());
}

TEST(PrintPageWindow, AFailedPdfRunNamesTheFileAndTheReason)
{
    TestFolder folder;
    PrintWindow w;
    QDir(folder.path()).mkdir(QStringLiteral("ordner.pdf"));
    const struct {
        QString target;
        const char *reason;
    } cases[] = {{folder.file(QStringLiteral("weg/karten.pdf")), "Die Datei oder der Ordner existiert nicht"},
                 {folder.file(QStringLiteral("ordner.pdf")), "An dieser Stelle steht ein Ordner"}};
    for (const auto &c : cases) {
        ScriptedPrompts prompts;
        // Each failing target gives two prompts: the file choice and the error message, answered
        // with OK.
        prompts.chooseFile(c.target).answer(MsgOk);
        QTest::mouseClick(w.page->PrintBtn, Qt::LeftButton);
        ASSERT_EQ(prompts.seen().size(), 2u) << c.reason;
        EXPECT_EQ(prompts.last().text, QStringLiteral("Der Druckauftrag konnte nicht ausgeführt werden."));
        EXPECT_EQ(prompts.last().detail, QStringLiteral("Datei: %1\nGrund: %2").arg(c.target, QString::fromUtf8(c.reason)));
    }
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("ordner.pdf"))).isDir());

    // A device that runs out of room while the job writes: reported, and left in place.
    ScriptedPrompts prompts;
    // /dev/full accepts opening but fails on writing. At least two prompts are required, so an
    // additional message is tolerated. The device must still exist afterwards, so the failed run
    // does not remove its target.
    prompts.chooseFile(QStringLiteral("/dev/full")).answer(MsgOk).answer(MsgOk);
    QTest::mouseClick(w.page->PrintBtn, Qt::LeftButton);
    ASSERT_GE(prompts.seen().size(), 2u);
    EXPECT_EQ(prompts.seen()[1].text, QStringLiteral("Der Druckauftrag konnte nicht ausgeführt werden."));
    EXPECT_TRUE(prompts.seen()[1].detail.startsWith(QStringLiteral("Datei: /dev/full\nGrund: ")));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/dev/full")));
}

TEST(PrintPageWindow, CalibrationIsReadAtStartAndWrittenWhenTheDialogCloses)
{
    TestFolder folder;
    // Written before the window opens, so the values the dialog shows prove they are read at
    // start.
    writeCalibration(Calibration{2.5, 1, 101, 99});
    PrintWindow w([](QDialog &d) {
        auto *form = qobject_cast<TKalForm *>(&d);
        if (!form)
            return int(QDialog::Rejected);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Drucker kalibrieren - Die Feineinstellung "));
        EXPECT_DOUBLE_EQ(form->LinksEd->value(), 2.5);
        EXPECT_DOUBLE_EQ(form->BreitEd->value(), 101);
        form->ObenEd->setValue(9);   // clamped to 6
        form->HochEd->setValue(104.5);
        // "Zurück..." closes the dialog; the values are kept all the same.
        form->show();
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        // Returning the dialog's own result passes on whatever the close button set, while the
        // edited values are expected to be saved anyway.
        return d.result();
    });
    QTest::mouseClick(w.page->CalibrateBtn, Qt::LeftButton);
    EXPECT_EQ(readCalibration(), (Calibration{2.5, 6, 101, 104.5}));
    EXPECT_EQ(folder.read(QStringLiteral("options.dat")).size(), 32);
}

TEST(PrintPageWindow, UncoveredSeatsAreNotedAndAskedForBeforePrinting)
{
    TestFolder folder;
    PrintWindow w;
    Tobs &text = w.addElement(KindText, 2, 2, 80, 20);
    text.Text = "Platz: [Sitzplatz]";
    SettingsPage *settings = w.window->settingsPage();
    settings->ReihenEd->setValue(3);
    // Three rows with the default seat count give 30 lines. Line k belongs to ticket k, so tickets
    // 101 to 125 have no seat.
    settings->CreateRowsBtn->click();   // 30 lines: tickets 1..30
    w.page->FirstKartenNrEd->setValue(101);
    w.page->KopiesED->setValue(25);
    // The preview is painted so that the seat check runs and the note is updated.
    w.preview();
    EXPECT_TRUE(w.page->SeatNote->isVisibleTo(w.page));
    EXPECT_EQ(w.page->SeatNote->text(),
              QStringLiteral("Kein Sitzplatz aus der Liste für die Karten 101 bis 125: Die Sitzplatzliste hat nur 30 "
                             "Zeilen, und Zeile k gehört zur Kartennummer k."));

    ScriptedPrompts prompts;
    prompts.answer(MsgNo);
    QTest::mouseClick(w.page->PrintBtn, Qt::LeftButton);
    ASSERT_EQ(prompts.seen().size(), 1u);   // no file dialog after No
    EXPECT_EQ(prompts.last().text, QStringLiteral("Die Sitzplatzliste hat keine Zeile für die Karten 101 bis 125, dort "
                                                  "wird kein Sitzplatz aus der Liste gedruckt. Trotzdem drucken?"));
    EXPECT_EQ(prompts.last().buttons, MsgYes | MsgNo);

    // Numbers 1..25 have their seats: no note, no question. Nor without the seat
    // list, nor when the seat text lies beside the card, where it is not printed.
    w.page->FirstKartenNrEd->setValue(1);
    EXPECT_FALSE(w.page->SeatNote->isVisibleTo(w.page));
    w.page->FirstKartenNrEd->setValue(101);
    EXPECT_TRUE(w.page->SeatNote->isVisibleTo(w.page));
    text.Left = int32_t(mmToDocUnits(2 * w.window->document().ticketType.CardWidth + 5));
    // Moving the element directly does not notify the page, so the preview is repainted by hand
    // before the note is checked.
    w.page->repaintPreview();
    EXPECT_FALSE(w.page->SeatNote->isVisibleTo(w.page));
    // The text is put back on the card first, so the note disappears only because the seat list is
    // switched off.
    text.Left = int32_t(mmToDocUnits(w.window->document().ticketType.CardWidth + 2));
    settings->SitzplatzCheck->setChecked(false);
    EXPECT_FALSE(w.page->SeatNote->isVisibleTo(w.page));
}

// The secretary's walk: the default layout, seats rows A–C for tickets 101..125,
// three positions of the first sheet used, printed into a PDF.
TEST(PrintPageWindow, SeatsForTicketsFrom101ComeOutOnTheRightTickets)
{
    TestFolder folder;
    PrintWindow w;
    Document &doc = w.window->document();
    doc.clearall();
    LoadTemplate(doc, 96, {false, true});
    SettingsPage *settings = w.window->settingsPage();
    settings->ReihenEd->setValue(3);
    settings->PlatzProReiheEd->setValue(10);
    settings->FirstSeatTicketEd->setValue(101);
    settings->CreateRowsBtn->click();
    // First seat ticket 101 with 3 rows of 10 gives 130 lines, because line k belongs to ticket k:
    // 100 lines come before the 30 seats at 101 to 130.
    ASSERT_EQ(settings->seatLines().size(), 130);
    // With 3 positions used, sheet 1 holds 7 tickets (101 to 107), sheet 2 holds 10 (108 to 117)
    // and sheet 3 holds the remaining 8 (118 to 125).
    w.page->UsedED->setValue(3);
    w.page->FirstKartenNrEd->setValue(101);
    w.page->KopiesED->setValue(25);
    w.preview();
    EXPECT_FALSE(w.page->SeatNote->isVisibleTo(w.page));

    ScriptedPrompts prompts;
    const QString pdf = folder.file(QStringLiteral("sommerkonzert.pdf"));
    prompts.chooseFile(pdf);
    QTest::mouseClick(w.page->PrintBtn, Qt::LeftButton);
    ASSERT_EQ(prompts.seen().size(), 1u);   // only the file dialog
    EXPECT_EQ(w.window->statusBar()->currentMessage(),
              QStringLiteral("25 Karten auf 3 Blättern in sommerkonzert.pdf gedruckt"));

    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    // Row and seat come from the offset: ticket 115 gives k = 14, which is "Reihe B, Platz 5".
    const auto seatOf = [](int ticket) {
        const int k = ticket - 101;
        return QStringLiteral("Reihe %1, Platz %2").arg(QChar(u'A' + k / 10)).arg(k % 10 + 1);
    };
    // Sheet 1 holds tickets 101..107, sheet 2 108..117, sheet 3 118..125.
    const int firstOnPage[] = {101, 108, 118, 126};
    for (int page = 0; page < 3; ++page)
        for (int ticket = 101; ticket <= 125; ++ticket) {
            const bool here = ticket >= firstOnPage[page] && ticket < firstOnPage[page + 1];
            // A trailing newline or space is required so that "Platz 1" is not counted where
            // "Platz 10" was printed.
            EXPECT_EQ(pages[page].count(seatOf(ticket) + QLatin1Char('\n')) + pages[page].count(seatOf(ticket) + QLatin1Char(' ')) > 0, here)
                << "ticket " << ticket << " page " << page + 1;
        }
}

TEST(PrintPageWindow, ExportSaysWhatItWroteWhere)
{
    TestFolder folder;
    PrintWindow w;
    ScriptedPrompts prompts;
    prompts.chooseFile(folder.file(QStringLiteral("sommerkonzert.tif")), 1);
    QTest::mouseClick(w.page->EMailBtn, Qt::LeftButton);
    // "II*" is the start of a little-endian TIFF file.
    EXPECT_TRUE(readFileBytes(folder.file(QStringLiteral("sommerkonzert.tif"))).startsWith("II*"));
    EXPECT_EQ(w.window->statusBar()->currentMessage(), QStringLiteral("Karte als sommerkonzert.tif gespeichert"));
}
