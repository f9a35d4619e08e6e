// The event state behind the page "Veranstaltungen": switching, creating,
// deleting, the default event and the logo file name.
#include "events/eventsession.h"
#include "core/programfolder.h"
#include "core/datafilewrite.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// Sets the four named fields and derives field 5 and the logo name from the title, so each test
// event carries its own price text and a logo such as "Konzert.bmp" that later checks can trace
// back to that event.
EventRecord event(const QString &bez, const QString &ort, const QString &auff = {}, const QString &datum = {})
{
    EventRecord r;
    r.field(FieldBezeichnung) = bez;
    r.field(FieldAuffuehrung) = auff;
    r.field(FieldOrt) = ort;
    r.field(FieldDatumUhrzeit) = datum;
    r.field(5) = bez + QStringLiteral(" Preis");
    r.LogoFileName() = bez + QStringLiteral(".bmp");
    return r;
}

// A started session over a file with three events and the given default.
struct Started {
    // The folder is declared before the session, so it is built first and destroyed last, since
    // members are destroyed in reverse order.
    TestFolder folder;
    EventSession s;
    // With the default of 1 the second event, "Theater", becomes current at start, which most
    // tests below rely on.
    explicit Started(int32_t defaultIndex = 1)
    {
        EventDatabase db;
        db.events = {event("Konzert", "Halle", "Abend", "1.5."), event("Theater", "Bühne"), event("Kino", "")};
        db.DefaultEventIndex = defaultIndex;
        // The file must exist before formCreate so that the session reads these three events when
        // it starts.
        EXPECT_TRUE(writeEventDatabaseFile(eventDatabasePath(), db));
        s.formCreate();
        s.ChangeAktName();   // first showing of the window
    }
};
}

TEST(EventSession, StartUpSelectsTheDefaultEventAndListsItems)
{
    Started t;
    EXPECT_EQ(t.s.CurrentEventIndex, 1);
    EXPECT_EQ(t.s.gridValue(FieldBezeichnung), QStringLiteral("Theater"));
    EXPECT_EQ(t.s.LogoFile, QStringLiteral("Theater.bmp"));
    EXPECT_TRUE(t.s.StdAdrChecked);
    // The first chooser joins title, date, performance and place with single spaces, while the
    // list shows only place and performance.
    EXPECT_EQ(t.s.AdrCombo1Items.at(0), QStringLiteral("Konzert 1.5. Abend Halle"));
    EXPECT_EQ(t.s.AdrListItems.at(0), QStringLiteral("Halle Abend"));
    // An empty place is listed with a leading space.
    EXPECT_EQ(t.s.AdrListItems.at(2), QStringLiteral(" "));
    // The second chooser shows the same single space for "Kino", whose place and performance are
    // both empty.
    EXPECT_EQ(t.s.AdrCombo2Items.at(2), QStringLiteral(" "));
    // Substitution is on because an event is current here, unlike when the default lies outside
    // the list.
    EXPECT_TRUE(t.s.substitutionActive());
}

// Only the first value is cut, at 255 characters, so the first text is 255 + 4 + 300 = 559
// characters long and the 300-character place in it stays whole.
TEST(EventSession, ChooserTextsCutOnlyTheFirstValue)
{
    EventRecord r = event(QString(300, 'b'), QString(300, 'o'), QStringLiteral("a"), QStringLiteral("d"));
    EXPECT_EQ(adrCombo1ItemText(r), QString(255, 'b') + " d a " + QString(300, 'o'));
    EXPECT_EQ(adrListItemText(r), QString(255, 'o') + " a");
}

TEST(EventSession, DefaultOutsideTheListLeavesNoEventCurrent)
{
    // Default 7 lies past the three events (indices 0 to 2), so nothing becomes current and the
    // chooser has no selection.
    Started t(7);
    EXPECT_EQ(t.s.CurrentEventIndex, -1);
    EXPECT_EQ(t.s.AdrCombo1Index, -1);
    EXPECT_FALSE(t.s.substitutionActive());
}

