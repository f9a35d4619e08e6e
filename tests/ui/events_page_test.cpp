// The page "Veranstaltungen" driven through the real main window: start-up,
// switching, creating and deleting events, the hidden inner pages and AdrDB.dat.
#include "core/bytes.h"
#include "core/datafilewrite.h"
#include "core/programfolder.h"
#include "imaging/GrafikRW.h"
#include "events/eventdatabase.h"
#include "render/placeholders.h"
#include "tests/support/testsupport.h"
#include "ui/EventsPage.h"
#include "ui/NewAdrFUnit.h"
#include "ui/Sdimain.h"
#include "ui/modal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Builds a record whose seat and logo name derive from its name; "Konzert" gets "Konzert Platz"
// and "Konzert.bmp". Tests can then tell events apart by any of these fields.
EventRecord event(const QString &bez, const QString &ort, const QString &auff = {})
{
    EventRecord r;
    r.field(FieldBezeichnung) = bez;
    r.field(FieldOrt) = ort;
    r.field(FieldAuffuehrung) = auff;
    r.field(FieldSitzplatz) = bez + QStringLiteral(" Platz");
    r.LogoFileName() = bez + QStringLiteral(".bmp");
    return r;
}

// One run of the program: a main window over a private program folder. Dialogs
// are answered by newEvent (TNewAdrForm) or cancelled.
class EventsWindow {
public:
    // Installs the modal hook before the window exists, so every dialog the window opens is
    // answered here. A TNewAdrForm goes to newEvent when one is set; any other dialog, or that
    // form with no newEvent, is rejected.
    explicit EventsWindow(const TestFolder &)
    {
        previousHook_ = setModalHook([this](QDialog &dialog) {
            auto *form = qobject_cast<TNewAdrForm *>(&dialog);
            if (!form || !newEvent)
                return int(QDialog::Rejected);
            return newEvent(*form);
        });
        window = std::make_unique<TSDIAppForm>();
        window->show();
        page = window->eventsPage();
    }
    // The window is destroyed first, while this hook still answers any dialog it shows. The hook
    // captures this, so the previous hook is put back before the object is gone.
    ~EventsWindow()
    {
        end();
        setModalHook(previousHook_);
    }
    // Destroying the main window stores the database.
    void end() { window.reset(); }

    QTableWidget *grid() const { return page->StringGrid1; }
    // Column 1 holds the contents and row 0 is the header, so the field constants serve directly
    // as row numbers.
    QString cell(int row) const { return grid()->item(row, 1)->text(); }
    QStringList comboItems(QComboBox *combo) const
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // Types into a cell like a user and leaves the editor open.
    void typeIntoCell(int row, const QString &asciiText)
    {
        grid()->setCurrentCell(row, 1);
        grid()->editItem(grid()->item(row, 1));
        QLineEdit *editor = nullptr;
        // editItem opens a line edit inside the viewport; the last visible one found is taken as
        // the open editor.
        for (QLineEdit *e : grid()->viewport()->findChildren<QLineEdit *>()) {
            if (e->isVisible())
                editor = e;
        }
        ASSERT_NE(editor, nullptr);
        // Selecting all first makes the typed text replace the old cell contents rather than add
        // to them.
        editor->selectAll();
        QTest::keyClicks(editor, asciiText);
    }

    // Answers the new-event form; a test may replace it between clicks.
    std::function<int(TNewAdrForm &)> newEvent;
    std::unique_ptr<TSDIAppForm> window;
    EventsPage *page = nullptr;

private:
    ModalHook previousHook_;
};

// Writes AdrDB.dat with the program's own writer. Labels 4 and 12 are set so tests can see that
// labels survive a round trip.
void writeDatabase(const std::vector<EventRecord> &events, int32_t defaultIndex)
{
    EventDatabase db;
    db.events = events;
    db.DefaultEventIndex = defaultIndex;
    db.FieldLabels[4] = QStringLiteral("Preis:");
    db.FieldLabels[12] = QStringLiteral("dreizehn");
    ASSERT_TRUE(writeEventDatabaseFile(eventDatabasePath(), db));
}

