/*
 * Drives the main window and its ticket-type dialogs from menu actions, buttons and activation,
 * then checks recorded prompts, dialog titles, document fields, saved files, window captions and
 * widget geometry. Each test gets a fixture with a TestFolder, a ScriptedPrompts queue for message
 * boxes and a ScriptedDialogs queue for modal dialogs. Answers and dialog handlers have to be
 * queued before the triggering call, because the prompts and dialogs appear during that call and
 * take their queued entries in order. pickNewType nests a second handler so that the type editor
 * opened by TneuForm's New button is answered after the type list dialog.
 */
#include "printing/tickettypelist.h"
#include "tests/support/testsupport.h"
#include "ui/NewETypFUnit.h"
#include "ui/Sdimain.h"
#include "ui/modal.h"
#include "ui/neuunit.h"
#include "tests/ui/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QTabWidget>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include "core/designfile.h"
#include "ui/EditorPage.h"
#include <gtest/gtest.h>

namespace {
// Shows TneuForm, adds a type through "&Neu" with the given width, and picks it.
ScriptedDialogs::Step pickNewType(ScriptedDialogs &dialogs, double width, QString *proposedName = nullptr)
{
    // The lambda keeps dialogs by reference, so the ScriptedDialogs object must outlive the step.
    // The editor handler is queued before NewBtn is clicked so that the editor opened by that
    // click finds it, and OK then closes the list dialog with the new type selected.
    return [&dialogs, width, proposedName](QDialog &d) {
        auto &form = static_cast<TneuForm &>(d);
        form.show();
        dialogs.then([width, proposedName](QDialog &e) {
            auto &editor = static_cast<TNewETypForm &>(e);
            // A null proposedName skips recording the name the editor suggests.
            if (proposedName)
                *proposedName = editor.NameED->text();
            editor.BrED->setValue(width);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(form.NewBtn, Qt::LeftButton);
        QTest::mouseClick(form.OkBitBtn1, Qt::LeftButton);
        return d.result();
    };
}

// Looks the action up by object name and returns null when none matches; the tests call through
// the result directly.
QAction *menuAction(TSDIAppForm &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}
}

// Each test gets a fresh folder and fresh prompt and dialog queues, so scripted answers left over
// by one test never reach another.
class MainWindowTest : public ::testing::Test {
protected:
    TestFolder folder;
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
};

TEST_F(MainWindowTest, StartsWithPagesCaptionAndSummary)
{
    TSDIAppForm w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VELMORA Quorvantis-Pelladromika 1.0 - NONAME01"));
    QTabWidget *pages = w.pages();
    ASSERT_EQ(pages->count(), 6);
    const QStringList captions = {"Veranstaltungen", "Vorlagen Assistent", "Editor", "Drucken", "Einstellungen/Sitzplätze",
                                  "Einlass"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pages->tabText(i), captions[i]);
    // Tab 1 exists but is hidden, so the count of 6 includes it.
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_EQ(pages->currentIndex(), 0);
    // The startup ticket type is a 2 × 5 grid of 90 mm cards.
    EXPECT_TRUE(w.infoPanel()->text().startsWith(QStringLiteral("2 x 5 Eintrittskarten á 90")));
    QStringList menus;
    for (QAction *a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Datei", "&Bearbeiten", "&Einstellungen", "&Hilfe"}));
    EXPECT_EQ(menuAction(w, "Etikettenformat1")->statusTip(),
              QStringLiteral("Verändert die Einstellungen der Größe und der Abstände"));
}

TEST_F(MainWindowTest, FirstNewCardAsksNothingLaterOnesAskBoth)
{
    TSDIAppForm w;
    QString proposed;
    dialogs.then(pickNewType(dialogs, 100, &proposed));
    w.show();
    w.FormActivate();
    // The repeated call checks that the startup New flow is started only once; it runs from a
    // timer, so the test waits on StartupNewDone.
    w.FormActivate();   // only the first activation arms the timer
    ASSERT_TRUE(waitUntil([&] { return w.StartupNewDone; }));
    EXPECT_EQ(dialogs.shown, std::vector<QString>({"Neue Eintrittskarte erstellen", "Eintrittskartentyp bearbeiten"}));
    EXPECT_EQ(proposed, QStringLiteral("Kein Name0"));
    // The first card after startup asks neither the save question nor the template question.
    EXPECT_TRUE(prompts.seen().empty());
    EXPECT_EQ(w.document().ticketType.CardWidth, 100);
    EXPECT_EQ(w.document().PasteboardWidth, 236220);   // Trunc(100 * 3 * 20000 / 25.39995)
    EXPECT_TRUE(w.infoPanel()->text().contains(QStringLiteral("100")));

    // The menu command: save question, type dialog, template question.
    w.document().pool[1].Kind = KindText;
    // No declines saving and Cancel answers the template question that follows the type dialog.
    prompts.answer(MsgNo).answer(MsgCancel);
    dialogs.then([](QDialog &d) {
        auto &form = static_cast<TneuForm &>(d);
        form.show();
        // Only the one type added at startup is in the list.
        EXPECT_EQ(form.ComboBox1->count(), 1);
        QTest::mouseClick(form.OkBitBtn1, Qt::LeftButton);
        return d.result();
    });
    menuAction(w, "Neu1")->trigger();
    ASSERT_EQ(prompts.seen().size(), 2u);
    EXPECT_EQ(prompts.seen()[0].caption, QStringLiteral("Neue Eintrittskarte"));
    EXPECT_EQ(prompts.seen()[0].text, QStringLiteral("Wollen Sie vorher speichern?"));
    EXPECT_EQ(prompts.seen()[1].caption, QStringLiteral("Vorlage"));
    EXPECT_EQ(prompts.seen()[1].text, QStringLiteral("Wollen Sie die Vorlage für neue Karten laden?"));
    // Cancel on the template question keeps the new, cleared card.
    EXPECT_EQ(w.document().pool[1].Kind, KindFree);
}

TEST_F(MainWindowTest, CancellingTheTypeDialogKeepsTheCardButNotTheAddedType)
{
    TSDIAppForm w;
    w.StartupNewDone = true;
    // A non-free pool entry makes the document count as changed, so the save question is asked and
    // answered No.
    w.document().pool[5].Kind = KindFigure;
    prompts.answer(MsgNo);
    dialogs.then([&](QDialog &d) {
        auto &form = static_cast<TneuForm &>(d);
        form.show();
        dialogs.then([](QDialog &) { return int(QDialog::Accepted); });
        QTest::mouseClick(form.NewBtn, Qt::LeftButton);
        // Cancel follows New, so the type added through the editor is already written to the type
        // list while the document keeps no type.
        QTest::mouseClick(form.CancelBitBtn2, Qt::LeftButton);
        return d.result();
    });
    w.Neu1Click();
    EXPECT_EQ(w.document().pool[5].Kind, KindFigure);
    EXPECT_EQ(w.document().ticketType.typeName(), QStringLiteral("Kein Eintrittskartentyp"));
    TicketTypeList saved;
    saved.load();
    ASSERT_EQ(saved.types.size(), 1u);
    EXPECT_EQ(saved.types[0].typeName(), QStringLiteral("Kein Name0"));
}

TEST_F(MainWindowTest, TypeDialogListManagement)
{
    TicketTypeList list;
    // Four startup types named A to D give a known order in the saved list.
    for (const char *n : {"A", "B", "C", "D"}) {
        EttTyp t = EttTyp::startupType();
        t.setTypeName(QString::fromLatin1(n));
        list.types.push_back(t);
    }
    list.save();
    TSDIAppForm w;
    TneuForm &form = *w.neuForm();
    form.show();
    ASSERT_EQ(form.ComboBox1->count(), 4);

    // OK without a selection is refused and the dialog stays open.
    form.ComboBox1->setCurrentIndex(-1);
    prompts.answer(MsgOk);
    QTest::mouseClick(form.OkBitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Sie haben keinen Kartentyp ausgewählt."));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Fehler"));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Error);
    EXPECT_TRUE(form.isVisible());

    form.ComboBox1->setCurrentIndex(1);
    // OK confirms the delete warning, so B at index 1 is removed, C moves up to index 1 and the
    // selection returns to index 0.
    prompts.answer(MsgOk);
    QTest::mouseClick(form.DelBtn, Qt::LeftButton);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Hiermit löschen Sie den Kartentyp unwiederrufbar."));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Hinweis"));
    EXPECT_EQ(prompts.last().buttons, MsgOk | MsgCancel);
    ASSERT_EQ(form.ComboBox1->count(), 3);
    EXPECT_EQ(form.ComboBox1->itemText(1), QStringLiteral("C"));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);

    // Editing shows the gap and stores the pitch.
    form.ComboBox1->setCurrentIndex(2);
    dialogs.then([](QDialog &d) {
        auto &editor = static_cast<TNewETypForm &>(d);
        EXPECT_EQ(editor.NameED->text(), QStringLiteral("D"));
        // With the startup width of 90 mm, a gap of 5 gives a pitch of 90 + 5 = 95.
        editor.AHED->setValue(5);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(form.EditBtn, Qt::LeftButton);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 2);
    QTest::mouseClick(form.OkBitBtn1, Qt::LeftButton);
    EXPECT_EQ(w.document().ticketType.PitchX, 95);
    EXPECT_EQ(w.document().ticketType.typeName(), QStringLiteral("D"));
    TicketTypeList saved;
    saved.load();
    ASSERT_EQ(saved.types.size(), 3u);
    // After the delete the list holds A, C and D, so the edited D is at index 2.
    EXPECT_EQ(saved.types[2].PitchX, 95);
}

