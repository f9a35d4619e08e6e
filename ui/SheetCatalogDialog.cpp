/*
 * Lists the sheet catalogue in a single-selection table fed by SheetCatalogModel, with a search
 * field above it, a scale drawing beside it and an info line below. Every path that can change the
 * selection ends in SheetListChange. That method hands the chosen sheet to the drawing, enables OK
 * only while a sheet is chosen, and rewrites the info line. Typing in the search field resets the
 * model; when exactly one sheet matches, it is selected at once. The dialog keeps a reference to
 * the catalogue, and both the model and the drawing read sheets from it.
 */
#include "ui/SheetCatalogDialog.h"

#include "ui/SheetCatalogModel.h"
#include "ui/SheetDrawingView.h"
#include "ui/dialogbuttons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SheetCatalogDialog::SheetCatalogDialog(const SheetCatalog &catalog, QWidget *parent)
    : QDialog(parent), catalog_(catalog)
{
    setObjectName(QStringLiteral("SheetCatalogDialog"));
    setWindowTitle(QStringLiteral("Bogenkatalog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    SearchED = new QLineEdit;
    SearchED->setObjectName(QStringLiteral("SearchED"));
    SearchED->setClearButtonEnabled(true);
    SearchED->setPlaceholderText(QStringLiteral("Hersteller, Teilenummer oder Beschreibung"));
    auto *searchLabel = new QLabel(QStringLiteral("&Suchen:"));
    searchLabel->setBuddy(SearchED);

    model_ = new SheetCatalogModel(catalog, this);
    SheetList = new QTableView;
    SheetList->setObjectName(QStringLiteral("SheetList"));
    SheetList->setAccessibleName(QStringLiteral("Bögen"));
    SheetList->setModel(model_);
    SheetList->setSelectionBehavior(QAbstractItemView::SelectRows);
    SheetList->setSelectionMode(QAbstractItemView::SingleSelection);
    SheetList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SheetList->verticalHeader()->hide();
    // Rows are the font height plus 6 px.
    SheetList->verticalHeader()->setDefaultSectionSize(SheetList->fontMetrics().height() + 6);
    SheetList->horizontalHeader()->setStretchLastSection(true);
    SheetList->setMinimumSize(640, 360);
    // The maker, part and cards-per-sheet columns share one width; the paper column, being last,
    // stretches.
    for (int column : {0, 1, 4})
        SheetList->setColumnWidth(column, 110);
    SheetList->setColumnWidth(2, 180);
    SheetList->setColumnWidth(3, 140);

    SheetDrawing = new SheetDrawingView;
    InfoLabel = new QLabel;
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);

    QDialogButtonBox *buttons = okCancelButtons(this);
    // This relies on okCancelButtons naming its OK button "OKBtn"; findChild returns null if no
    // child has that name.
    OkBtn = buttons->findChild<QPushButton *>(QStringLiteral("OKBtn"));

    auto *search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(SearchED);
    auto *body = new QHBoxLayout;
    body->addWidget(SheetList, 1);
    body->addWidget(SheetDrawing);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(body, 1);
    layout->addWidget(InfoLabel);
    layout->addWidget(buttons);

    connect(SearchED, &QLineEdit::textChanged, this, &SheetCatalogDialog::SearchEDChange);
    // selectionModel() exists only after setModel, which is why this connection comes after the
    // model is set.
    connect(SheetList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SheetCatalogDialog::SheetListChange);
    // A double click accepts only when a row is selected afterwards.
    connect(SheetList, &QTableView::doubleClicked, this, [this] {
        if (chosenSheet())
            accept();
    });
    // The first call disables OK and fills the info line before any selection exists.
    SheetListChange();
}

const CatalogSheet *SheetCatalogDialog::chosenSheet() const
{
    const QModelIndexList rows = SheetList->selectionModel()->selectedRows();
    // Only the first selected row counts; single selection allows at most one.
    return rows.isEmpty() ? nullptr : model_->sheetAt(rows.first().row());
}

void SheetCatalogDialog::SearchEDChange()
{
    model_->setSearch(SearchED->text());   // a reset drops the selection without a signal
    // When the search narrows to one sheet, that sheet is selected. selectRow emits
    // selectionChanged, so SheetListChange runs twice here with the same result.
    if (model_->rowCount() == 1)
        SheetList->selectRow(0);
    // The explicit call is needed because the reset clears the selection without a signal.
    SheetListChange();
}

void SheetCatalogDialog::SheetListChange()
{
    const CatalogSheet *sheet = chosenSheet();
    SheetDrawing->setSheet(sheet);
    OkBtn->setEnabled(sheet != nullptr);
    showInfo();
}

void SheetCatalogDialog::showInfo()
{
    // Without the catalogue folder, the missing-folder text replaces the counts.
    if (!catalog_.folderFound) {
        InfoLabel->setText(SheetCatalog::missingText());
        return;
    }
    // For example, 12 matches out of 340 sheets give "12 von 340 Bögen", followed by the chosen
    // sheet's type and paper.
    QString text = QStringLiteral("%1 von %2 Bögen").arg(model_->rowCount()).arg(catalog_.sheets.size());
    if (const CatalogSheet *sheet = chosenSheet())
        text += QStringLiteral(" · gewählt: %1, Papier %2").arg(sheet->type.typeName(), sheet->paperName);
    InfoLabel->setText(text);
}
