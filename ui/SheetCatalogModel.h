#pragma once
// The rows of the window "Bogenkatalog": the catalogue sheets that match the
// search, one column each for maker, part, description, card size, cards per
// sheet and paper.
#include "printing/sheetcatalog.h"

#include <QAbstractTableModel>
#include <vector>

class SheetCatalogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetCatalogModel(const SheetCatalog &catalog, QObject *parent = nullptr);

    // Shows only the sheets that match; an empty search shows all.
    void setSearch(const QString &text);
    // The sheet of a row, or null.
    const CatalogSheet *sheetAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const SheetCatalog &catalog_;
    std::vector<int> rows_;   // catalogue indexes of the rows shown
};