TEST_F(MainWindowTest, CardFormatChangesTheCardButNotTheTypeList)
{
    TSDIAppForm w;
    dialogs.then([](QDialog &d) {
        auto &editor = static_cast<TNewETypForm &>(d);
        EXPECT_EQ(editor.BrED->value(), 90);
        editor.BrED->setValue(120);
        editor.AnzVED->setValue(3);
        return int(QDialog::Accepted);
    });
    menuAction(w, "Etikettenformat1")->trigger();
    EXPECT_EQ(w.document().ticketType.CardWidth, 120);
    // Three rows from the editor and the two columns from the startup type give "2 x 3".
    EXPECT_TRUE(w.infoPanel()->text().startsWith(QStringLiteral("2 x 3 Eintrittskarten")));
    // Same formula as for 100 mm above: 120 × 3 × 20000 / 25.39995 truncates to 283465.
    EXPECT_EQ(w.document().PasteboardWidth, 283465);
    // The card format edits only the document's type, so no type list file is written.
    EXPECT_FALSE(folder.exists("karten.dat"));
}

TEST_F(MainWindowTest, ExitAsksOnceAndCloseButtonAsks)
{
    // ExitConfirmed is static and affects every window, so it is reset both before and after this
    // test.
    TSDIAppForm::ExitConfirmed = false;
    {
        TSDIAppForm w;
        w.StartupNewDone = true;
        w.show();
        prompts.answer(MsgCancel);
        // Cancel on the exit question refuses the close and leaves the window shown.
        EXPECT_FALSE(w.close());
        EXPECT_EQ(prompts.last().caption, QStringLiteral("Programm beenden"));
        EXPECT_TRUE(w.isVisible());

        prompts.answer(MsgNo);
        menuAction(w, "ExitItem")->trigger();
        // The menu command adds exactly one prompt, so exiting through the menu does not ask again
        // when the window then closes.
        EXPECT_EQ(prompts.seen().size(), 2u);
        EXPECT_FALSE(w.isVisible());
    }
    TSDIAppForm::ExitConfirmed = false;
}

