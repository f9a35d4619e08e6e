#pragma once
// CSV exports of the journal for a spreadsheet: UTF-8 with a byte order mark,
// semicolons, German headers, so that LibreOffice Calc and Excel open them
// directly.
#include "journal/journal.h"

#include <QByteArray>

// "Nummer;Code;Sitzplatz;Druck;Status", one line per printed ticket.
QByteArray printedTicketsCsv(const std::vector<TicketRow> &rows);
// "Zeit;Nummer;Ergebnis", oldest first.
QByteArray doorLogCsv(const std::vector<DoorLogEntry> &newestFirst);
