// Seat list generator, seat choice and seat list files.
#include "printing/seatlist.h"
#include "render/placeholders.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

TEST(SeatListGenerator, DefaultsGiveHundredLinesFromAToJ)
{
    // Ten rows of ten seats with the seat counting fastest: index 9 is row A's tenth seat and
    // index 10 row B's first.
    const QStringList lines = generateSeatList(SeatListGenerator{});
    ASSERT_EQ(lines.size(), 100);
    EXPECT_EQ(lines.first(), QStringLiteral("Reihe A, Platz 1"));
    EXPECT_EQ(lines.at(9), QStringLiteral("Reihe A, Platz 10"));
    EXPECT_EQ(lines.at(10), QStringLiteral("Reihe B, Platz 1"));
    EXPECT_EQ(lines.last(), QStringLiteral("Reihe J, Platz 10"));
}

TEST(SeatListGenerator, RowLabels)
{
    struct Case {
        int64_t row;
        bool letters;
        const char *label;
    };
    // Letters repeat every 26 rows. The expected labels fit A plus ((row - 1) % 26) with a
    // remainder that keeps the sign: row 0 gives -1, one before A; row -24 gives -25; row -25
    // gives 0, so A. Number labels are the plain decimal value.
    const Case cases[] = {
        {1, true, "A"},   {26, true, "Z"},  {27, true, "A"},  {52, true, "Z"}, {0, true, "@"},
        {-1, true, "?"},  {-24, true, "("}, {-25, true, "A"}, {3, false, "3"}, {0, false, "0"}, {-7, false, "-7"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(seatRowLabel(c.row, c.letters), QLatin1String(c.label)) << c.row;
}

TEST(SeatListGenerator, SettingsCases)
{
    // The values act as start row, row count, seats per row and letter labels: starting at 25 with
    // four rows gives Y and Z, then wraps to A and B.
    SeatListGenerator wrap{25, 4, 1, true};
    EXPECT_EQ(generateSeatList(wrap), QStringList({"Reihe Y, Platz 1", "Reihe Z, Platz 1", "Reihe A, Platz 1",
                                                  "Reihe B, Platz 1"}));
    SeatListGenerator numbers{3, 2, 2, false};
    EXPECT_EQ(generateSeatList(numbers),
              QStringList({"Reihe 3, Platz 1", "Reihe 3, Platz 2", "Reihe 4, Platz 1", "Reihe 4, Platz 2"}));
    SeatListGenerator rowZero{0, 1, 1, true};
    EXPECT_EQ(generateSeatList(rowZero), QStringList({"Reihe @, Platz 1"}));
    // The last rows of the int range do not overflow.
    SeatListGenerator top{INT32_MAX, 2, 1, false};
    // The row after INT32_MAX is printed as 2147483648, so rows are counted in a type wider than
    // 32 bits.
    EXPECT_EQ(generateSeatList(top), QStringList({"Reihe 2147483647, Platz 1", "Reihe 2147483648, Platz 1"}));
}

TEST(SeatForTicket, TakesTheTicketsLineOnlyWhenUsedAndPresent)
{
    const QStringList two = {"R1", "R2"};
    // Ticket numbers are 1-based indexes into the lines; 0, a number past the end or an unused
    // list gives the fallback text.
    EXPECT_EQ(seatForTicket(two, true, 2, "Event"), QStringLiteral("R2"));
    EXPECT_EQ(seatForTicket(two, true, 1, "Event"), QStringLiteral("R1"));
    EXPECT_EQ(seatForTicket(two, true, 3, "Event"), QStringLiteral("Event"));
    EXPECT_EQ(seatForTicket(two, true, 0, "Event"), QStringLiteral("Event"));
    EXPECT_EQ(seatForTicket(two, false, 1, "Event"), QStringLiteral("Event"));
    const QStringList hundred = generateSeatList(SeatListGenerator{});
    EXPECT_EQ(seatForTicket(hundred, true, 101, "Parkett"), QStringLiteral("Parkett"));
}

TEST(SeatListText, LineBreaksAndEncoding)
{
    // CRLF, LF and a lone CR each end a line.
    EXPECT_EQ(decodeSeatListText("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    // A break at the very end adds no empty line, while two breaks in a row leave one.
    EXPECT_EQ(decodeSeatListText("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_EQ(decodeSeatListText("\n\r"), QStringList({"", ""}));   // LF, then a lone CR
    // Bytes are read as a single-byte code page, not UTF-8, as the expected umlaut and euro sign
    // show.
    EXPECT_EQ(decodeSeatListText("Gr\xFC\x6E \x80"), QStringList({QStringLiteral("Grün €")}));
    EXPECT_EQ(decodeSeatListText(""), QStringList());
    // Writing uses the same code page and ends every line with CRLF, the last one too.
    EXPECT_EQ(encodeSeatListText({QStringLiteral("Loge ä"), QString()}), QByteArray("Loge \xE4\r\n\r\n"));
}

TEST(SeatListFile, RoundTripAndFailures)
{
    TestFolder folder;
    const QStringList lines = {QStringLiteral("Reihe Ä, Platz 1"), QString(), QStringLiteral("Balkon, 3")};
    const QString path = folder.file(QStringLiteral("plätze.txt"));
    ASSERT_TRUE(saveSeatListFile(path, lines));
    EXPECT_EQ(folder.read(QStringLiteral("plätze.txt")), QByteArray("Reihe \xC4, Platz 1\r\n\r\nBalkon, 3\r\n"));
    QStringList read = {"old"};
    // Loading replaces what the list held before.
    ASSERT_TRUE(loadSeatListFile(path, read));
    EXPECT_EQ(read, lines);

    QStringList kept = {"old"};
    // A failed load leaves the list untouched.
    EXPECT_FALSE(loadSeatListFile(folder.file(QStringLiteral("none.txt")), kept));
    EXPECT_EQ(kept, QStringList({"old"}));
    EXPECT_FALSE(saveSeatListFile(folder.file(QStringLiteral("no/such/dir.txt")), lines));
}

TEST(SeatList, GeneratorStartsAtTheTicketItsFirstSeatBelongsTo)
{
    SeatListGenerator g;
    g.Rows = 3;
    g.FirstTicket = 101;   // rows A–C, seats 1–10 for tickets 101..130
    const QStringList lines = generateSeatList(g);
    ASSERT_EQ(lines.size(), 130);
    EXPECT_TRUE(lines[99].isEmpty());
    EXPECT_EQ(lines[100], QStringLiteral("Reihe A, Platz 1"));
    EXPECT_EQ(lines[129], QStringLiteral("Reihe C, Platz 10"));
    g.FirstTicket = 0;     // clamped to 1: no empty line
    EXPECT_EQ(generateSeatList(g).first(), QStringLiteral("Reihe A, Platz 1"));
}
