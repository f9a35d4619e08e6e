#pragma once
// The catalogue of commercial sheets: the sheet definitions of Debian's
// glabels-data package, each mapped to a ticket type. Sheets that are not one
// grid of cards (several layouts, CD/DVD labels, continuous rolls) are left out.
#include "core/tickettype.h"
#include "printing/sheetdefinitionfile.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct CatalogSheet {
    QString brand, part, description;
    QString paperId;          // as in the definitions: "A4", "US-Letter", "Other", ...
    QString paperName;        // for the user: "A4", "US Letter", "Sonderformat 62 × 100 mm"
    QSizeF paperMm;           // empty when the paper's size is not known
    SheetLabelShape shape = SheetLabelShape::Rectangle;
    EttTyp type;              // name: brand, a space and part

    // Maker, part or description contain every word of the search, ignoring case.
    bool matches(const QString &search) const;

private:
    friend class SheetCatalog;
    bool matchesWords(const QStringList &foldedWords) const;
    QString searchText_;   // maker, part and description, case-folded
};

// One skipped file of the catalogue folder and why.
struct SkippedCatalogFile {
    QString path, reason;
};

class SheetCatalog {
public:
    // Sorted by brand and part (ignoring case).
    std::vector<CatalogSheet> sheets;
    std::vector<SkippedCatalogFile> skippedFiles;
    bool folderFound = false;

    // The folder of the installed sheet definitions (…/libglabels-3.0/templates
    // under the system's data folders); empty when the package is missing.
    static QString installedFolder();
    // The text that tells the user that the catalogue is missing and how to get it.
    static QString missingText();

    // Reads every *.xml file of the folder; an unreadable or malformed file is
    // skipped and listed, the others stay usable.
    static SheetCatalog load(const QString &folder);
    static SheetCatalog loadInstalled() { return load(installedFolder()); }

    // Indexes of the sheets that match the search, in catalogue order.
    std::vector<int> search(const QString &text) const;
    // The catalogue sheet a ticket type was taken from: same name and grid.
    const CatalogSheet *sheetOfType(const EttTyp &type) const;
};

// The ticket type of one definition; nothing when it is not one grid of cards.
// `geometry` is the definition whose label and layout are used (the equivalent
// part's for a definition that names one).
std::optional<EttTyp> ticketTypeOfSheet(const SheetDefinition &named, const SheetDefinition &geometry);
