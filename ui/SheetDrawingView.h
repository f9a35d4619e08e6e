#pragma once
// Shows the chosen catalogue sheet to scale (the drawing is printing/sheetdrawing).
#include <QWidget>

struct CatalogSheet;

class SheetDrawingView : public QWidget {
    Q_OBJECT
public:
    explicit SheetDrawingView(QWidget *parent = nullptr);
    // The sheet to show; null shows an empty area. The sheet must outlive the view's use of it.
    void setSheet(const CatalogSheet *sheet);
    const CatalogSheet *sheet() const { return sheet_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CatalogSheet *sheet_ = nullptr;
};
