// The walk over a run's tickets that the print job and the preview share.
#include "printfixture.h"
#include "printing/runwalk.h"

#include <QRect>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<RunTicket> walked(const EttTyp &type, const PlacementDevice &device, const PrintRun &run, int32_t sheet)
{
    std::vector<RunTicket> tickets;
    // Collects every visited ticket and keeps the walk going; walkRun must then report a completed
    // walk.
    EXPECT_TRUE(walkRun(type, device, run, sheet, [&](const RunTicket &t) {
        tickets.push_back(t);
        return true;
    }));
    return tickets;
}

} // namespace

TEST(RunWalk, WholeRunGivesEveryPositionWithItsNumberPlaceAndPageBreaks)
{
    const EttTyp type = twoByFive();
    const PlacementDevice device{600, 600, 25.4, 25.4, 1.5, 2};
    PrintRun run;
    run.UsedED = 3;
    run.KopiesED = 20;
    // With 3 used positions, ticket i sits at position 3+i, on sheet position/10, column
    // position%2 and row (position/2)%5: position 13 is sheet 1, column 1, row 1.
    const std::vector<RunTicket> tickets = walked(type, device, run, AllSheets);
    ASSERT_EQ(tickets.size(), 20u);
    for (size_t i = 0; i < tickets.size(); ++i) {
        const RunTicket &t = tickets[i];
        const int32_t p = int32_t(3 + i);
        EXPECT_EQ(t.position, p);
        EXPECT_EQ(t.number, int32_t(1 + i));
        EXPECT_EQ(t.at.sheet, p / 10);
        const TicketPlace place = ticketPlace(type, device, p % 2, (p / 2) % 5);
        EXPECT_EQ(QRect(t.place.X, t.place.Y, t.place.W, t.place.H), QRect(place.X, place.Y, place.W, place.H)) << p;
        // Only the first tickets of sheets 1 and 2 start a new page; the run's very first ticket
        // does not.
        EXPECT_EQ(t.newSheet, p == 10 || p == 20) << p;
    }
}

TEST(RunWalk, OneSheetGivesOnlyItsTicketsAndNoBreakBeforeTheFirst)
{
    const EttTyp type = twoByFive();
    const PlacementDevice device;
    PrintRun run;
    run.UsedED = 3;
    run.KopiesED = 20;
    // Sheet 0 holds positions 3 to 9, sheet 1 positions 10 to 19 and sheet 2 positions 20 to 22;
    // any sheet past the run, however large its number, gives nothing.
    const struct {
        int32_t sheet;
        int32_t first, count;
    } cases[] = {{0, 3, 7}, {1, 10, 10}, {2, 20, 3}, {3, 0, 0}, {1000000, 0, 0}};
    for (const auto &c : cases) {
        const std::vector<RunTicket> tickets = walked(type, device, run, c.sheet);
        ASSERT_EQ(int32_t(tickets.size()), c.count) << c.sheet;
        for (int32_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(tickets[size_t(i)].position, c.first + i);
            EXPECT_EQ(tickets[size_t(i)].at.sheet, c.sheet);
            EXPECT_FALSE(tickets[size_t(i)].newSheet);
        }
    }
}

TEST(RunWalk, StopsWhenTheVisitSaysSo)
{
    PrintRun run;
    run.KopiesED = 30;
    int visits = 0;
    // The visit answers true twice and false on the third call, which ends the walk and makes
    // walkRun return false.
    EXPECT_FALSE(walkRun(twoByFive(), PlacementDevice{}, run, AllSheets, [&](const RunTicket &) { return ++visits < 3; }));
    EXPECT_EQ(visits, 3);
}