TEST_F(MainWindowTest, SaveAndOpenThroughTheMenu)
{
    TSDIAppForm w;
    w.document().pool[2].Kind = KindText;
    w.document().pool[2].Text = "Hallo";
    prompts.chooseFile(folder.file("k.etr"));
    // The file chooser gets k.etr queued, and saving names the window after the file.
    menuAction(w, "SaveItem")->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VELMORA Quorvantis-Pelladromika 1.0 - k.etr"));

    // A second window with its own document shows that the text comes from the file and not from
    // shared state.
    TSDIAppForm other;
    prompts.chooseFile(folder.file("k.etr"));
    menuAction(other, "OpenItem")->trigger();
    EXPECT_EQ(other.document().pool[2].Text, QByteArray("Hallo"));
    EXPECT_EQ(other.windowTitle(), QStringLiteral("VELMORA Quorvantis-Pelladromika 1.0 - k.etr"));
}

TEST_F(MainWindowTest, WindowPlacementSurvivesARestart)
{
    QRect placed;
    {
        TSDIAppForm w;
        w.show();
        w.setGeometry(40, 50, 777, 555);
        placed = w.geometry();
        // Setting ExitConfirmed lets close() go through without a prompt, and the placement kept
        // on closing is what the next window reads.
        TSDIAppForm::ExitConfirmed = true;
        w.close();
    }
    TSDIAppForm::ExitConfirmed = false;
    TSDIAppForm again;
    again.showAtKeptPlacement();
    EXPECT_EQ(again.geometry(), placed);
}

