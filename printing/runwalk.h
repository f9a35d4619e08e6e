#pragma once
// The tickets of a run in print order, each with its sheet, its place on the
// sheet, its number and its rectangle on the device. The print job and the
// preview both walk the run through here and draw each ticket their own way.
#include "printing/sheetlayout.h"

#include <functional>

struct RunTicket {
    int32_t position = 0;     // global position p of the run
    SheetPosition at;         // sheet (0-based), column and row
    int32_t number = 0;       // the ticket number printed on it
    TicketPlace place;        // the rectangle on the device
    bool newSheet = false;    // a page break goes before it (never before the first one walked)
};

// The sheet argument of walkRun for the whole run.
constexpr int32_t AllSheets = -1;

// Calls visit for each ticket of the clamped run, in order; with a sheet
// (0-based) only for the tickets on that sheet. visit returns false to stop
// the walk, which then returns false.
bool walkRun(const EttTyp &type, const PlacementDevice &device, const PrintRun &run, int32_t sheet,
             const std::function<bool(const RunTicket &)> &visit);
