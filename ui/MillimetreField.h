#pragma once
// A spin edit for lengths in millimetres that takes "." as well as "," as the
// decimal separator, typed or pasted (see core/decimaltext.h), whatever the
// locale's separators are.
#include <QDoubleSpinBox>

class MillimetreField : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit MillimetreField(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
    void fixup(QString &input) const override;

private:
    QString bareText(const QString &text) const;
};