TEST(EventSession, NoFileGivesEmptyDatabaseAnd73ByteFile)
{
    TestFolder folder;
    EventSession s;
    s.formCreate();
    s.ChangeAktName();
    EXPECT_EQ(s.CurrentEventIndex, -1);
    EXPECT_TRUE(s.AdrCombo1Items.isEmpty());
    ASSERT_TRUE(s.SaveAllNames());
    const QByteArray bytes = folder.read(QStringLiteral("AdrDB.dat"));
    // A saved empty database encodes to 73 bytes, all of them zero, and the same size appears when
    // the last event is deleted.
    EXPECT_EQ(bytes, QByteArray(73, '\0'));
}

TEST(EventSession, AFileNotReadCompletelyIsKeptBeforeItIsFirstReplaced)
{
    EventDatabase db;
    db.events = {event("Konzert", "Halle")};
    const QByteArray whole = encodeEventDatabase(db);
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // Each case is a file that the reader either stops short of or reads beyond its end.
    const Case cases[] = {
        {"cut inside an event", whole.left(40)},
        {"default index missing", whole.left(whole.size() - 4)},
        {"bytes after the default index", whole + "xyz"},
        {"length beyond the file", QByteArray("\x01\0\0\0\xFF\xFF\0\0abc", 11)},
    };
    for (const Case &c : cases) {
        TestFolder folder;
        folder.write("AdrDB.dat.bak", "earlier backup");
        folder.write("AdrDB.dat", c.bytes);
        EventSession s;
        s.formCreate();
        ScriptedPrompts prompts;
        // The one message shown for the unread file is answered with OK.
        prompts.answer(MsgOk);
        ASSERT_TRUE(s.SaveAllNames()) << c.what;
        // An existing .bak is never overwritten, so the unread original goes to .bak2 instead.
        EXPECT_EQ(folder.read("AdrDB.dat.bak"), QByteArray("earlier backup")) << c.what;
        EXPECT_EQ(folder.read("AdrDB.dat.bak2"), c.bytes) << c.what;
        // After the backup, the file holds the session's own encoding of what it did manage to
        // read.
        EXPECT_EQ(folder.read("AdrDB.dat"), encodeEventDatabase(s.db)) << c.what;
        ASSERT_EQ(prompts.seen().size(), 1u) << c.what;
        // The message names the .bak2 path in the platform's native separators.
        EXPECT_TRUE(prompts.last().text.contains(QDir::toNativeSeparators(folder.file("AdrDB.dat.bak2")))) << c.what;
        ASSERT_TRUE(s.SaveAllNames());   // told once
        EXPECT_EQ(prompts.seen().size(), 1u) << c.what;
    }

    // A file read completely is replaced as before, without a backup.
    TestFolder folder;
    folder.write("AdrDB.dat", whole);
    EventSession s;
    s.formCreate();
    // A completely read file is rewritten in place with no backup, and its bytes come out
    // unchanged.
    ASSERT_TRUE(s.SaveAllNames());
    EXPECT_FALSE(folder.exists("AdrDB.dat.bak"));
    EXPECT_EQ(folder.read("AdrDB.dat"), whole);
}