TEST_F(MainWindowTest, EMailExportSavesTheCardOfTheFirstTicket)
{
    TSDIAppForm w;
    // The second argument picks the file-type entry at index 1, and the missing extension is added
    // from that entry.
    prompts.chooseFile(folder.file("karte"), 1);   // the BMP entry, name typed without extension
    QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("EMailBtn")), Qt::LeftButton);
    ASSERT_TRUE(folder.exists("karte.bmp"));
    const QImage exported(folder.file("karte.bmp"));
    EXPECT_EQ(exported.size(), QSize(340, 207));
    EXPECT_EQ(exported.pixel(5, 5), qRgb(255, 255, 255));
    // Exporting must not leave the document switched to the print scale.
    EXPECT_FALSE(w.document().scale.UsePrintScale);
}

TEST_F(MainWindowTest, OpeningCentresThePasteboardOnceTheEditorIsShown)
{
    Document saved;
    saved.pool[1].Kind = KindFigure;
    // The card is written to disk first so that opening it goes through the normal file path.
    folder.write("c.etr", writeDesign(saved));
    TSDIAppForm w;
    w.resize(900, 700);
    w.show();
    w.OpenItNow(folder.file("c.etr"));
    w.pages()->setCurrentWidget(w.editorPage());
    QScrollArea *area = w.editorPage()->ScrollBox1;
    const auto centredX = [&] { return (w.editorPage()->PaintBox1->width() - area->viewport()->width()) / 2; };
    const auto centredY = [&] { return (w.editorPage()->PaintBox1->height() - area->viewport()->height()) / 2; };
    // Centring happens only after the editor page is shown and laid out, so the test polls.
    // centredX() > 0 makes sure the pasteboard is wider than the viewport, and the expectations
    // after the wait report the real values if the poll times out.
    waitUntil([&] {
        return centredX() > 0 && area->horizontalScrollBar()->value() == centredX()
               && area->verticalScrollBar()->value() == centredY();
    });
    EXPECT_EQ(area->horizontalScrollBar()->value(), centredX());
    EXPECT_EQ(area->verticalScrollBar()->value(), centredY());
    EXPECT_GT(area->horizontalScrollBar()->value(), 0);
}

