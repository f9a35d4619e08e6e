#pragma once
// TNewETypForm: edits one ticket type ("Eintrittskartentyp bearbeiten").
#include "printing/sheetlayout.h"
#include "printing/tickettypefields.h"

#include <QDialog>
#include <functional>

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

class TNewETypForm : public QDialog {
    Q_OBJECT
public:
    explicit TNewETypForm(QWidget *parent = nullptr);

    void setFields(const TicketTypeFields &fields);
    TicketTypeFields fields() const;
    void setName(const QString &name);

    QLineEdit *NameED;
    QDoubleSpinBox *RLED, *ROED, *BrED, *HoED, *AHED, *AVED;
    QSpinBox *AnzHED, *AnzVED;

    // The page the tickets are printed on (the selected printer's, A4 without one).
    std::function<PageSizeMm()> pageSize;

public slots:
    // OK: a grid that reaches beyond the page is taken only when the user agrees.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
};
