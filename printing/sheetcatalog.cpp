/*
 * Builds the catalog of label sheets from the label-template XML files in a folder, keeping only
 * sheets the program can use as ticket types. All files are read first, collecting definitions and
 * paper sizes. The first definition of each brand and part is then kept, and an equivalent part is
 * resolved to the definition that carries its geometry. That geometry becomes an EttTyp, a paper
 * description and a case-folded search text. The result is sorted by brand and part and can be
 * searched by words or matched back from a ticket type.
 */
#include "printing/sheetcatalog.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <algorithm>

namespace {
// The ranges of the ticket-type editing dialog; a sheet beyond them is no sheet
// the program could print or edit.
constexpr double MaxAcross = 3000, MaxDown = 1000;
constexpr int MaxCount = 50;

QString definitionKey(const QString &brand, const QString &part)
{
    // A newline separator keeps brand "A B" with part "C" apart from brand "A" with part "B C".
    return brand + QLatin1Char('\n') + part;
}

// A single column or row has no neighbour: files write its pitch as 0. The card
// size keeps the gap the editing dialog shows at 0 instead of a negative value.
double pitchOf(double pitch, int count, double size)
{
    // Example: a single column of 50 mm cards written with pitch 0 gets pitch 50. A pitch already
    // at least the card size is kept as it is.
    return count == 1 && pitch < size ? size : pitch;
}

QString millimetres(double mm)
{
    // Four significant digits with a German decimal comma, so 215.9 becomes "215,9".
    return QLocale(QLocale::German).toString(mm, 'g', 4);
}

struct PaperTable {
    QHash<QString, PaperSize> byId;

    PaperTable()
    {
        // Used when the folder lacks its paper-size list.
        byId.insert(QStringLiteral("A4"), {QStringLiteral("A4"), QStringLiteral("A4"), 210, 297});
        // Paper sizes read from the files replace these entries when they have the same id.
        byId.insert(QStringLiteral("US-Letter"),
                    {QStringLiteral("US-Letter"), QStringLiteral("US Letter"), 8.5 * 25.4, 11 * 25.4});
    }

    void describe(const SheetDefinition &geometry, CatalogSheet &sheet) const
    {
        sheet.paperId = geometry.paperId;
        if (geometry.paperId == u"Other") {
            sheet.paperMm = QSizeF(geometry.paperWidth, geometry.paperHeight);
            sheet.paperName = QStringLiteral("Sonderformat %1 × %2 mm")
                                  .arg(millimetres(geometry.paperWidth), millimetres(geometry.paperHeight));
        } else if (const auto it = byId.constFind(geometry.paperId); it != byId.cend()) {
            sheet.paperMm = QSizeF(it->width, it->height);
            sheet.paperName = it->name.isEmpty() ? it->id : it->name;
        } else {
            // An id that is neither "Other" nor known leaves paperMm at its default and uses the
            // id itself as the name.
            sheet.paperName = geometry.paperId;
        }
    }
};

bool catalogOrder(const CatalogSheet &a, const CatalogSheet &b)
{
    // Case-insensitive comparison decides first, and case-sensitive comparison breaks ties, so
    // "abc" and "ABC" still get a fixed order.
    for (const auto cs : {Qt::CaseInsensitive, Qt::CaseSensitive}) {
        if (const int c = a.brand.compare(b.brand, cs))
            return c < 0;
        if (const int c = a.part.compare(b.part, cs))
            return c < 0;
    }
    return false;
}
}

std::optional<EttTyp> ticketTypeOfSheet(const SheetDefinition &named, const SheetDefinition &geometry)
{
    // Only a sheet with a single label shape laid out in a single grid, of positive size and with
    // a usable shape, becomes a ticket type.
    if (geometry.broken || geometry.labelCount != 1 || geometry.layouts.size() != 1
        || geometry.shape == SheetLabelShape::Unusable || geometry.labelWidth <= 0 || geometry.labelHeight <= 0)
        return std::nullopt;
    const SheetGridLayout &grid = geometry.layouts.front();
    EttTyp type;
    type.CardWidth = geometry.labelWidth;
    type.CardHeight = geometry.labelHeight;
    type.MarginLeft = grid.left;
    type.MarginTop = grid.top;
    type.PitchX = pitchOf(grid.pitchX, grid.columns, type.CardWidth);
    type.PitchY = pitchOf(grid.pitchY, grid.rows, type.CardHeight);
    type.Columns = grid.columns;
    type.Rows = grid.rows;
    if (grid.columns > MaxCount || grid.rows > MaxCount
        || std::max({type.CardWidth, type.MarginLeft, type.PitchX}) > MaxAcross
        || std::max({type.CardHeight, type.MarginTop, type.PitchY}) > MaxDown)
        return std::nullopt;
    // The name comes from the definition that was asked for, while the geometry may come from the
    // part it is equivalent to.
    type.setTypeName(named.brand + QLatin1Char(' ') + named.part);
    return type;
}

