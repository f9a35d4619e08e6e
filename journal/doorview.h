#pragma once
// What the door page shows for an answer: the large headline, its colour and
// the line under it.
#include "journal/journal.h"

struct DoorView {
    QString headline;     // "Gültig", "Bereits eingelassen", "Ungültig", "Gesperrt", "Andere Veranstaltung"
    bool admitted = false; // green when true, red otherwise
    QString detail;
};

DoorView describeDoorAnswer(const DoorAnswer &answer);

// One line of the list of last scans: "20:03:11  Karte 105  Gültig".
QString doorLogLine(const DoorLogEntry &entry);
