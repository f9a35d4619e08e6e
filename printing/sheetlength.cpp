/*
 * Splits a length text into a trailing run of letters, taken as the unit, and the text before it,
 * taken as the number. The result is the number times the unit's millimetres.
 */
#include "printing/sheetlength.h"

#include "core/document.h"

#include <cmath>

std::optional<double> sheetLengthMm(QStringView text)
{
    text = text.trimmed();
    qsizetype unitStart = text.size();
    // "12.5mm" gives unit "mm" and number "12.5". Plain "36" gives an empty unit, read as points:
    // 36 × MmPerInch / 72.
    while (unitStart > 0 && text[unitStart - 1].isLetter())
        --unitStart;
    const QStringView unit = text.mid(unitStart);
    const QStringView number = text.first(unitStart).trimmed();

    double mmPerUnit = 0;
    if (unit.isEmpty() || unit == u"pt")
        mmPerUnit = MmPerInch / 72;
    else if (unit == u"in")
        mmPerUnit = MmPerInch;
    else if (unit == u"mm")
        mmPerUnit = 1;
    else if (unit == u"cm")
        mmPerUnit = 10;
    else if (unit == u"pc")
        mmPerUnit = MmPerInch / 6;
    else
        return std::nullopt;

    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value * mmPerUnit;
}