TEST(EventSession, SwitchingAndSavingKeepGridEdits)
{
    Started t;
    // Grid row 2 is the place field, as the write-back check on event 1 shows.
    t.s.Grid[2] = QStringLiteral("Neue Bühne");
    // Picking list entry 0 moves both choosers to 0, writes the grid back into event 1 and clears
    // the standard check, because the default is still 1.
    t.s.chooserPicked(EventSession::Chooser::AdrList, 0);
    EXPECT_EQ(t.s.AdrCombo1Index, 0);
    EXPECT_EQ(t.s.AdrCombo2Index, 0);
    EXPECT_EQ(t.s.db.events[1].field(FieldOrt), QStringLiteral("Neue Bühne"));
    EXPECT_EQ(t.s.gridValue(FieldOrt), QStringLiteral("Halle"));
    EXPECT_FALSE(t.s.StdAdrChecked);

    t.s.Grid[0] = QStringLiteral("Konzert II");
    // The edit to the current event is saved even though no switch has written it back yet.
    ASSERT_TRUE(t.s.SaveAllNames());
    const EventDatabase saved = *readEventDatabaseFile(eventDatabasePath());
    EXPECT_EQ(saved.events[0].field(FieldBezeichnung), QStringLiteral("Konzert II"));
    EXPECT_EQ(saved.events[1].field(FieldOrt), QStringLiteral("Neue Bühne"));
}

TEST(EventSession, NewEventWithAndWithoutCopyingTheRest)
{
    Started t;
    // Grid row 5 lands in field 6 of the record, as the check on the left event shows.
    t.s.Grid[5] = QStringLiteral("edited");
    // With copying on, the new event is the left event after its grid edit was written back, with
    // only the title and place replaced, and it is appended at index 3.
    t.s.addEvent(QStringLiteral("Neu"), QString(), true);
    ASSERT_EQ(t.s.EventCount(), 4);
    EXPECT_EQ(t.s.CurrentEventIndex, 3);
    EXPECT_EQ(t.s.AdrListIndex, 3);
    EventRecord expected = t.s.db.events[1];   // the left event got the edit back
    EXPECT_EQ(expected.field(6), QStringLiteral("edited"));
    expected.field(FieldBezeichnung) = QStringLiteral("Neu");
    expected.field(FieldOrt) = QString();
    EXPECT_EQ(t.s.db.events[3], expected);
    EXPECT_EQ(t.s.gridValue(FieldBezeichnung), QStringLiteral("Neu"));

    // Without copying, only the title and place are set and the logo stays empty.
    t.s.addEvent(QStringLiteral("Leer"), QStringLiteral("Saal"), false);
    EventRecord bare;
    bare.field(FieldBezeichnung) = QStringLiteral("Leer");
    bare.field(FieldOrt) = QStringLiteral("Saal");
    EXPECT_EQ(t.s.db.events[4], bare);
    EXPECT_EQ(t.s.LogoFile, QString());
}

TEST(EventSession, DeleteAsksTheExactQuestion)
{
    Started t;
    ScriptedPrompts prompts;
    prompts.answer(MsgNo);
    // Answering No leaves all three events in place and returns false.
    EXPECT_FALSE(t.s.DelAdrBtnClick());
    ASSERT_EQ(prompts.seen().size(), 1u);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Adresse löschen"));
    // The quoted name is the list text of "Theater", its place followed by a space for the empty
    // performance.
    EXPECT_EQ(prompts.last().text, QStringLiteral("Wollen Sie die Adresse \"Bühne \" wirklich löschen?"));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Question);
    EXPECT_EQ(prompts.last().buttons, MsgYes | MsgNo);
    EXPECT_EQ(t.s.EventCount(), 3);

    prompts.answer(MsgYes);
    // This grid edit belongs to the event about to be deleted, so it must be lost.
    t.s.Grid[0] = QStringLiteral("dropped");
    ASSERT_TRUE(t.s.DelAdrBtnClick());
    EXPECT_EQ(t.s.EventCount(), 2);
    // The deleted event was the default (index 1), so the default falls to 0 and "Kino" moves up
    // to index 1.
    EXPECT_EQ(t.s.db.DefaultEventIndex, 0);   // the default itself was deleted
    EXPECT_EQ(t.s.CurrentEventIndex, 0);
    EXPECT_EQ(t.s.gridValue(FieldBezeichnung), QStringLiteral("Konzert"));
    EXPECT_EQ(t.s.db.events[1].field(FieldBezeichnung), QStringLiteral("Kino"));
}

