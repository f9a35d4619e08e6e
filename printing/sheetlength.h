#pragma once
// Lengths of the commercial sheet definitions ("12.5mm", "0.5in", "36" = points).
#include <QStringView>
#include <optional>

// The length in millimetres; nothing for text that is not a finite length in
// one of the units pt (also when no unit is written), in, mm, cm or pc.
// Inches are taken as MmPerInch millimetres, like every inch in the program,
// so that a sheet measured in inches prints exactly on its inch grid.
std::optional<double> sheetLengthMm(QStringView text);
