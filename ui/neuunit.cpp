/*
 * Shows a dialog that manages the list of ticket types and copies the chosen one into the caller's
 * card type. The list is read into list_ and put into the combo box when the program shows the
 * dialog, and written back and emptied whenever the dialog ends through done(). New and Edit run
 * the shared type editor modally and copy its fields into the list, Delete asks first, and Katalog
 * adds a sheet's type. After each change UpdateEttTypes rebuilds the combo box, whose entries
 * follow list_.types one to one.
 */
#include "ui/neuunit.h"

#include "core/prompts.h"
#include "printing/sheetcatalog.h"
#include "ui/SheetCatalogDialog.h"
#include "ui/NewETypFUnit.h"
#include "ui/modal.h"
#include "ui/screencentre.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QPushButton>
#include <QVBoxLayout>

static QPushButton *button(const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

TneuForm::TneuForm(TNewETypForm *typeEditor, EttTyp *cardType, QWidget *parent)
    : QDialog(parent), typeEditor_(typeEditor), cardType_(cardType)
{
    setObjectName(QStringLiteral("TneuForm"));
    setWindowTitle(QStringLiteral("Neue Eintrittskarte erstellen"));
    // Removes the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(260);
    NewBtn = button(QStringLiteral("&Neu"), "NewBtn");
    EditBtn = button(QStringLiteral("Ä&ndern"), "EditBtn");
    DelBtn = button(QStringLiteral("&Löschen"), "DelBtn");
    CatalogBtn = button(QStringLiteral("Katalog..."), "CatalogBtn");
    OkBitBtn1 = button(QStringLiteral("&OK"), "OkBitBtn1");
    OkBitBtn1->setDefault(true);
    CancelBitBtn2 = button(QStringLiteral("&Abbrechen"), "CancelBitBtn2");

    auto *groupBox = new QGroupBox(QStringLiteral("Eintrittskartentyp"));
    auto *groupLayout = new QVBoxLayout(groupBox);
    groupLayout->addWidget(new QLabel(QStringLiteral("Auswahl:")));
    groupLayout->addWidget(ComboBox1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(NewBtn);
    listButtons->addWidget(EditBtn);
    listButtons->addWidget(DelBtn);
    groupLayout->addLayout(listButtons);
    groupLayout->addWidget(CatalogBtn);

    auto *closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(OkBitBtn1);
    closeButtons->addWidget(CancelBitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupBox);
    layout->addLayout(closeButtons);
    // SetFixedSize makes the dialog take its layout's size hint and stay that size, so a wider
    // combo box widens the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(NewBtn, &QPushButton::clicked, this, &TneuForm::NewBtnClick);
    connect(EditBtn, &QPushButton::clicked, this, &TneuForm::EditBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TneuForm::DelBtnClick);
    connect(CatalogBtn, &QPushButton::clicked, this, &TneuForm::CatalogBtnClick);
    connect(OkBitBtn1, &QPushButton::clicked, this, &TneuForm::OkBitBtn1Click);
    connect(CancelBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TneuForm::LoadEttTypes()
{
    list_.load();
}

void TneuForm::SaveEttTypes()
{
    list_.save();
}

void TneuForm::FreeEttTypes()
{
    list_.types.clear();
}

// Adds the names in list order, so combo index i is list_.types[i]; after clear() the index is -1,
// so the first entry is selected when there is one.
void TneuForm::UpdateEttTypes()
{
    ComboBox1->clear();
    for (const EttTyp &t : list_.types)
        ComboBox1->addItem(t.typeName());
    if (ComboBox1->currentIndex() < 0 && ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
}

void TneuForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system; only a show started by the program
    // reloads the list and centres the dialog.
    if (!event->spontaneous()) {
        FormShow();
        centreOnScreen(*this);   // after the list may have widened the dialog
    }
}

void TneuForm::FormShow()
{
    LoadEttTypes();
    UpdateEttTypes();
    // Always starts on the first type, whatever was selected before.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

void TneuForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TneuForm::FormClose()
{
    // Additions, edits and deletions are kept even when the dialog is cancelled.
    SaveEttTypes();
    // Emptying the types after saving means the next show begins with what LoadEttTypes reads.
    FreeEttTypes();
}

void TneuForm::NewBtnClick()
{
    // The default name carries the current entry count, e.g. "Kein Name3" when three types exist.
    typeEditor_->setName(QStringLiteral("Kein Name") + QString::number(ComboBox1->count()));
    if (runModal(*typeEditor_) != QDialog::Accepted)
        return;
    EttTyp t;
    // The new type takes the editor's fields, goes to the end of the list and is selected after
    // the rebuild.
    typeEditor_->fields().applyTo(t);
    list_.types.push_back(t);
    UpdateEttTypes();
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
}

void TneuForm::EditBtnClick()
{
    const int i = ComboBox1->currentIndex();
    if (i < 0)
        return;
    // The editor starts from the selected type; on accept its fields are written back into the
    // same element and the same index is selected again.
    typeEditor_->setFields(TicketTypeFields::fromType(list_.types[size_t(i)]));
    if (runModal(*typeEditor_) != QDialog::Accepted)
        return;
    typeEditor_->fields().applyTo(list_.types[size_t(i)]);
    UpdateEttTypes();
    ComboBox1->setCurrentIndex(i);
}

void TneuForm::DelBtnClick()
{
    const int i = ComboBox1->currentIndex();
    if (i < 0)
        return;
    // Only an explicit OK deletes; Cancel or closing the box keeps the type.
    if (showMessage(QStringLiteral("Hinweis"), QStringLiteral("Hiermit löschen Sie den Kartentyp unwiederrufbar."),
                    MsgIcon::Error, MsgOk | MsgCancel)
        != MsgOk)
        return;
    // After a deletion the first type is selected, or none when the list is now empty.
    list_.remove(i);
    UpdateEttTypes();
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

void TneuForm::CatalogBtnClick()
{
    const SheetCatalog catalog = SheetCatalog::loadInstalled();
    SheetCatalogDialog dialog(catalog, this);
    // A catalogue that is accepted without a chosen sheet adds nothing.
    if (runModal(dialog) != QDialog::Accepted || !dialog.chosenSheet())
        return;
    list_.types.push_back(dialog.chosenSheet()->type);
    UpdateEttTypes();
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
}

void TneuForm::OkBitBtn1Click()
{
    const int i = ComboBox1->currentIndex();
    // With no selection, which includes an empty list, the dialog stays open after the message.
    if (i < 0) {
        showMessage(QStringLiteral("Fehler"), QStringLiteral("Sie haben keinen Kartentyp ausgewählt."),
                    MsgIcon::Error, MsgOk);
        return;
    }
    const EttTyp &chosen = list_.types[size_t(i)];
    *cardType_ = chosen;
    cardType_->setTypeName(chosen.typeName());
    accept();   // closing writes the list (FormClose)
}