// A file that cannot be read yields an empty database with no events.
EventDatabase storedDatabase()
{
    return readEventDatabaseFile(eventDatabasePath()).value_or(EventDatabase{});
}
}

TEST(EventsPageWindow, StartWithoutFileAndEndWrites73Bytes)
{
    TestFolder folder;
    {
        EventsWindow w(folder);
        EXPECT_EQ(w.page->AdrCombo1->count(), 0);
        EXPECT_EQ(w.page->AdrList->count(), 0);
        // Thirteen rows: a header row and twelve fields, the last labelled "Zusatz 5".
        EXPECT_EQ(w.grid()->rowCount(), 13);
        EXPECT_EQ(w.grid()->item(0, 0)->text(), QStringLiteral("Feld"));
        EXPECT_EQ(w.grid()->item(0, 1)->text(), QStringLiteral("Inhalt"));
        EXPECT_EQ(w.grid()->item(2, 0)->text(), QStringLiteral("Aufführung"));
        EXPECT_EQ(w.grid()->item(12, 0)->text(), QStringLiteral("Zusatz 5"));
        EXPECT_EQ(w.grid()->rowHeight(5), 24);
        EXPECT_FALSE(w.grid()->item(3, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(w.grid()->item(3, 1)->flags() & Qt::ItemIsEditable);
        // With no file and no event, substitution is reported inactive.
        EXPECT_FALSE(w.page->session().substitutionActive());
    }
    // Ending the run writes an empty database, which is 73 zero bytes.
    EXPECT_EQ(folder.read(QStringLiteral("AdrDB.dat")), QByteArray(73, '\0'));
}

TEST(EventsPageWindow, FileReadAndWrittenBackIsByteIdentical)
{
    TestFolder folder;
    // Default index 1 makes "Theater" current at start, with its logo name and the default check
    // shown.
    writeDatabase({event("Konzert", "Halle", "Abend"), event("Theater", "")}, 1);
    const QByteArray original = folder.read(QStringLiteral("AdrDB.dat"));
    {
        EventsWindow w(folder);
        EXPECT_EQ(w.page->AdrCombo1->currentIndex(), 1);
        EXPECT_EQ(w.cell(FieldBezeichnung), QStringLiteral("Theater"));
        EXPECT_EQ(w.page->FilenameEdit1->text(), QStringLiteral("Theater.bmp"));
        EXPECT_TRUE(w.page->StdAdrCheck->isChecked());
        // An empty place is listed with a leading space.
        EXPECT_EQ(w.page->AdrList->item(1)->text(), QStringLiteral(" "));
        EXPECT_EQ(w.page->AdrCombo2->itemText(1), QStringLiteral(" "));
        // As the test data show, each entry is the name, two spaces, the performance, a space and
        // the place. "Konzert" + "  " + "Abend" + " " + "Halle" gives the first entry; Theater,
        // with both fields empty, ends in three spaces.
        EXPECT_EQ(w.comboItems(w.page->AdrCombo1), QStringList({"Konzert  Abend Halle", "Theater   "}));
        // Label 4 sits in row 5 of the label grid, one below its index because of the header row.
        EXPECT_EQ(w.page->StringGrid2->item(5, 1)->text(), QStringLiteral("Preis:"));
    }
    // Reading and writing back without edits must reproduce the file byte for byte.
    EXPECT_EQ(folder.read(QStringLiteral("AdrDB.dat")), original);
}

TEST(EventsPageWindow, DamagedFilesStartWithWhatCouldBeRead)
{
    TestFolder folder;
    writeDatabase({event("Eins", "A"), event("Zwei", "B")}, 0);
    const QByteArray good = folder.read(QStringLiteral("AdrDB.dat"));
    // Each damaged copy changes one four-byte field of the good file, at offset 4 or at offset 0,
    // as the case names describe.
    QByteArray hugeLength = good;
    hugeLength.replace(4, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));   // first string of event 1
    QByteArray negativeCount = good;
    negativeCount.replace(0, 4, QByteArray("\xFE\xFF\xFF\xFF", 4));
    struct Case {
        const char *name;
        QByteArray bytes;
        int events;
    };
    // A cut at half the file plus 40 bytes ends inside the second event, yet both events come up.
    // A broken first length or count, or a one-byte file, leaves none.
    const Case cases[] = {
        {"cut in the second event", good.left(good.size() / 2 + 40), 2},
        {"huge first length", hugeLength, 0},
        {"negative count", negativeCount, 0},
        {"single byte", QByteArray("\x05"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(QStringLiteral("AdrDB.dat"), c.bytes);
        // Each case gets a fresh window. It is destroyed at the end of the loop body, which writes
        // the file back before the next case overwrites it.
        EventsWindow w(folder);
        EXPECT_EQ(w.page->AdrCombo1->count(), c.events);
        if (c.events > 0) {
            EXPECT_EQ(w.page->AdrCombo1->itemText(0), QStringLiteral("Eins   A"));
        }
    }
}

TEST(EventsPageWindow, SwitchingKeepsEditsAndEndingStoresThem)
{
    TestFolder folder;
    writeDatabase({event("Konzert", "Halle"), event("Theater", "Saal")}, 0);
    {
        EventsWindow w(folder);
        // The typed text stays in the open editor; nothing is stored yet.
        w.typeIntoCell(FieldOrt, QStringLiteral("Neue Halle"));
        w.page->AdrCombo1->setCurrentIndex(1);   // the open editor is committed first
        EXPECT_EQ(w.cell(FieldOrt), QStringLiteral("Saal"));
        EXPECT_EQ(w.page->AdrList->currentRow(), 1);
        EXPECT_EQ(w.page->AdrCombo2->currentIndex(), 1);
        // Event 1 is not the default, so the check clears when it becomes current.
        EXPECT_FALSE(w.page->StdAdrCheck->isChecked());
        w.page->AdrCombo1->setCurrentIndex(0);
        // Switching back shows the edit, so the committed text went into event 0's record.
        EXPECT_EQ(w.cell(FieldOrt), QStringLiteral("Neue Halle"));
        EXPECT_EQ(w.page->AdrList->item(0)->text(), QStringLiteral("Halle "));   // lists follow at the next rebuild

        w.typeIntoCell(FieldBezeichnung, QStringLiteral("Konzert II"));
        w.grid()->setCurrentCell(2, 1);   // closes the editor like leaving the cell
        // The placeholder values are indexed from zero, one below the grid row, while labels keep
        // their own index.
        const PlaceholderInputs in = w.window->placeholderInputs();
        EXPECT_TRUE(in.eventCurrent);
        EXPECT_EQ(in.values[FieldBezeichnung - 1], QStringLiteral("Konzert II"));
        EXPECT_EQ(in.labels[4], QStringLiteral("Preis:"));
        w.typeIntoCell(FieldSitzplatz, QStringLiteral("Loge"));   // still open when the window goes
    }
    // All three edits reach the file, including the one still open when the window was destroyed.
    const EventDatabase db = storedDatabase();
    ASSERT_EQ(db.EventCount(), 2);
    EXPECT_EQ(db.events[0].field(FieldOrt), QStringLiteral("Neue Halle"));
    EXPECT_EQ(db.events[0].field(FieldBezeichnung), QStringLiteral("Konzert II"));
    EXPECT_EQ(db.events[0].field(FieldSitzplatz), QStringLiteral("Loge"));
    EXPECT_EQ(db.events[1].field(FieldOrt), QStringLiteral("Saal"));
}

TEST(EventsPageWindow, NewEventWithAndWithoutTakingTheRest)
{
    TestFolder folder;
    writeDatabase({event("Konzert", "Halle", "Abend")}, 0);
    EventsWindow w(folder);
    // Row 5 is left open; the click on NewAdrBtn commits it to event 0 before the new event is
    // made.
    w.typeIntoCell(5, QStringLiteral("12,00"));
    bool cleared = false;
    // The form opens empty with the check box off. Checking it copies the current event's other
    // fields and logo, while the typed name and place, even an empty place, replace the copied
    // ones.
    w.newEvent = [&](TNewAdrForm &form) {
        cleared = form.Edit1->text().isEmpty() && form.Edit2->text().isEmpty() && !form.CheckBox1->isChecked();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Neue Veranstaltung anlegen"));
        form.Edit1->setText(QStringLiteral("Zugabe"));
        form.CheckBox1->setChecked(true);   // Ort stays empty and still overwrites
        return int(QDialog::Accepted);
    };
    w.page->NewAdrBtn->click();
    EXPECT_TRUE(cleared);
    ASSERT_EQ(w.page->AdrCombo1->count(), 2);
    EXPECT_EQ(w.page->AdrCombo1->currentIndex(), 1);
    EXPECT_EQ(w.page->AdrList->currentRow(), 1);
    EXPECT_EQ(w.cell(FieldBezeichnung), QStringLiteral("Zugabe"));
    EXPECT_EQ(w.cell(FieldOrt), QString());
    EXPECT_EQ(w.cell(FieldAuffuehrung), QStringLiteral("Abend"));
    EXPECT_EQ(w.cell(5), QStringLiteral("12,00"));
    EXPECT_EQ(w.page->FilenameEdit1->text(), QStringLiteral("Konzert.bmp"));
    EXPECT_EQ(w.page->session().db.events[0].field(5), QStringLiteral("12,00"));   // written back when left

    w.newEvent = [&](TNewAdrForm &form) {
        form.Edit1->setText(QStringLiteral("Leer"));
        form.Edit2->setText(QStringLiteral("Saal"));
        return int(QDialog::Accepted);
    };
    // Without the check box, the new event holds only the typed name and place; rows 2, 4, 5, 7
    // and 12 and the logo name stay empty.
    w.page->NewAdrBtn->click();
    EXPECT_EQ(w.cell(FieldOrt), QStringLiteral("Saal"));
    for (int row : {2, 4, 5, 7, 12})
        EXPECT_EQ(w.cell(row), QString()) << row;
    EXPECT_EQ(w.page->FilenameEdit1->text(), QString());

    w.newEvent = [&](TNewAdrForm &form) {
        form.Edit1->setText(QStringLiteral("Abgebrochen"));
        return int(QDialog::Rejected);
    };
    // A rejected form adds no event, so the count stays at three.
    w.page->NewAdrBtn->click();
    EXPECT_EQ(w.page->AdrCombo1->count(), 3);
}

TEST(EventsPageWindow, DeletingTheLastEventKeepsTheGridButStoresNothing)
{
    TestFolder folder;
    writeDatabase({event("Solo", "Ort")}, 0);
    {
        EventsWindow w(folder);
        ScriptedPrompts prompts;
        // The first question is answered no and the second yes, so the first click keeps the event
        // and the second deletes it.
        prompts.answer(MsgNo).answer(MsgYes);
        w.page->DelAdrBtn->click();
        EXPECT_EQ(w.page->AdrCombo1->count(), 1);
        w.page->DelAdrBtn->click();
        ASSERT_EQ(prompts.seen().size(), 2u);
        EXPECT_EQ(prompts.last().caption, QStringLiteral("Adresse löschen"));
        // The question names the event by its place followed by a space.
        EXPECT_EQ(prompts.last().text, QStringLiteral("Wollen Sie die Adresse \"Ort \" wirklich löschen?"));
        EXPECT_EQ(w.page->AdrCombo1->count(), 0);
        EXPECT_EQ(w.page->AdrList->count(), 0);
        EXPECT_EQ(w.page->AdrCombo2->count(), 0);
        // The grid still shows the deleted event's fields, but no event is current any more.
        EXPECT_EQ(w.cell(FieldBezeichnung), QStringLiteral("Solo"));
        EXPECT_FALSE(w.window->placeholderInputs().eventCurrent);
        w.page->DelAdrBtn->click();   // nothing current: no question
        EXPECT_EQ(prompts.seen().size(), 2u);
    }
    const QByteArray stored = folder.read(QStringLiteral("AdrDB.dat"));
    // The 14 extra bytes are the 6 characters of "Preis:" and the 8 of "dreizehn", added to the 73
    // of an empty database.
    ASSERT_EQ(stored.size(), 73 + 14);   // the labels "Preis:" and "dreizehn" stay
    EXPECT_EQ(storedDatabase().EventCount(), 0);
}

TEST(EventsPageWindow, DeletingBeforeTheDefaultSelectsTheEventThatMovedUp)
{
    TestFolder folder;
    // Default index 2 names "C" at start.
    writeDatabase({event("A", "1"), event("B", "2"), event("C", "3"), event("D", "4")}, 2);
    {
        EventsWindow w(folder);
        EXPECT_EQ(w.cell(FieldBezeichnung), QStringLiteral("C"));
        w.page->AdrCombo1->setCurrentIndex(0);
        ScriptedPrompts prompts;
        prompts.answer(MsgYes);
        w.page->DelAdrBtn->click();
        // Deleting "A" moves "B" up to index 0, which becomes current.
        EXPECT_EQ(w.cell(FieldBezeichnung), QStringLiteral("B"));
        EXPECT_EQ(w.page->AdrCombo1->currentIndex(), 0);
    }
    // The stored default index stays 2 although the events moved up, so the next run starts on
    // "D", now at index 2.
    EXPECT_EQ(storedDatabase().DefaultEventIndex, 2);
    EventsWindow next(folder);
    EXPECT_EQ(next.cell(FieldBezeichnung), QStringLiteral("D"));
}

TEST(EventsPageWindow, HiddenPagesAreReachedThroughButtons)
{
    TestFolder folder;
    writeDatabase({event("Konzert", "Halle"), event("Theater", "Saal")}, 0);
    {
        EventsWindow w(folder);
        // Only BearbeitenPage is visible at start. The other inner pages show once their button
        // brings them up and are hidden again when another page is chosen.
        QTabWidget *tabs = w.page->PageControl2;
        EXPECT_EQ(tabs->currentWidget(), w.page->BearbeitenPage);
        for (QWidget *hidden : {w.page->AuswahlPage, w.page->LogoPage, w.page->BeschriftungPage})
            EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(hidden)));

        w.page->ShowLabelsBtn->click();
        EXPECT_EQ(tabs->currentWidget(), w.page->BeschriftungPage);
        EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(w.page->BeschriftungPage)));
        // Row 1 of the label grid holds label 0, which is stored as "Titel:".
        w.page->StringGrid2->item(1, 1)->setText(QStringLiteral("Titel:"));

        w.page->ShowLogoBtn->click();
        EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(w.page->BeschriftungPage)));
        // A quoted full path to a file in this folder is cut down to the bare name.
        w.page->FilenameEdit1->setText(QStringLiteral("\"") + folder.path() + QStringLiteral("/neu.bmp\""));
        EXPECT_EQ(w.page->FilenameEdit1->text(), QStringLiteral("neu.bmp"));
        {
            ScriptedPrompts prompts;
            // The browse button offers the picture filter in the program folder. A file picked
            // from a subfolder keeps its full path.
            prompts.chooseFile(folder.path() + QStringLiteral("/sub/bild.bmp"));
            w.page->findChild<QToolButton *>(QStringLiteral("FilenameEdit1Browse"))->click();
            EXPECT_EQ(prompts.last().filter, GetDIBOpenFilter());
            EXPECT_EQ(prompts.last().directory, ProgramFolder());
            EXPECT_EQ(w.page->FilenameEdit1->text(), folder.path() + QStringLiteral("/sub/bild.bmp"));
            w.page->FilenameEdit1->setText(QStringLiteral("neu.bmp"));
        }
        w.page->AdrCombo2->setCurrentIndex(1);   // the logo page chooser switches too
        EXPECT_EQ(w.page->AdrCombo1->currentIndex(), 1);
        EXPECT_EQ(w.page->FilenameEdit1->text(), QStringLiteral("Theater.bmp"));

        w.page->ShowListBtn->click();
        w.page->AdrList->setCurrentRow(0);
        // The default check follows the list row. Unchecked for event 0, it stays off on event 1;
        // checking it there makes event 1 the default, stored as index 1.
        w.page->StdAdrCheck->setChecked(false);
        w.page->AdrList->setCurrentRow(1);
        EXPECT_FALSE(w.page->StdAdrCheck->isChecked());
        w.page->StdAdrCheck->setChecked(true);
        // Choosing BearbeitenPage hides AuswahlPage again.
        tabs->setCurrentWidget(w.page->BearbeitenPage);
        EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(w.page->AuswahlPage)));
    }
    const EventDatabase db = storedDatabase();
    EXPECT_EQ(db.FieldLabels[0], QStringLiteral("Titel:"));
    // The name set back to "neu.bmp" stays on event 0, because the switch to event 1 came after
    // it.
    EXPECT_EQ(db.events[0].LogoFileName(), QStringLiteral("neu.bmp"));
    EXPECT_EQ(db.DefaultEventIndex, 1);
}

