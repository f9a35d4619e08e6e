// The page "Einstellungen/Sitzplätze" driven through the real main window: the
// seat list generator, seat list files, placeholder inputs and kept settings.
#include "render/placeholders.h"
#include "tests/support/failingsave.h"
#include "tests/support/testsupport.h"
#include "ui/EventsPage.h"
#include "ui/Sdimain.h"
#include "ui/SettingsPage.h"
#include "ui/modal.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>

namespace {
// One run of the program; every modal dialog is cancelled.
class SettingsWindow {
public:
    // Every modal dialog is rejected by the installed hook; the hook that was active before is
    // kept for the destructor.
    SettingsWindow()
    {
        previousHook_ = setModalHook([](QDialog &) { return int(QDialog::Rejected); });
        window = std::make_unique<TSDIAppForm>();
        window->show();
        page = window->settingsPage();
    }
    ~SettingsWindow()
    {
        // The window goes first while the rejecting hook is still installed, so a dialog raised
        // during shutdown is answered as well; only then is the previous hook restored.
        window.reset();   // destroying the window keeps the settings
        setModalHook(previousHook_);
    }
    // The seat list as the page reports it from its memo.
    QStringList lines() const { return page->seatLines(); }

    std::unique_ptr<TSDIAppForm> window;
    SettingsPage *page = nullptr;

private:
    ModalHook previousHook_;
};
}

TEST(SettingsPageWindow, FirstStartShowsInitialValuesAndGeneratedList)
{
    TestFolder folder;
    SettingsWindow w;
    // With a fresh test folder nothing is kept yet, so every control shows its initial value.
    EXPECT_EQ(w.page->BezEd->text(), QStringLiteral("Kartennummer"));
    for (QCheckBox *box : {w.page->KarteRechtsCheck, w.page->SitzplatzCheck, w.page->UseSitzCheck, w.page->ReihenBuchCheck})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(w.page->SitzplatzCheck->text(), QStringLiteral("Inhalt für Feld \"Sitzplatz\" aus dieser Liste laden:"));
    EXPECT_EQ(w.page->PlatzProReiheEd->value(), 10);
    EXPECT_EQ(w.page->ReihenEd->value(), 10);
    EXPECT_EQ(w.page->FirstRowEd->value(), 1);
    EXPECT_EQ(w.page->ReihenEd->maximum(), 1000);
    EXPECT_EQ(w.page->PlatzProReiheEd->minimum(), 1);
    const QStringList lines = w.lines();
    // 10 rows × 10 seats give 100 lines; index 10 is the first seat of the second row, and with
    // row 1 as A the second row is B and the tenth is J.
    ASSERT_EQ(lines.size(), 100);
    EXPECT_EQ(lines.at(10), QStringLiteral("Reihe B, Platz 1"));
    EXPECT_EQ(lines.last(), QStringLiteral("Reihe J, Platz 10"));
    EXPECT_EQ(w.page->SitzplatzMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST(SettingsPageWindow, GeneratorButtonFollowsTheFields)
{
    TestFolder folder;
    SettingsWindow w;
    struct Case {
        int first, rows, seats;
        bool letters;
        QStringList expected;
    };
    // With letters, row 25 gives Y, rows 27 and 28 wrap back to A and B, and row 0 gives '@', the
    // character before 'A'; without letters the row number is printed as it is.
    const Case cases[] = {
        {25, 4, 1, true, {"Reihe Y, Platz 1", "Reihe Z, Platz 1", "Reihe A, Platz 1", "Reihe B, Platz 1"}},
        {3, 1, 2, false, {"Reihe 3, Platz 1", "Reihe 3, Platz 2"}},
        {0, 1, 1, true, {"Reihe @, Platz 1"}},
    };
    for (const Case &c : cases) {
        w.page->FirstRowEd->setValue(c.first);
        w.page->ReihenEd->setValue(c.rows);
        w.page->PlatzProReiheEd->setValue(c.seats);
        w.page->ReihenBuchCheck->setChecked(c.letters);
        // Each click rebuilds the whole list from the current field values, replacing the previous
        // case's list.
        w.page->CreateRowsBtn->click();
        EXPECT_EQ(w.lines(), c.expected) << c.first;
    }
}

TEST(SettingsPageWindow, SeatListFilesLoadAndSave)
{
    TestFolder folder;
    SettingsWindow w;
    ScriptedPrompts prompts;
    // The file mixes CRLF, LF and CR endings, has no final ending and holds the single byte 0xE4,
    // which must arrive as "ä".
    folder.write(QStringLiteral("liste.txt"), QByteArray("Loge \xE4\r\nParkett 1\nParkett 2\rBalkon"));
    prompts.chooseFile(folder.file(QStringLiteral("liste.txt")));
    w.page->BitBtnXP1->click();
    EXPECT_EQ(prompts.last().kind, Prompt::Kind::OpenFile);
    EXPECT_EQ(prompts.last().filter, QStringLiteral("Textdateien (*.txt)|*.txt"));
    EXPECT_EQ(prompts.last().defaultSuffix, QStringLiteral("txt"));
    const QStringList loaded = {QStringLiteral("Loge ä"), "Parkett 1", "Parkett 2", "Balkon"};
    EXPECT_EQ(w.lines(), loaded);

    prompts.chooseFile(folder.file(QStringLiteral("kopie.txt")));
    w.page->BitBtnXP2->click();
    EXPECT_EQ(prompts.last().kind, Prompt::Kind::SaveFile);
    // Saving ends every line with CRLF, the last included, and writes "ä" back as the single byte
    // it was read from.
    EXPECT_EQ(folder.read(QStringLiteral("kopie.txt")), QByteArray("Loge \xE4\r\nParkett 1\r\nParkett 2\r\nBalkon\r\n"));

    // Cancelled dialogs and unreadable files leave the list as it is.
    prompts.chooseFile(QString());
    w.page->BitBtnXP1->click();
    prompts.chooseFile(folder.file(QStringLiteral("fehlt.txt"))).answer(MsgOk);
    w.page->BitBtnXP1->click();
    EXPECT_EQ(prompts.last().icon, MsgIcon::Error);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("fehlt.txt")));
    // Saving into a folder that does not exist ends in an error message.
    prompts.chooseFile(folder.file(QStringLiteral("kein/ordner.txt"))).answer(MsgOk);
    w.page->BitBtnXP2->click();
    EXPECT_EQ(prompts.last().icon, MsgIcon::Error);
    EXPECT_EQ(w.lines(), loaded);
    // No scripted answer is left over, so every step raised exactly the prompts scripted for it.
    EXPECT_EQ(prompts.pending(), 0u);
}

