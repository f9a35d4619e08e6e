/*
 * A QDoubleSpinBox for millimetre values that strips any prefix and suffix and then checks and
 * reads the text through core/decimaltext. validate, valueFromText and fixup all use bareText and
 * clamp parsed numbers into the box's range.
 */
#include "ui/MillimetreField.h"

#include "core/decimaltext.h"

#include <algorithm>

MillimetreField::MillimetreField(QWidget *parent) : QDoubleSpinBox(parent)
{
    setDecimals(2);
}

QString MillimetreField::bareText(const QString &text) const
{
    QString bare = text;
    if (!prefix().isEmpty() && bare.startsWith(prefix()))
        bare.remove(0, prefix().size());
    if (!suffix().isEmpty() && bare.endsWith(suffix()))
        bare.chop(suffix().size());
    return bare.trimmed();
}

QValidator::State MillimetreField::validate(QString &input, int &) const
{
    const QString bare = bareText(input);
    // Text that isUnfinishedDecimalText accepts may still become a number, so it is Intermediate
    // rather than Invalid and the keystroke is kept.
    if (isUnfinishedDecimalText(bare))
        return QValidator::Intermediate;
    const std::optional<double> value = parseDecimalText(bare);
    if (!value)
        return QValidator::Invalid;
    // Out of range while typing: fixed up (clamped) when the field is left.
    return *value >= minimum() && *value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

double MillimetreField::valueFromText(const QString &text) const
{
    const std::optional<double> value = parseDecimalText(bareText(text));
    // Text that cannot be parsed keeps the current value instead of jumping to a bound. A parsed
    // value is clamped: 5000 in a 0–3000 box gives 3000.
    return value ? std::clamp(*value, minimum(), maximum()) : this->value();
}

void MillimetreField::fixup(QString &input) const
{
    const std::optional<double> value = parseDecimalText(bareText(input));
    // Input that cannot be parsed is left as typed. A number is clamped and then rewritten in the
    // box's own format.
    if (value)
        input = textFromValue(std::clamp(*value, minimum(), maximum()));
}