TEST(EventSession, DeletingBeforeTheDefaultDoesNotShiftIt)
{
    Started t(2);
    ScriptedPrompts prompts;
    prompts.answer(MsgYes);
    // Picking "Konzert" through the first chooser makes index 0 current, so index 0 is the one
    // deleted.
    t.s.chooserPicked(EventSession::Chooser::AdrCombo1, 0);
    ASSERT_TRUE(t.s.DelAdrBtnClick());
    EXPECT_EQ(t.s.db.DefaultEventIndex, 2);
    ASSERT_TRUE(t.s.SaveAllNames());
    EventSession next;
    next.formCreate();
    next.ChangeAktName();
    EXPECT_EQ(next.CurrentEventIndex, -1);   // index 2 no longer exists
}

TEST(EventSession, DeletingTheLastEventKeepsTheGridOwnedByNone)
{
    TestFolder folder;
    EventDatabase db;
    db.events = {event("Solo", "Ort")};
    ASSERT_TRUE(writeEventDatabaseFile(eventDatabasePath(), db));
    EventSession s;
    s.formCreate();
    s.ChangeAktName();
    ScriptedPrompts prompts;
    prompts.answer(MsgYes);
    // Deleting the only event leaves the grid showing its values while no event owns them.
    ASSERT_TRUE(s.DelAdrBtnClick());
    EXPECT_EQ(s.EventCount(), 0);
    EXPECT_EQ(s.CurrentEventIndex, -1);
    EXPECT_TRUE(s.AdrCombo1Items.isEmpty());
    EXPECT_EQ(s.AdrCombo1Index, -1);
    EXPECT_EQ(s.gridValue(FieldBezeichnung), QStringLiteral("Solo"));
    // With nothing current, the delete returns false without asking a question.
    EXPECT_FALSE(s.DelAdrBtnClick());   // nothing current: no question
    ASSERT_TRUE(s.SaveAllNames());
    EXPECT_EQ(folder.read(QStringLiteral("AdrDB.dat")).size(), 73);
}

TEST(EventSession, StandardEventCheck)
{
    Started t;
    // Picking "Kino" (index 2) through the second chooser clears the check, because the default is
    // 1.
    t.s.chooserPicked(EventSession::Chooser::AdrCombo2, 2);
    EXPECT_FALSE(t.s.StdAdrChecked);
    t.s.StdAdrCheckClick(true);
    EXPECT_EQ(t.s.db.DefaultEventIndex, 2);
    // Clearing the check does not move the default away from the current event.
    t.s.StdAdrCheckClick(false);
    EXPECT_EQ(t.s.db.DefaultEventIndex, 2);
}

TEST(EventSession, LogoFileNameIsTidied)
{
    TestFolder folder;
    EventSession s;
    const QString dir = ProgramFolder();
    struct Case {
        QString typed, stored;
    };
    // Surrounding quotes are dropped but a single quote inside is kept, the program folder prefix
    // is removed even when the case differs, and a path into a subfolder is kept whole.
    const Case cases[] = {
        {"\"C:\\Bilder\\logo.bmp\"", "C:\\Bilder\\logo.bmp"},
        {"\"", ""},
        {"a\"b", "a\"b"},
        {dir + "logo.bmp", "logo.bmp"},
        {"\"" + dir + "logo.bmp\"", "logo.bmp"},
        {dir.toUpper() + "Logo.BMP", "Logo.BMP"},
        {dir + "sub/logo.bmp", dir + "sub/logo.bmp"},
    };
    for (const Case &c : cases) {
        // Resetting the flag before each case shows that every call sets it again.
        s.LogoReloadPending = false;
        EXPECT_EQ(s.FilenameEdit1Change(c.typed), c.stored) << c.typed.toStdString();
        EXPECT_EQ(s.FilenameEdit1Change(c.stored), c.stored);   // a second run changes nothing
        EXPECT_TRUE(s.LogoReloadPending);
    }
}