TEST(EventsPageWindow, GridColumnsFollowThePageWidth)
{
    TestFolder folder;
    EventsWindow w(folder);
    w.window->resize(900, 600);
    QApplication::processEvents();
    const int client = w.grid()->viewport()->width();
    EXPECT_EQ(w.grid()->columnWidth(0), 200);
    // Column 0 keeps 200 pixels and column 1 takes the rest of the viewport; a 680-pixel viewport
    // would give column 1 a width of 480.
    EXPECT_EQ(w.grid()->columnWidth(1), client - 200);
    w.window->resize(1100, 600);
    QApplication::processEvents();
    EXPECT_EQ(w.grid()->columnWidth(1), w.grid()->viewport()->width() - 200);
    EXPECT_GT(w.grid()->viewport()->width(), client);
}

TEST(EventsPageWindow, LogoPreviewDrawsTheScaledPicture)
{
    TestFolder folder;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(folder.file(QStringLiteral("logo.bmp"))));
    writeDatabase({event("Mit Logo", "Saal")}, 0);
    EventsWindow w(folder);
    // The logo is named both in the record and in the edit before ShowLogoBtn shows the preview.
    w.page->session().db.events[0].LogoFileName() = QStringLiteral("logo.bmp");
    w.page->FilenameEdit1->setText(QStringLiteral("logo.bmp"));
    w.page->ShowLogoBtn->click();
    w.page->PaintBox3->resize(200, 150);
    const QImage shot = w.page->PaintBox3->grab().toImage();
    // The 40 by 20 picture scales to the full 200 width, and so to 100 pixels high. Centred in
    // 150, it fills rows 25 to 124, leaving the rows above and below in the workspace colour.
    ASSERT_EQ(shot.size(), QSize(200, 150));
    // Full width, half as high, centred vertically on the workspace colour.
    EXPECT_EQ(shot.pixelColor(100, 75), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(0, 25), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(199, 124), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(100, 10), QColor(0xAB, 0xAB, 0xAB));
    EXPECT_EQ(shot.pixelColor(100, 140), QColor(0xAB, 0xAB, 0xAB));

    // A name that cannot be read leaves the preview blank.
    w.page->FilenameEdit1->setText(QStringLiteral("fehlt.bmp"));   // unreadable: empty preview
    EXPECT_EQ(w.page->PaintBox3->grab().toImage().pixelColor(100, 75), QColor(0xAB, 0xAB, 0xAB));
}