TEST(SettingsPageWindow, AFailedSeatListSaveIsReportedAndKeepsTheOldFile)
{
    // One window serves every failure; each round gets a fresh folder and fresh prompts so nothing
    // carries over into the next.
    SettingsWindow w;
    for (const SaveFailure failure : AllSaveFailures) {
        TestFolder folder;
        ScriptedPrompts prompts;
        const QString path = folder.file(QStringLiteral("plätze.txt"));
        // FailingSave makes the save to this path fail in the given way; previousIntact() then
        // checks that the file there before is unchanged.
        FailingSave failing(failure, path);
        prompts.chooseFile(path).answer(MsgOk);
        w.page->BitBtnXP2->click();
        EXPECT_EQ(prompts.last().icon, MsgIcon::Error) << saveFailureName(failure);
        EXPECT_EQ(prompts.last().text, QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden.").arg(path))
            << saveFailureName(failure);
        EXPECT_TRUE(failing.previousIntact()) << saveFailureName(failure);
        EXPECT_EQ(prompts.pending(), 0u);
    }
}

TEST(SettingsPageWindow, SeatListFailuresNameTheFileAndTheGermanReason)
{
    SettingsWindow w;
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("plätze.txt"));
    for (const SystemErrorCase &c : SaveSystemErrors) {
        // Each system error is injected for one save; the detail gives the path and the German
        // reason expected for that error.
        ScopedWriteError failing(c.error);
        ScriptedPrompts prompts;
        prompts.chooseFile(path).answer(MsgOk);
        w.page->BitBtnXP2->click();
        EXPECT_EQ(prompts.last().detail, QStringLiteral("Datei: %1\nGrund: %2").arg(path, QString::fromUtf8(c.reason)));
    }
    // Loading from a folder that is gone, and from a folder in the file's place.
    const QString missing = folder.file(QStringLiteral("weg/plätze.txt"));
    // A folder named ordner.txt sits where the file is expected, so loading it meets a folder
    // rather than nothing.
    QDir(folder.path()).mkdir(QStringLiteral("ordner.txt"));
    const struct {
        QString path;
        const char *reason;
    } loads[] = {{missing, "Die Datei oder der Ordner existiert nicht"},
                 {folder.file(QStringLiteral("ordner.txt")), "An dieser Stelle steht ein Ordner"}};
    // Both loads share the message text and differ only in the reason line of the detail.
    for (const auto &load : loads) {
        ScriptedPrompts prompts;
        prompts.chooseFile(load.path).answer(MsgOk);
        w.page->BitBtnXP1->click();
        EXPECT_EQ(prompts.last().text, QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(load.path));
        EXPECT_EQ(prompts.last().detail,
                  QStringLiteral("Datei: %1\nGrund: %2").arg(load.path, QString::fromUtf8(load.reason)));
    }
}

