#pragma once
// The ticket of the comparison with glabels (bench/glabels/ticket.glabels):
// 85 × 54 mm cards, 2 × 5 on A4 (margins 15 / 13.5 mm, pitches 95 / 54 mm), a
// bold 14 pt text "Eintrittskarte Nr. [Kartennummer]" at 5 / 5 mm and a 60 × 20 mm
// Code 128 of the number at 5 / 25 mm. Backgrounds are left to the caller.
#include "core/cp1252.h"
#include "core/document.h"

inline void layOutComparisonTicket(Document &doc)
{
    EttTyp &type = doc.ticketType;
    type.CardWidth = 85;
    type.CardHeight = 54;
    type.MarginLeft = 15;
    type.MarginTop = 13.5;
    type.PitchX = 95;
    type.PitchY = 54;
    type.Columns = 2;
    type.Rows = 5;
    doc.sizePasteboardFromTicketType();
    const auto mm = [](double v) { return int32_t(mmToDocUnits(v)); };
    // The card is the middle third of the pasteboard.
    const int32_t left = mm(85), top = mm(54);
    Tobs &text = doc.pool[1];
    text.Kind = KindText;
    text.Left = left + mm(5);
    text.Top = top + mm(5);
    text.Width = mm(75);
    text.Height = mm(12);
    text.Text = toCp1252(QStringLiteral("Eintrittskarte Nr. [Kartennummer]"));
    text.FontName = "Liberation Sans";
    text.FontSize = 14;
    text.FontStyle = 1;
    Tobs &bar = doc.pool[2];
    bar.Kind = KindBarcode;
    bar.Left = left + mm(5);
    bar.Top = top + mm(25);
    bar.Width = mm(60);
    bar.Height = mm(20);
}
