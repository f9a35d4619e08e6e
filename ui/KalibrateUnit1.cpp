/*
 * Dialog for the printer fine calibration: four millimetre fields hold the left and top offsets
 * and the width and height of a test rectangle. The constructor seeds the fields from a default
 * Calibration and then replaces them with readCalibration's values. The test print button only
 * calls the testPrint callback, which the caller sets. Druckerkalibrieren1Click runs the dialog
 * modally and then writes whatever the fields hold.
 */
#include "ui/KalibrateUnit1.h"

#include "ui/MillimetreField.h"
#include "ui/modal.h"
#include "ui/screencentre.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// setRange comes before setValue because a spin box clamps the value to its current range.
QDoubleSpinBox *calibrationField(const char *name, double min, double max, double value)
{
    auto *e = new MillimetreField;
    e->setObjectName(QLatin1String(name));
    e->setDecimals(2);
    e->setSingleStep(0.1);
    e->setRange(min, max);
    e->setValue(value);
    return e;
}

} // namespace

TKalForm::TKalForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KalForm"));
    setWindowTitle(QStringLiteral("Drucker kalibrieren - Die Feineinstellung "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *explanation = new QLabel(
        QStringLiteral("Dies ist eine Feineinstellung des Druckers, die den Ausdruck verschiebt und "
                       "vergrößert/verkleinert.\nDurch diese Funktion, werden die Ausdrucke sehr genau, führen "
                       "Sie diesen Test für jeden neuen Drucker durch."));
    explanation->setWordWrap(true);

    const Calibration initial;
    // Offsets are limited to 0 to 6 mm and sizes to 95 to 105 mm; a stored width of 110 would be
    // shown as 105.
    LinksEd = calibrationField("LinksEd", 0, 6, initial.LinksEd);
    ObenEd = calibrationField("ObenEd", 0, 6, initial.ObenEd);
    BreitEd = calibrationField("BreitEd", 95, 105, initial.BreitEd);
    HochEd = calibrationField("HochEd", 95, 105, initial.HochEd);

    auto *group = new QGroupBox(QStringLiteral("Testrechteck"));
    auto *grid = new QGridLayout(group);
    // Each entry gives a label, its field and a hint, which the loop places in columns 0, 1 and 3,
    // with "mm" in column 2.
    const struct {
        const char *label;
        QDoubleSpinBox *field;
        const char *note;
    } rows[] = {{"Abstand zum linken Seitenrand:", LinksEd, "(ca. 3 mm)"},
                {"Abstand zum oberen Seitenrand:", ObenEd, "(ca. 3 mm)"},
                {"Breite des Rechtecks:", BreitEd, "(ca. 100 mm)"},
                {"Höhe des Rechtecks:", HochEd, "(ca. 100 mm)"}};
    int row = 0;
    for (const auto &r : rows) {
        auto *label = new QLabel(QString::fromUtf8(r.label));
        label->setBuddy(r.field);
        grid->addWidget(label, row, 0);
        grid->addWidget(r.field, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm")), row, 2);
        grid->addWidget(new QLabel(QString::fromUtf8(r.note)), row, 3);
        ++row;
    }
    auto *instruction = new QLabel(QStringLiteral(
        "Messen Sie auf dem Testrechteck-Ausdruck diese Werte ab und korrigieren Sie die Einstellungen entsprechend."));
    instruction->setWordWrap(true);
    // The instruction spans all four columns in the row after the last field.
    grid->addWidget(instruction, row, 0, 1, 4);

    BitBtn1 = new QPushButton(QStringLiteral("Testrechteck drucken..."));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Zurück..."));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // When no testPrint callback has been set, the click does nothing.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (testPrint)
            testPrint();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCalibration(readCalibration());
}

Calibration TKalForm::calibration() const
{
    return {LinksEd->value(), ObenEd->value(), BreitEd->value(), HochEd->value()};
}

void TKalForm::setCalibration(const Calibration &c)
{
    LinksEd->setValue(c.LinksEd);
    ObenEd->setValue(c.ObenEd);
    BreitEd->setValue(c.BreitEd);
    HochEd->setValue(c.HochEd);
}

void TKalForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring follows the base showEvent and happens on every showing, not only the first.
    centreOnScreen(*this);
}

void Druckerkalibrieren1Click(TKalForm &form)
{
    // The result of the modal run is not checked, so the fields are written however the dialog was
    // closed, including through Zurück, which only rejects.
    runModal(form);
    // A file that cannot be written is passed over, as the data files are.
    writeCalibration(form.calibration());
}