TEST(SettingsPageWindow, PlaceholderInputsComeFromThePage)
{
    TestFolder folder;
    SettingsWindow w;
    w.page->BezEd->setText(QStringLiteral("Nr."));
    w.page->SitzplatzCheck->setChecked(false);
    // The trailing newline ends the second line without starting a third, so the list has two
    // entries.
    w.page->SitzplatzMemo->setPlainText(QStringLiteral("Eins\nZwei\n"));
    // placeholderInputs() reads the label, the check box and the memo as they are at this moment.
    PlaceholderInputs in = w.window->placeholderInputs();
    EXPECT_EQ(in.ticketLabel, QStringLiteral("Nr."));
    EXPECT_FALSE(in.useSeatList);
    EXPECT_EQ(in.seatList, QStringList({"Eins", "Zwei"}));
    // No event database exists in the test folder, so there is no current event.
    EXPECT_FALSE(in.eventCurrent);   // no event database
    // "[Kartennummer]" with number 17 becomes the label, a space and the number.
    EXPECT_EQ(GetRepStr(QStringLiteral("[Kartennummer]"), in, 17, in.seatList), QStringLiteral("Nr. 17"));
}

TEST(SettingsPageWindow, KeptSettingsComeBackOnTheNextStart)
{
    TestFolder folder;
    // The kept list holds an empty line, quotes, a comma, a semicolon and "Ä", which must all
    // survive storage.
    const QStringList kept = {QStringLiteral("Reihe Ä, Platz 1"), QString(), QStringLiteral("\"Loge\", links; 2")};
    {
        SettingsWindow w;
        // SchneidBtn is found by object name on the whole window, not on this page.
        w.window->findChild<QCheckBox *>(QStringLiteral("SchneidBtn"))->setChecked(false);
        w.page->BezEd->setText(QStringLiteral("Karte Nr."));
        w.page->KarteRechtsCheck->setChecked(false);
        w.page->SitzplatzCheck->setChecked(false);
        w.page->UseSitzCheck->setChecked(false);
        w.page->ReihenBuchCheck->setChecked(false);
        w.page->ReihenEd->setValue(7);
        w.page->FirstRowEd->setValue(-3);
        w.page->PlatzProReiheEd->setValue(999);
        setMemoLines(w.page->SitzplatzMemo, kept);
    }
    {
        // The window destroyed in the block above has written the settings, under keys of the form
        // objectName.property.
        QSettings settings;
        EXPECT_EQ(settings.value(QStringLiteral("BezEd.Text")).toString(), QStringLiteral("Karte Nr."));
        EXPECT_EQ(settings.value(QStringLiteral("PlatzProReiheEd.Value")).toInt(), 999);
        EXPECT_FALSE(settings.value(QStringLiteral("SchneidBtn.Checked")).toBool());
    }
    {
        SettingsWindow w;
        EXPECT_FALSE(w.window->findChild<QCheckBox *>(QStringLiteral("SchneidBtn"))->isChecked());
        EXPECT_EQ(w.page->BezEd->text(), QStringLiteral("Karte Nr."));
        for (QCheckBox *box : {w.page->KarteRechtsCheck, w.page->SitzplatzCheck, w.page->UseSitzCheck, w.page->ReihenBuchCheck})
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_EQ(w.page->ReihenEd->value(), 7);
        // -3 and 999 must come back exactly as set.
        EXPECT_EQ(w.page->FirstRowEd->value(), -3);
        EXPECT_EQ(w.page->PlatzProReiheEd->value(), 999);
        EXPECT_EQ(w.lines(), kept);   // replaces the list generated at creation
        // Clearing the memo before this window closes stores an empty list for the third start.
        w.page->SitzplatzMemo->clear();
    }
    SettingsWindow third;
    EXPECT_EQ(third.lines(), QStringList());   // an emptied list stays empty
}

TEST(SettingsPageWindow, SeatListPassesThroughTheMemoUnchanged)
{
    TestFolder folder;
    SettingsWindow w;
    ScriptedPrompts prompts;
    // No-break spaces (0xA0) and blank last lines are part of the list.
    const QByteArray file("Reihe\xA0" "A, Platz 1\r\n\r\nLoge\xA0" "3\r\n\r\n");
    folder.write(QStringLiteral("liste.txt"), file);
    prompts.chooseFile(folder.file(QStringLiteral("liste.txt")));
    w.page->BitBtnXP1->click();
    const QStringList expected = {QStringLiteral("Reihe\u00A0A, Platz 1"), QString(), QStringLiteral("Loge\u00A03"),
                                  QString()};
    EXPECT_EQ(w.lines(), expected);

    prompts.chooseFile(folder.file(QStringLiteral("kopie.txt")));
    w.page->BitBtnXP2->click();
    // Saving writes back exactly the loaded bytes, blank lines and 0xA0 bytes included.
    EXPECT_EQ(folder.read(QStringLiteral("kopie.txt")), file);

    // A memo holding one empty line.
    setMemoLines(w.page->SitzplatzMemo, {QString()});
    EXPECT_EQ(w.lines(), QStringList({QString()}));   // one blank line is not an empty list
}
