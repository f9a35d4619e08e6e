/*
 * Turns a door check answer into what the door page shows: a headline, whether the ticket counts
 * as admitted, which only a Valid status gives, and a detail line built from the ticket number,
 * seat and event fields. Event fields are looked up with the Field constants minus one; a status
 * outside the listed cases falls through to the "Ungültig" text. doorLogLine formats one log entry
 * with its time, ticket and stored result.
 */
#include "journal/doorview.h"

DoorView describeDoorAnswer(const DoorAnswer &a)
{
    const QString ticket = QStringLiteral("Karte %1").arg(a.number);
    // The Field constants count from 1, the array from 0.
    const QString title = a.event[size_t(FieldBezeichnung - 1)];
    switch (a.status) {
    case DoorStatus::Valid: {
        QStringList parts{ticket};
        // Seat and title are left out when empty, so the detail may be only the ticket text.
        if (!a.seat.isEmpty())
            parts << a.seat;
        if (!title.isEmpty())
            parts << title;
        return {QStringLiteral("Gültig"), true, parts.join(QStringLiteral(" · "))};
    }
    case DoorStatus::AdmittedBefore:
        return {QStringLiteral("Bereits eingelassen"), false,
                QStringLiteral("%1, eingelassen am %2 um %3 Uhr")
                    .arg(ticket, a.admittedAt.toString(QStringLiteral("dd.MM.yyyy")),
                         a.admittedAt.toString(QStringLiteral("HH:mm:ss")))};
    case DoorStatus::Voided:
        return {QStringLiteral("Gesperrt"), false,
                a.voidReason.isEmpty() ? ticket : QStringLiteral("%1: %2").arg(ticket, a.voidReason)};
    case DoorStatus::OtherEvent:
        return {QStringLiteral("Andere Veranstaltung"), false,
                QStringLiteral("%1 gilt für „%2“ (%3)").arg(ticket, title, a.event[size_t(FieldDatumUhrzeit - 1)])};
    case DoorStatus::Invalid:
        break;
    }
    return {QStringLiteral("Ungültig"), false, QStringLiteral("Der Code ist nicht lesbar oder nicht echt.")};
}

QString doorLogLine(const DoorLogEntry &e)
{
    // Run 0 marks a code that named no printed ticket, so a dash replaces the ticket number.
    const QString ticket = e.run == 0 ? QStringLiteral("–") : QStringLiteral("Karte %1").arg(e.number);
    return QStringLiteral("%1  %2  %3").arg(e.when.toString(QStringLiteral("HH:mm:ss")), ticket, e.result);
}
