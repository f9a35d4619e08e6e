/*
 * A dialog for one ticket type: its name, margins, ticket size and gaps in millimetres, and the
 * numbers of columns and rows per sheet. setFields loads a TicketTypeFields into the widgets, and
 * fields reads them back unchanged. accept builds an EttTyp from those values and checks it
 * against the page from the pageSize callback. When ticketsOffPageWarning returns a text, OK goes
 * through only if the user answers Yes. The dialog centres itself on every show.
 */
#include "ui/NewETypFUnit.h"
#include "core/prompts.h"
#include "ui/MillimetreField.h"
#include "ui/dialogbuttons.h"
#include "ui/screencentre.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QDoubleSpinBox *decimalField(const char *name, double max, double value)
{
    auto *e = new MillimetreField;
    e->setObjectName(QLatin1String(name));
    e->setRange(0, max);
    e->setDecimals(2);
    e->setValue(value);
    return e;
}

QSpinBox *countField(const char *name, int value)
{
    auto *e = new QSpinBox;
    e->setObjectName(QLatin1String(name));
    // Counts per sheet are held between 1 and 50, so a sheet has at least one column and one row.
    e->setRange(1, 50);
    e->setValue(value);
    return e;
}

QGroupBox *group(const QString &title, const QString &label1, QWidget *field1, const QString &label2,
                 QWidget *field2)
{
    auto *box = new QGroupBox(title);
    auto *form = new QFormLayout(box);
    form->addRow(label1, field1);
    form->addRow(label2, field2);
    return box;
}
}

TNewETypForm::TNewETypForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TNewETypForm"));
    setWindowTitle(QStringLiteral("Eintrittskartentyp bearbeiten"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    NameED = new QLineEdit(QStringLiteral("Kein Name"));
    NameED->setObjectName(QStringLiteral("NameED"));
    // The typed name cannot exceed EttTyp::MaxNameLength characters.
    NameED->setMaxLength(EttTyp::MaxNameLength);
    // Horizontal measures (left margin, width, horizontal gap) allow up to 3000 mm and vertical
    // ones up to 1000 mm. The defaults are a 90 × 55 mm ticket with no margins and no gaps.
    RLED = decimalField("RLED", 3000, 0);
    ROED = decimalField("ROED", 1000, 0);
    BrED = decimalField("BrED", 3000, 90);
    HoED = decimalField("HoED", 1000, 55);
    AHED = decimalField("AHED", 3000, 0);
    AVED = decimalField("AVED", 1000, 0);
    // The default grid is 2 columns by 5 rows.
    AnzHED = countField("AnzHED", 2);
    AnzVED = countField("AnzVED", 5);

    auto *nameBox = new QGroupBox(QStringLiteral("Bezeichnung für diesen Eintrittskartentyp"));
    (new QVBoxLayout(nameBox))->addWidget(NameED);

    auto *grid = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    left->addWidget(group(QStringLiteral("Ränder in mm"), QStringLiteral("Links:"), RLED, QStringLiteral("Oben:"), ROED));
    left->addWidget(group(QStringLiteral("Ausmaße in mm"), QStringLiteral("Breite:"), BrED, QStringLiteral("Höhe:"), HoED));
    right->addWidget(group(QStringLiteral("Abstände zwischen den Eintrittskarten in mm"), QStringLiteral("Horizontaler:"),
                           AHED, QStringLiteral("Vertikal:"), AVED));
    right->addWidget(group(QStringLiteral("Anzahl der Eintrittskarten pro Blatt"), QStringLiteral("Horizontal:"), AnzHED,
                           QStringLiteral("Vertikal:"), AnzVED));
    grid->addLayout(left);
    grid->addLayout(right);

    QDialogButtonBox *buttons = okCancelButtons(
        this, {QStringLiteral("&OK"), QStringLiteral("&Abbrechen"), QStringLiteral("OkBitBtn1"), QStringLiteral("CancelBitBtn2")});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameBox);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // SetFixedSize gives the dialog its layout's size hint and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TNewETypForm::setFields(const TicketTypeFields &f)
{
    RLED->setValue(f.marginLeft);
    ROED->setValue(f.marginTop);
    AHED->setValue(f.gapX);
    AVED->setValue(f.gapY);
    BrED->setValue(f.width);
    HoED->setValue(f.height);
    // The spin box range clamps the counts, so 0 shows as 1 and 80 shows as 50.
    AnzHED->setValue(int(f.columns));
    AnzVED->setValue(int(f.rows));
    NameED->setText(f.name);
}

TicketTypeFields TNewETypForm::fields() const
{
    TicketTypeFields f;
    f.marginLeft = RLED->value();
    f.marginTop = ROED->value();
    f.gapX = AHED->value();
    f.gapY = AVED->value();
    f.width = BrED->value();
    f.height = HoED->value();
    f.columns = AnzHED->value();
    f.rows = AnzVED->value();
    f.name = NameED->text();
    return f;
}

void TNewETypForm::showEvent(QShowEvent *event)
{
    // The base handler runs first, and centring is repeated on every show, not only the first.
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void TNewETypForm::setName(const QString &name)
{
    NameED->setText(name);
}

void TNewETypForm::accept()
{
    // A zero-initialised EttTyp receives the dialog's values through applyTo, so the check sees
    // the values as they are currently entered.
    EttTyp type{};
    fields().applyTo(type);
    // Without a pageSize callback, the check gets a default-constructed PageSizeMm.
    const QString warning = ticketsOffPageWarning(type, pageSize ? pageSize() : PageSizeMm{});
    // Any answer other than Yes returns without QDialog::accept, which leaves the dialog open for
    // corrections.
    if (!warning.isEmpty()
        && showMessage(QStringLiteral("Hinweis"), warning, MsgIcon::Question, MsgYes | MsgNo) != MsgYes)
        return;
    QDialog::accept();
}
