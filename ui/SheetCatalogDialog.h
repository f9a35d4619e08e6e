#pragma once
// The window "Bogenkatalog": searches the catalogue of commercial sheets,
// shows the chosen one to scale, and OK hands its ticket type to the caller.
#include "printing/sheetcatalog.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SheetCatalogModel;
class SheetDrawingView;

class SheetCatalogDialog : public QDialog {
    Q_OBJECT
public:
    // The catalogue must outlive the dialog.
    explicit SheetCatalogDialog(const SheetCatalog &catalog, QWidget *parent = nullptr);

    // The sheet chosen in the list, or null.
    const CatalogSheet *chosenSheet() const;

    QLineEdit *SearchED;
    QTableView *SheetList;
    SheetDrawingView *SheetDrawing;
    QLabel *InfoLabel;
    QPushButton *OkBtn;

private:
    void SearchEDChange();
    void SheetListChange();
    void showInfo();

    const SheetCatalog &catalog_;
    SheetCatalogModel *model_;
};
