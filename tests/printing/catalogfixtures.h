#pragma once
// A small folder of sheet definitions in the format of glabels-data: every
// unit, every label shape, equivalent parts, sheets that are no single grid
// and a malformed file.
#include <QString>

// Writes the fixture files into the folder (which must exist).
void writeCatalogFixture(const QString &folder);

// The sheets the fixture's catalogue lists, in catalogue order.
inline constexpr const char *FixtureSheetNames[] = {
    "Acme C32011-10", "Acme E1", "Acme EQ1", "Acme IN1", "Acme P100", "Acme R40", "Acme SINGLE",
    "Acme-Etikettenwerke-mit-sehr-langem-Namen Teil-123", "beta 7",
};
