/*
 * Table model over a list of catalogue indexes: row r shows catalog_.sheets[rows_[r]]. setSearch
 * rebuilds that list inside a model reset, which clears any view selection. Only the display role
 * is answered, and the Column enum fixes both cell and header order.
 */
#include "ui/SheetCatalogModel.h"

#include <QLocale>

namespace {
// ColumnCount is the last enumerator, so it equals the number of columns (6); the header titles
// follow this order.
enum Column { Maker, Part, Description, CardSize, CardsPerSheet, Paper, ColumnCount };

QString millimetres(double mm)
{
    // Uses German decimal commas and at most 4 significant digits: 63.5 gives "63,5", 210 gives
    // "210".
    return QLocale(QLocale::German).toString(mm, 'g', 4);
}

QString cardSize(const CatalogSheet &sheet)
{
    // Round labels show a single diameter, taken from CardWidth.
    if (sheet.shape == SheetLabelShape::Round)
        return QStringLiteral("Ø %1 mm").arg(millimetres(sheet.type.CardWidth));
    return QStringLiteral("%1 × %2 mm").arg(millimetres(sheet.type.CardWidth), millimetres(sheet.type.CardHeight));
}
}

SheetCatalogModel::SheetCatalogModel(const SheetCatalog &catalog, QObject *parent)
    : QAbstractTableModel(parent), catalog_(catalog), rows_(catalog.search(QString()))
{
}

void SheetCatalogModel::setSearch(const QString &text)
{
    beginResetModel();
    rows_ = catalog_.search(text);
    endResetModel();
}

const CatalogSheet *SheetCatalogModel::sheetAt(int row) const
{
    // Out-of-range rows, such as -1 from an invalid index, give null.
    return row >= 0 && row < int(rows_.size()) ? &catalog_.sheets[size_t(rows_[size_t(row)])] : nullptr;
}

int SheetCatalogModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int SheetCatalogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SheetCatalogModel::data(const QModelIndex &index, int role) const
{
    const CatalogSheet *sheet = sheetAt(index.row());
    // An invalid index maps to row -1, then to null, and so to an empty value.
    if (!sheet || role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Maker: return sheet->brand;
    case Part: return sheet->part;
    case Description: return sheet->description;
    case CardSize: return cardSize(*sheet);
    case CardsPerSheet:
        // For example, 3 columns and 8 rows give "24 (3 × 8)".
        return QStringLiteral("%1 (%2 × %3)")
            .arg(sheet->type.Columns * sheet->type.Rows)
            .arg(sheet->type.Columns)
            .arg(sheet->type.Rows);
    case Paper: return sheet->paperName;
    }
    return {};
}

QVariant SheetCatalogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const titles[ColumnCount] = {"Hersteller", "Teil", "Beschreibung", "Kartengröße",
                                                    "Karten pro Blatt", "Papier"};
    // Sections outside 0..5 get no title.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}