static QStringList searchWords(const QString &search)
{
    return search.simplified().toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool CatalogSheet::matchesWords(const QStringList &words) const
{
    return std::all_of(words.cbegin(), words.cend(), [&](const QString &w) { return searchText_.contains(w); });
}

bool CatalogSheet::matches(const QString &search) const
{
    return matchesWords(searchWords(search));
}

QString SheetCatalog::installedFolder()
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("libglabels-3.0/templates"),
                                  QStandardPaths::LocateDirectory);
}

QString SheetCatalog::missingText()
{
    return QStringLiteral("Der Bogenkatalog ist nicht installiert. Die Bogendefinitionen stammen aus dem "
                          "Debian-Paket „glabels-data“; installieren Sie es mit „sudo apt install glabels-data“.");
}

SheetCatalog SheetCatalog::load(const QString &folder)
{
    SheetCatalog catalog;
    const QDir dir(folder);
    catalog.folderFound = !folder.isEmpty() && dir.exists();
    if (!catalog.folderFound)
        return catalog;

    std::vector<SheetDefinition> definitions;
    PaperTable papers;
    // Files are read in name order, which decides which of several duplicates comes first.
    for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        QString reason;
        std::optional<SheetDefinitionFile> file = readSheetDefinitionFile(path, &reason);
        if (!file) {
            // A file that cannot be read is recorded with its reason and skipped; the other files
            // still load.
            catalog.skippedFiles.push_back({path, reason});
            continue;
        }
        std::move(file->definitions.begin(), file->definitions.end(), std::back_inserter(definitions));
        for (const PaperSize &paper : file->paperSizes)
            papers.byId.insert(paper.id, paper);
    }

    // The hash holds pointers into definitions, so definitions must not grow or be reordered from
    // here on, or the pointers would dangle.
    QHash<QString, const SheetDefinition *> byPart;
    for (const SheetDefinition &def : definitions) {
        const QString key = definitionKey(def.brand, def.part);
        if (!byPart.contains(key))   // the first of duplicates counts
            byPart.insert(key, &def);
    }

    for (const SheetDefinition &def : definitions) {
        if (byPart.value(definitionKey(def.brand, def.part)) != &def)
            continue;
        // An equivalent part is looked up under the same brand; chains are followed.
        const SheetDefinition *geometry = &def;
        // An equivalent part is looked up under the original definition's brand. After 8 hops the
        // chain stops, so a cycle such as A → B → A ends with equiv still set and the sheet is
        // skipped, as is a chain leading to a missing part.
        for (int hops = 0; geometry && !geometry->equiv.isEmpty() && hops < 8; ++hops)
            geometry = byPart.value(definitionKey(def.brand, geometry->equiv));
        if (!geometry || !geometry->equiv.isEmpty())
            continue;
        std::optional<EttTyp> type = ticketTypeOfSheet(def, *geometry);
        if (!type)
            continue;
        CatalogSheet sheet;
        sheet.brand = def.brand;
        sheet.part = def.part;
        // An equivalent part that has no description of its own takes the description of the sheet
        // it points to.
        sheet.description = def.description.isEmpty() ? geometry->description : def.description;
        sheet.shape = geometry->shape;
        sheet.type = *type;
        papers.describe(*geometry, sheet);
        sheet.searchText_ = (sheet.brand + QLatin1Char(' ') + sheet.part + QLatin1Char(' ') + sheet.description)
                                .toCaseFolded();
        catalog.sheets.push_back(std::move(sheet));
    }
    // The sort is stable, so sheets that compare equal keep their file order.
    std::stable_sort(catalog.sheets.begin(), catalog.sheets.end(), catalogOrder);
    return catalog;
}

std::vector<int> SheetCatalog::search(const QString &text) const
{
    const QStringList words = searchWords(text);
    std::vector<int> found;
    // The result holds indexes into sheets. An empty search has no words and therefore matches
    // every sheet.
    for (int i = 0; i < int(sheets.size()); ++i)
        if (sheets[size_t(i)].matchesWords(words))
            found.push_back(i);
    return found;
}

const CatalogSheet *SheetCatalog::sheetOfType(const EttTyp &type) const
{
    const QString name = type.typeName();
    for (const CatalogSheet &sheet : sheets) {
        const EttTyp &t = sheet.type;
        // Matching needs the same name and exactly equal geometry values; the first sheet that
        // matches is returned.
        if (t.typeName() == name && t.CardWidth == type.CardWidth && t.CardHeight == type.CardHeight
            && t.MarginLeft == type.MarginLeft && t.MarginTop == type.MarginTop && t.PitchX == type.PitchX
            && t.PitchY == type.PitchY && t.Columns == type.Columns && t.Rows == type.Rows)
            return &sheet;
    }
    return nullptr;
}