TEST(EventsPageWindow, LogoIsReadWhenNamedNotWhenPainted)
{
    TestFolder folder;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QString file = folder.file(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(red.save(file));
    writeDatabase({event("Mit Logo", "Saal")}, 0);
    EventsWindow w(folder);
    w.page->ShowLogoBtn->click();
    // Setting the name reads the file at once.
    w.page->FilenameEdit1->setText(QStringLiteral("logo.bmp"));
    // Painting reads no file: the picture named before is what it shows.
    ASSERT_TRUE(QFile::remove(file));
    w.page->PaintBox3->resize(200, 150);
    EXPECT_EQ(w.page->PaintBox3->grab().toImage().pixelColor(100, 75), QColor(255, 0, 0));
}

TEST(EventsPageWindow, LogoNameIsTidiedWhenWholeNotWhileTyping)
{
    TestFolder folder;
    writeDatabase({event("Konzert", "Halle")}, 0);
    EventsWindow w(folder);
    w.page->ShowLogoBtn->click();
    QLineEdit *edit = w.page->FilenameEdit1;
    const QString inside = ProgramFolder() + QStringLiteral("sub/x.png");
    const QString direct = QStringLiteral("\"") + ProgramFolder() + QStringLiteral("logo.bmp\"");

    // Typed character by character: every keystroke stays, the end of editing tidies.
    for (const QString &typed : {inside, direct}) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, typed);
        // While typing, the text is left exactly as typed.
        EXPECT_EQ(edit->text(), typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // Return ends editing. The quoted name of a file directly in the program folder becomes
        // "logo.bmp", while a path into a subfolder stays whole, and the session's LogoFile
        // follows the tidied text.
        EXPECT_EQ(edit->text(), typed == inside ? inside : QStringLiteral("logo.bmp"));
        EXPECT_EQ(w.page->session().LogoFile, edit->text());
    }

    // A paste is a whole name: tidied at once.
    QApplication::clipboard()->setText(direct);
    edit->clear();
    edit->paste();
    EXPECT_EQ(edit->text(), QStringLiteral("logo.bmp"));
    EXPECT_EQ(w.page->session().LogoFile, QStringLiteral("logo.bmp"));
}

