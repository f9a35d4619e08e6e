/*
 * Tests the file that holds the user's list of ticket types: its header and record layout, loading
 * of foreign, damaged or cut files, keeping a backup before the first overwrite of a file that was
 * not read completely, removal by index, and the editing fields that show gaps while storing
 * pitches.
 */
#include "printing/tickettypefields.h"
#include "printing/tickettypelist.h"
#include "core/datafilewrite.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
// Starts from the startup type so that types built here differ only in their name.
EttTyp named(const QString &name)
{
    EttTyp t = EttTyp::startupType();
    t.setTypeName(name);
    return t;
}
}

TEST(TicketTypeList, FileSizesAndRoundTrip)
{
    TestFolder folder;
    TicketTypeList list;
    ASSERT_TRUE(list.save());
    // An empty list writes only the 8-byte header: four magic bytes, then a little-endian count of
    // 0.
    EXPECT_EQ(folder.read("karten.dat"), QByteArray("\xAF\xFC\0\0\0\0\0\0", 8));

    list.types = {named("A"), named("B"), named("C")};
    ASSERT_TRUE(list.save());
    const QByteArray bytes = folder.read("karten.dat");
    // 8 header bytes plus three records of 112 bytes each give 344.
    EXPECT_EQ(bytes.size(), 344);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 4), 3);

    TicketTypeList back;
    back.load();
    ASSERT_EQ(back.types.size(), 3u);
    EXPECT_EQ(back.types[2].typeName(), QStringLiteral("C"));
    EXPECT_EQ(back.toBytes(), bytes);
}

TEST(TicketTypeList, ForeignOrDamagedFilesAreNotTrusted)
{
    TestFolder folder;
    TicketTypeList list;
    list.types = {named("keep")};

    folder.write("karten.dat", QByteArray("\x01\x02\x03\x04\x01\0\0\0", 8));
    // A file with another magic is ignored, and the list keeps the entries it already had.
    list.load();   // another magic: the list stays
    ASSERT_EQ(list.types.size(), 1u);

    // A count far beyond the file reads only the complete records present.
    TicketTypeList two;
    two.types = {named("X"), named("Y")};
    QByteArray bytes = two.toBytes();
    // The count claims a billion records, and chopping 10 bytes leaves the second record
    // incomplete, so only X is read.
    qToLittleEndian<int32_t>(1000000000, bytes.data() + 4);
    bytes.chop(10);
    folder.write("karten.dat", bytes);
    list.load();
    ASSERT_EQ(list.types.size(), 1u);
    EXPECT_EQ(list.types[0].typeName(), QStringLiteral("X"));

    qToLittleEndian<int32_t>(-5, bytes.data() + 4);
    folder.write("karten.dat", bytes);
    list.load();
    // A negative count reads no records, and this time the list is emptied instead of kept.
    EXPECT_TRUE(list.types.empty());
}

TEST(TicketTypeList, AFileNotReadCompletelyIsKeptBeforeItIsFirstReplaced)
{
    TicketTypeList two;
    two.types = {named("X"), named("Y")};
    const QByteArray whole = two.toBytes();
    QByteArray negativeCount = whole;
    qToLittleEndian<int32_t>(-1, negativeCount.data() + 4);
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"foreign magic", QByteArray("\x01\x02\x03\x04\x01\0\0\0", 8)},
        {"cut short", whole.left(whole.size() - 10)},
        {"bytes after the records", whole + "x"},
        {"negative count", negativeCount},
        {"no count", whole.left(6)},
    };
    // Each damaged file is first saved under the next free backup name, .bak2, because .bak
    // already exists. An Information prompt, answered with Ok, names that backup path.
    for (const Case &c : cases) {
        TestFolder folder;
        folder.write("karten.dat.bak", "earlier backup");
        folder.write("karten.dat", c.bytes);
        TicketTypeList list;
        list.load();
        ScriptedPrompts prompts;
        prompts.answer(MsgOk);
        ASSERT_TRUE(list.save()) << c.what;
        EXPECT_EQ(folder.read("karten.dat.bak"), QByteArray("earlier backup")) << c.what;
        EXPECT_EQ(folder.read("karten.dat.bak2"), c.bytes) << c.what;
        EXPECT_EQ(folder.read("karten.dat"), list.toBytes()) << c.what;
        ASSERT_EQ(prompts.seen().size(), 1u) << c.what;
        EXPECT_EQ(prompts.last().icon, MsgIcon::Information);
        EXPECT_TRUE(prompts.last().text.contains(QDir::toNativeSeparators(folder.file("karten.dat.bak2")))) << c.what;

        // Told once: the next close writes without a further backup or message.
        list.load();
        ASSERT_TRUE(list.save());
        EXPECT_EQ(prompts.seen().size(), 1u) << c.what;
        EXPECT_FALSE(folder.exists("karten.dat.bak3")) << c.what;
    }

    // A file read completely is replaced as before, without a backup.
    TestFolder folder;
    folder.write("karten.dat", whole);
    TicketTypeList list;
    list.load();
    list.types.push_back(named("Z"));
    ASSERT_TRUE(list.save());
    EXPECT_FALSE(folder.exists("karten.dat.bak"));
    EXPECT_EQ(folder.read("karten.dat"), list.toBytes());
}

TEST(TicketTypeList, RemovingKeepsTheOrder)
{
    TicketTypeList list;
    list.types = {named("A"), named("B"), named("C"), named("D")};
    // Removing index 1 drops "B"; the later entries move up in their order.
    list.remove(1);
    ASSERT_EQ(list.types.size(), 3u);
    EXPECT_EQ(list.types[0].typeName(), QStringLiteral("A"));
    EXPECT_EQ(list.types[1].typeName(), QStringLiteral("C"));
    EXPECT_EQ(list.types[2].typeName(), QStringLiteral("D"));
}

TEST(TicketTypeFields, GapsAreShownAndPitchesStored)
{
    TicketTypeFields f;
    f.width = 90;
    f.gapX = 5;
    f.height = 50;
    f.gapY = 2.5;
    f.columns = 3;
    f.rows = 7;
    f.name = QString(70, QLatin1Char('n'));
    EttTyp t;
    // Pitch is size plus gap: 90 + 5 = 95 and 50 + 2.5 = 52.5. The 70-character name is cut to 50.
    f.applyTo(t);
    EXPECT_EQ(t.PitchX, 95);
    EXPECT_EQ(t.PitchY, 52.5);
    EXPECT_EQ(t.Columns, 3);
    EXPECT_EQ(t.typeName().size(), 50);
    // Reading the fields back subtracts the size from the pitch, giving the gaps that were
    // entered.
    const TicketTypeFields back = TicketTypeFields::fromType(t);
    EXPECT_EQ(back.gapX, 5);
    EXPECT_EQ(back.gapY, 2.5);
}