TEST_F(MainWindowTest, ASaveAnsweredWithYesNamesTheCardEvenWhenTheCommandStops)
{
    TSDIAppForm w;
    w.StartupNewDone = true;
    // A non-free entry makes the card count as changed, so the save question comes first.
    w.document().pool[1].Kind = KindFigure;

    // New card: Yes saves, then the type dialog is cancelled.
    prompts.answer(MsgYes).chooseFile(folder.file("a.etr"));
    dialogs.then([](QDialog &) { return int(QDialog::Rejected); });
    w.Neu1Click();
    ASSERT_TRUE(folder.exists("a.etr"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VELMORA Quorvantis-Pelladromika 1.0 - a.etr"));

    // Open: Yes saves under a new name, then the chosen file cannot be opened.
    w.document().CurrentFileName.clear();
    // Clearing the title shows that the later caption comes from saving as b.etr.
    w.setWindowTitle(QString());
    // The queue is Yes to save, b.etr for the chooser, and OK for the open error that follows.
    prompts.answer(MsgYes).chooseFile(folder.file("b.etr")).answer(MsgOk);
    w.OpenItNow(folder.file("missing.etr"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Fehler: Datei konnte nicht geöffnet werden"));
    ASSERT_TRUE(folder.exists("b.etr"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VELMORA Quorvantis-Pelladromika 1.0 - b.etr"));
}

TEST_F(MainWindowTest, EditorTopBarButtonsSitAtTheirPlaces)
{
    TSDIAppForm w;
    w.resize(1000, 720);
    w.show();
    w.pages()->setCurrentWidget(w.editorPage());
    EditorPage *page = w.editorPage();
    // Buttons of 80 × 50 side by side from x = 8, the background button after a
    // gap at 264, all centred in the bar whatever height the style gives it.
    ASSERT_TRUE(waitUntil([&] { return page->BackgroundBtn->isVisible() && page->BackgroundBtn->x() > 0; }));
    const int barHeight = page->NewFileBtn->parentWidget()->height();
    int x = 8;
    for (QToolButton *b : {page->NewFileBtn, page->OpenFileBtn, page->SaveFileBtn}) {
        // Starting at 8 in 80-wide steps gives x = 8, 88 and 168, and the vertical offset centres
        // the 50-high button in the bar.
        EXPECT_EQ(b->geometry(), QRect(x, (barHeight - 50) / 2, 80, 50)) << b->objectName().toStdString();
        x += 80;
    }
    // The third button ends at 168 + 80 = 248, so the background button sits a 16-pixel gap
    // further on.
    EXPECT_EQ(page->BackgroundBtn->x(), 264);
}

TEST_F(MainWindowTest, TicketTypeDialogsAreCentredOnTheScreen)
{
    TSDIAppForm w;
    // With the main window at the screen corner, a dialog centred on its parent would be far off
    // the screen centre, so this tells the two kinds of centring apart.
    w.move(0, 0);
    w.show();
    for (QDialog *dialog : {static_cast<QDialog *>(w.neuForm()), static_cast<QDialog *>(w.newETypForm())}) {
        dialog->show();
        const QPoint screenCentre = dialog->screen()->availableGeometry().center();
        EXPECT_LE((dialog->geometry().center() - screenCentre).manhattanLength(), 10) << dialog->windowTitle().toStdString();
        // Rejecting each dialog keeps it from staying open into the next iteration.
        dialog->reject();
    }
}

TEST_F(MainWindowTest, TicketTypeDialogStaysCentredWhenALongNameWidensIt)
{
    TicketTypeList list;
    EttTyp wide = EttTyp::startupType();
    // Fifty 'W' characters make the combo box, and with it the dialog, wider than its default
    // size.
    wide.setTypeName(QString(50, QLatin1Char('W')));
    list.types = {wide};
    ASSERT_TRUE(list.save());
    TSDIAppForm w;
    w.move(0, 0);
    w.show();
    TneuForm *dialog = w.neuForm();
    dialog->show();
    // Processing events lets the resize from the long name take effect before the position is
    // measured, and the tolerance is then held to 4 pixels.
    QApplication::processEvents();
    const QPoint screenCentre = dialog->screen()->availableGeometry().center();
    EXPECT_LE((dialog->geometry().center() - screenCentre).manhattanLength(), 4);
    dialog->reject();
}