TEST(EventsPageWindow, EveryKindOfChangeReachesTheFileWithoutClosing)
{
    // Each case makes one kind of change and names a check on the stored file; the test then waits
    // for the autosave to write it without closing the window.
    struct Case {
        const char *name;
        std::function<void(EventsWindow &, ScriptedPrompts &)> change;
        std::function<bool(const EventDatabase &)> stored;
    };
    const Case cases[] = {
        {"cell edited",
         [](EventsWindow &w, ScriptedPrompts &) {
             w.typeIntoCell(FieldOrt, QStringLiteral("Neue Halle"));
             w.grid()->setCurrentCell(FieldBezeichnung, 1);   // leaving the cell ends the edit
         },
         [](const EventDatabase &db) { return db.events[0].field(FieldOrt) == QStringLiteral("Neue Halle"); }},
        {"label edited",
         [](EventsWindow &w, ScriptedPrompts &) { w.page->StringGrid2->item(3, 1)->setText(QStringLiteral("In:")); },
         [](const EventDatabase &db) { return db.FieldLabels[2] == QStringLiteral("In:"); }},
        {"event added",
         [](EventsWindow &w, ScriptedPrompts &) {
             w.newEvent = [](TNewAdrForm &form) {
                 form.Edit1->setText(QStringLiteral("Zugabe"));
                 return int(QDialog::Accepted);
             };
             w.page->NewAdrBtn->click();
         },
         [](const EventDatabase &db) { return db.EventCount() == 3 && db.events[2].field(FieldBezeichnung) == "Zugabe"; }},
        {"event deleted",
         [](EventsWindow &w, ScriptedPrompts &prompts) {
             prompts.answer(MsgYes);
             // The delete removes the current event, "Konzert", leaving "Theater".
             w.page->DelAdrBtn->click();
         },
         [](const EventDatabase &db) { return db.EventCount() == 1 && db.events[0].field(FieldBezeichnung) == "Theater"; }},
        {"default event",
         [](EventsWindow &w, ScriptedPrompts &) {
             w.page->AdrCombo1->setCurrentIndex(1);
             w.page->StdAdrCheck->setChecked(true);
         },
         [](const EventDatabase &db) { return db.DefaultEventIndex == 1; }},
        {"logo name",
         [](EventsWindow &w, ScriptedPrompts &) { w.page->FilenameEdit1->setText(QStringLiteral("\"logo.png\"")); },
         [](const EventDatabase &db) { return db.events[0].LogoFileName() == QStringLiteral("logo.png"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        writeDatabase({event("Konzert", "Halle"), event("Theater", "Saal")}, 0);
        EventsWindow w(folder);
        ScriptedPrompts prompts;
        c.change(w, prompts);
        // The wait allows two autosave delays plus 500 ms before the change must be in the file.
        EXPECT_TRUE(waitUntil([&] { return c.stored(storedDatabase()); }, 2 * EventDatabaseAutosave::DelayMs + 500));
        // The close writes exactly what the autosave wrote.
        const QByteArray autosaved = folder.read(QStringLiteral("AdrDB.dat"));
        w.end();
        EXPECT_EQ(folder.read(QStringLiteral("AdrDB.dat")), autosaved);
        // No case may leave a queued prompt answer unused.
        EXPECT_EQ(prompts.pending(), 0u);
    }
}

TEST(EventsPageWindow, AFailingAutosaveIsReportedOnceAndRetriedOnTheNextChange)
{
    TestFolder folder;
    writeDatabase({event("Konzert", "Halle")}, 0);
    const QByteArray before = folder.read(QStringLiteral("AdrDB.dat"));
    EventsWindow w(folder);
    ScriptedPrompts prompts;
    // One answer is queued, for the single failure message the test expects.
    prompts.answer(MsgOk);
    {
        // While this fault is active, every write fails as if the disk were full.
        ScopedWriteFault full(WriteFault::DiskFull);
        for (const char *label : {"A:", "B:", "C:"}) {
            // Each label edit starts an autosave; the loop waits until it has run and failed
            // before making the next edit.
            w.page->StringGrid2->item(1, 1)->setText(QString::fromLatin1(label));
            EXPECT_TRUE(w.page->autosave().pending());
            EXPECT_TRUE(waitUntil([&] { return !w.page->autosave().pending(); }));
        }
        ASSERT_EQ(prompts.seen().size(), 1u);   // one message for three failed writes
        EXPECT_EQ(prompts.last().caption, DataFileWriteFailedCaption);
        EXPECT_EQ(prompts.last().text, dataFileWriteFailedText(eventDatabasePath(),
                                                               QStringLiteral("Kein Speicherplatz mehr auf dem Datenträger")));
        // The failed writes left the file as it was.
        EXPECT_EQ(folder.read(QStringLiteral("AdrDB.dat")), before);
    }
    // With the fault gone, the next change is written. The stored file also holds "C:", the last
    // edit from the failed attempts, and no further message appears.
    w.page->StringGrid2->item(2, 1)->setText(QStringLiteral("D:"));
    EXPECT_TRUE(waitUntil([&] { return storedDatabase().FieldLabels[1] == QStringLiteral("D:"); }));
    EXPECT_EQ(storedDatabase().FieldLabels[0], QStringLiteral("C:"));
    EXPECT_EQ(prompts.seen().size(), 1u);
}
