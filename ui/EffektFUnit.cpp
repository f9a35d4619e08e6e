/*
 * Provides a fixed-size dialog that edits a text element's effects: an outline switch and colour,
 * and a shadow switch, colour and horizontal and vertical offsets. The caller loads values with
 * setEffects, runs the dialog, and reads the result with effects(). The check boxes and offsets
 * are read straight from their widgets, while the two colours live in members that the colour
 * buttons update only when a colour is chosen.
 */
#include "ui/EffektFUnit.h"

#include "ui/dialogbuttons.h"
#include "ui/standarddialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {
// Offsets take any whole number, negative ones included.
QSpinBox *offsetField(const char *name, const QString &accessibleName)
{
    auto *field = new QSpinBox;
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(accessibleName);
    // The full int range allows any whole-number offset, negative or positive.
    field->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The offsets are stored in tenths of a millimetre; the field says so.
    field->setSuffix(QStringLiteral(" × 0,1 mm"));
    // 5 is only the starting value; setEffects overwrites it.
    field->setValue(5);
    return field;
}

QPushButton *colourButton(const char *name, const QString &accessibleName)
{
    auto *button = new QPushButton(QStringLiteral("Farbe"));
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(accessibleName);
    // With autoDefault off, pressing Enter while the button has focus does not click it, so Enter
    // does not open the colour chooser.
    button->setAutoDefault(false);
    return button;
}
}

TEffektForm::TEffektForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EffektForm"));
    setWindowTitle(QStringLiteral("Effekte"));
    // Only the title, system menu and close button are requested, so there are no minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    UmrCheck = new QCheckBox(QStringLiteral("Umrandung"));
    UmrCheck->setObjectName(QStringLiteral("UmrCheck"));
    UmrColorBtn = colourButton("UmrColorBtn", QStringLiteral("Farbe der Umrandung"));
    auto *outline = new QGroupBox(QStringLiteral("Umrandung"));
    auto *outlineRow = new QHBoxLayout(outline);
    outlineRow->addWidget(UmrCheck);
    outlineRow->addWidget(UmrColorBtn);

    SchattCheck = new QCheckBox(QStringLiteral("Schatten"));
    SchattCheck->setObjectName(QStringLiteral("SchattCheck"));
    SchattColorBtn = colourButton("SchattColorBtn", QStringLiteral("Farbe des Schattens"));
    SchattED1 = offsetField("SchattED1", QStringLiteral("Entfernung Horizontal"));
    SchattEd2 = offsetField("SchattEd2", QStringLiteral("Entfernung Vertikal"));
    auto *shadow = new QGroupBox(QStringLiteral("Schatten"));
    auto *shadowLayout = new QVBoxLayout(shadow);
    auto *shadowRow = new QHBoxLayout;
    shadowRow->addWidget(SchattCheck);
    shadowRow->addWidget(SchattColorBtn);
    auto *offsets = new QFormLayout;
    offsets->addRow(QStringLiteral("Entfernung Horizontal:"), SchattED1);
    offsets->addRow(QStringLiteral("Entfernung Vertikal:"), SchattEd2);
    shadowLayout->addLayout(shadowRow);
    shadowLayout->addLayout(offsets);

    connect(UmrColorBtn, &QPushButton::clicked, this, [this] {
        // When askColor yields no colour, the old one is kept. A chosen colour takes effect only
        // when effects() is read.
        if (auto c = askColor(this, outlineColor_))
            outlineColor_ = *c;
    });
    connect(SchattColorBtn, &QPushButton::clicked, this, [this] {
        if (auto c = askColor(this, shadowColor_))
            shadowColor_ = *c;
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outline);
    layout->addWidget(shadow);
    layout->addWidget(okCancelButtons(this));
    // The dialog gets its layout's size hint, grown to at least 302 × 227 if the hint is smaller.
    setFixedSize(sizeHint().expandedTo(QSize(302, 227)));
}

void TEffektForm::setEffects(const ElementCommands::TextEffects &fx)
{
    UmrCheck->setChecked(fx.outline);
    SchattCheck->setChecked(fx.shadow);
    // Setting the colours changes only the members; the buttons keep the caption "Farbe".
    outlineColor_ = fx.outlineColor;
    shadowColor_ = fx.shadowColor;
    SchattED1->setValue(fx.dx);
    SchattEd2->setValue(fx.dy);
}

ElementCommands::TextEffects TEffektForm::effects() const
{
    // The braces fill TextEffects by position (outline, outline colour, shadow, shadow colour, dx,
    // dy), so reordering that struct's fields would quietly swap the values.
    return {UmrCheck->isChecked(), outlineColor_, SchattCheck->isChecked(), shadowColor_, SchattED1->value(),
            SchattEd2->value()};
}
