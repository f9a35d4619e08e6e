/*
 * Lists the tickets of a run in print order for the printer and the preview. It takes the run's
 * range of positions, or that range narrowed to one sheet, and for each position derives the sheet
 * slot, the ticket number and the device rectangle. The caller's visitor decides how each ticket
 * is drawn and whether the walk goes on.
 */
#include "printing/runwalk.h"

#include <algorithm>

bool walkRun(const EttTyp &type, const PlacementDevice &device, const PrintRun &run, int32_t sheet,
             const std::function<bool(const RunTicket &)> &visit)
{
    int64_t from = run.first();
    int64_t to = run.last();
    if (sheet != AllSheets) {
        // 64 bits: the first position of a far sheet may lie beyond 32 bits.
        const int64_t n = ticketsPerSheet(type);
        // Intersection with the sheet's positions: with 10 tickets per sheet and run positions 5
        // to 34, sheet 1 walks positions 10 to 19. A sheet outside the run makes from greater than
        // to, so the loop does not run and the walk returns true.
        from = std::max<int64_t>(from, int64_t(sheet) * n);
        to = std::min<int64_t>(to, int64_t(sheet) * n + n - 1);
    }
    for (int64_t p = from; p <= to; ++p) {
        RunTicket ticket;
        ticket.position = int32_t(p);
        ticket.at = sheetPosition(type, ticket.position);
        ticket.number = run.numberAt(ticket.position);
        ticket.place = ticketPlace(type, device, ticket.at.column, ticket.at.row);
        ticket.newSheet = p != from && startsNewSheet(type, ticket.position);
        if (!visit(ticket))
            return false;
    }
    return true;
}
