/*
 * Builds the element property pages as scroll areas inside PageControl3, one per element kind plus
 * an untitled blank page. Radio buttons are grouped in QButtonGroups whose ids are the values
 * ElementEditor passes to its commands. showState shows the tabs a PanelState allows, sets the
 * controls of the visible pages without starting their commands, and makes one page current. The
 * constructor ends with a default PanelState. The shape caption table also feeds the element menu
 * through shapeMenuCaption.
 */
#include "ui/ElementPanels.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// A shape's two captions: menu carries & accelerators, radio is the plain text.
struct ShapeNames {
    const char *menu;
    const char *radio;
};
// Indexed by shape code. The same code is the radio's group id and the menu item's index, so this
// order decides which shape each control sets.
const ShapeNames ShapeCaptions[ShapeCount] = {
    {"&Kreis", "Kreis"},
    {"&Ellipse", "Ellipse"},
    {"&Quadrat", "Quadrat"},
    {"&Rechteck", "Rechteck"},
    {"&Quadrat &abgerundet", "Quadrat abgerundet"},
    {"Rechteck a&bgerundet", "Rechteck abgerundet"},
    {"Linie &horizontal", "Linie horizontal"},
    {"Linie &vertikal", "Linie vertikal"},
    {"Linie schräg hoch", "Linie schräg hoch"},
    {"Linie schräg runter", "Linie schräg runter"},
};

// Names the widget and returns it, so creation and naming fit in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *button(const char *caption, const char *name)
{
    auto *b = named(new QPushButton(QString::fromUtf8(caption)), name);
    // Inside a dialog, this stops a button that merely has focus from becoming the default button
    // that Enter presses.
    b->setAutoDefault(false);
    return b;
}

QRadioButton *radio(const char *caption, const char *name)
{
    return named(new QRadioButton(QString::fromUtf8(caption)), name);
}

// A page whose controls stack from the top. It scrolls when the window is too
// low to show all of them.
QVBoxLayout *pageLayout(QWidget *&page, const char *name, const char *caption)
{
    // page receives the scroll area, not the inner widget, so tabs and pagesWidth see the sheet.
    // The returned layout belongs to the inner content widget.
    auto *sheet = named(new QScrollArea, name);
    sheet->setAccessibleName(QString::fromUtf8(caption));
    sheet->setFrameShape(QFrame::NoFrame);
    // Lets the content widget grow to the sheet's size, so each page's closing addStretch takes
    // the spare height.
    sheet->setWidgetResizable(true);
    // No horizontal bar: the width set from pagesWidth is meant to show the content in full.
    sheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    sheet->setWidget(content);
    page = sheet;
    return layout;
}

// The width at which every label of the pages shows in full, room for a
// vertical scroll bar included.
int pagesWidth(std::initializer_list<QWidget *> pages)
{
    // Every page must come from pageLayout, since each is cast to QScrollArea. Worked example: a
    // widest hint of 180 and a scroll-bar extent of 16 give 180 + 16 + 4 = 200.
    int widest = 0;
    for (QWidget *page : pages) {
        auto *sheet = static_cast<QScrollArea *>(page);
        widest = std::max(widest, sheet->widget()->sizeHint().width());
        widest = std::max(widest, sheet->widget()->minimumSizeHint().width());
    }
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return widest + scrollBar + 4;
}
}

// No range check: shape must be a valid code, as the table is indexed directly.
const char *shapeMenuCaption(int32_t shape) { return ShapeCaptions[shape].menu; }

ElementPanels::ElementPanels(QTabWidget *pageControl) : QObject(pageControl), PageControl3(pageControl)
{

    QVBoxLayout *figur = pageLayout(FigurSheet, "FigurSheet", "Eigenschaften Figur");
    Shapes = new QButtonGroup(this);
    for (int32_t code = 0; code < ShapeCount; ++code) {
        // Object names count from 1, so code 0 becomes RadioButton1.
        const QByteArray name = "RadioButton" + QByteArray::number(code + 1);
        ShapeRadios[size_t(code)] = radio(ShapeCaptions[code].radio, name.constData());
        // The group id is the shape code that idClicked passes to ElementEditor::setShape.
        Shapes->addButton(ShapeRadios[size_t(code)], code);
        figur->addWidget(ShapeRadios[size_t(code)]);
    }
    ColorBtn = button("Farbe...", "ColorBtn");
    UColorBtn = button("Umrandungsfarbe...", "UColorBtn");
    FilledCheck = radio("Ausgefüllt", "FilledCheck");
    BorderCheck = radio("Nur Umrandung", "BorderCheck");
    FilledBorderCheck = radio("Gefüllt und Umrandung", "FilledBorderCheck");
    FillModes = new QButtonGroup(this);
    // Ids 0, 1 and 2 are the fill modes passed to ElementEditor::setFillMode.
    FillModes->addButton(FilledCheck, 0);
    FillModes->addButton(BorderCheck, 1);
    FillModes->addButton(FilledBorderCheck, 2);
    LinieEd = named(new QSpinBox, "LinieEd");
    // The range limits what a user can enter; the starting value 1 is replaced by showState when
    // the Figur page is shown.
    LinieEd->setRange(MinLineWidth, MaxLineWidth);
    LinieEd->setSingleStep(1);
    LinieEd->setValue(1);
    auto *lineLabel = new QLabel(QStringLiteral("Linienstärke:"));
    // The buddy lets the label's focus go to the spin box.
    lineLabel->setBuddy(LinieEd);
    for (QWidget *w : std::initializer_list<QWidget *>{ColorBtn, UColorBtn, FilledCheck, BorderCheck,
                                                       FilledBorderCheck, lineLabel, LinieEd})
        figur->addWidget(w);
    figur->addStretch();

    QVBoxLayout *text = pageLayout(TextSheet, "TextSheet", "Eigenschaften Text");
    EnterTextBtn = button("Text eingeben...", "EnterTextBtn");
    Color2Btn = button("Farbe...", "Color2Btn");
    FontBtn = button("Schriftart...", "FontBtn");
    TextFXBtn = button("Texteffekte...", "TextFXBtn");
    Leftalign = radio("Linksbündig", "Leftalign");
    CenterAlign = radio("Zentriert", "CenterAlign");
    RightAlign = radio("Rechtsbündig", "RightAlign");
    Alignments = new QButtonGroup(this);
    // Ids 0–2 match the indices of the menu's align items.
    Alignments->addButton(Leftalign, 0);
    Alignments->addButton(CenterAlign, 1);
    Alignments->addButton(RightAlign, 2);
    TextRotLeftBtn = button("Nach links rotieren", "TextRotLeftBtn");
    TextRotRightBtn = button("Nach rechts rotieren", "TextRotRightBtn");
    for (QWidget *w : std::initializer_list<QWidget *>{EnterTextBtn, Color2Btn, FontBtn, TextFXBtn, Leftalign,
                                                       CenterAlign, RightAlign, TextRotLeftBtn, TextRotRightBtn})
        text->addWidget(w);
    text->addStretch();

    QVBoxLayout *bild = pageLayout(BildSheet, "BildSheet", "Eigenschaften Bild");
    SVerhCheck = named(new QCheckBox(QStringLiteral("Nicht verzerren")), "SVerhCheck");
    // Starts checked; showState sets it from the state whenever the Bild page is visible.
    SVerhCheck->setChecked(true);
    RotLeftBtn = button("Nach links rotieren", "RotLeftBtn");
    RotRightBtn = button("Nach rechts rotieren", "RotRightBtn");
    TranspBtn = button("Transparenz...", "TranspBtn");
    for (QWidget *w : std::initializer_list<QWidget *>{SVerhCheck, RotLeftBtn, RotRightBtn, TranspBtn})
        bild->addWidget(w);
    bild->addStretch();

    QVBoxLayout *barcode = pageLayout(BarcodeSheet, "BarcodeSheet", "Eigenschaften Barcode");
    NumberCode128Radio = radio("Kartennummer (Code 128)", "NumberCode128Radio");
    CheckedCode128Radio = radio("Prüfcode (Code 128)", "CheckedCode128Radio");
    CheckedQrRadio = radio("Prüfcode (QR-Code)", "CheckedQrRadio");
    BarcodeContents = new QButtonGroup(this);
    // Ids 0–2 are the barcode content values passed to ElementCommands::setBarcodeContent.
    BarcodeContents->addButton(NumberCode128Radio, 0);
    BarcodeContents->addButton(CheckedCode128Radio, 1);
    BarcodeContents->addButton(CheckedQrRadio, 2);
    for (QWidget *w : std::initializer_list<QWidget *>{NumberCode128Radio, CheckedCode128Radio, CheckedQrRadio})
        barcode->addWidget(w);
    barcode->addStretch();

    QVBoxLayout *allgemein = pageLayout(AllgemeinSheet, "AllgemeinSheet", "Eigenschaften Allgemein");
    Del1Btn = button("Löschen...", "Del1Btn");
    Front1Btn = button("Nach vorne", "Front1Btn");
    Back1Btn = button("Nach hinten", "Back1Btn");
    for (QWidget *w : std::initializer_list<QWidget *>{Del1Btn, Front1Btn, Back1Btn})
        allgemein->addWidget(w);
    allgemein->addStretch();

    PageControl3->addTab(FigurSheet, QStringLiteral("Figur"));
    PageControl3->addTab(TextSheet, QStringLiteral("Text"));
    PageControl3->addTab(BildSheet, QStringLiteral("Bild"));
    PageControl3->addTab(BarcodeSheet, QStringLiteral("Barcode"));
    PageControl3->addTab(AllgemeinSheet, QStringLiteral("Allgemein"));
    // Page made current when no element is selected; showState keeps its tab hidden.
    blank_ = named(new QWidget, "NoElementSheet");
    PageControl3->addTab(blank_, QString());
    // Set after all pages are filled, so the size hints are complete; an existing larger minimum
    // width is kept.
    PageControl3->setMinimumWidth(
        std::max(PageControl3->minimumWidth(), pagesWidth({FigurSheet, TextSheet, BildSheet, AllgemeinSheet})));
    // Starts in the default state until the editor's first CheckAllPanelOptions.
    showState(PanelState{});
}

// Only LinieEd needs blocking. The groups report idClicked and SVerhCheck reports clicked, and
// setChecked emits neither, whereas QSpinBox::setValue emits valueChanged.
void ElementPanels::showState(const PanelState &s)
{
    // Setting the controls must not run their change actions.
    const QSignalBlocker quiet(LinieEd);
    QTabWidget *tabs = PageControl3;
    tabs->setTabVisible(tabs->indexOf(FigurSheet), s.figur);
    tabs->setTabVisible(tabs->indexOf(TextSheet), s.text);
    tabs->setTabVisible(tabs->indexOf(BildSheet), s.bild);
    tabs->setTabVisible(tabs->indexOf(BarcodeSheet), s.barcode);
    tabs->setTabVisible(tabs->indexOf(AllgemeinSheet), s.allgemein);
    // The blank tab is always hidden, but the switch below can still make it current.
    tabs->setTabVisible(tabs->indexOf(blank_), false);

    // An exclusive group will not uncheck its checked button, so exclusivity is turned off while
    // clearing. For example, shape -1 finds no button, and every shape radio ends up unchecked.
    const auto check = [](QButtonGroup *group, int id) {
        if (QAbstractButton *b = group->button(id)) {
            b->setChecked(true);
            return;
        }
        // No valid value: no button of the group is checked.
        group->setExclusive(false);
        for (QAbstractButton *b : group->buttons())
            b->setChecked(false);
        group->setExclusive(true);
    };
    // Controls of hidden pages keep whatever they showed before.
    if (s.figur) {
        check(Shapes, s.shape);
        UColorBtn->setEnabled(s.borderAndFillEnabled);
        for (QAbstractButton *b : FillModes->buttons())
            b->setEnabled(s.borderAndFillEnabled);
        // With border and fill disabled, the fill radios are only greyed and keep their last
        // check.
        if (s.borderAndFillEnabled)
            check(FillModes, s.fillMode);
        LinieEd->setValue(s.lineWidth);
    }
    if (s.text)
        check(Alignments, s.textAlign);
    if (s.bild)
        SVerhCheck->setChecked(s.keepAspect);
    if (s.barcode)
        check(BarcodeContents, s.barcodeContent);

    switch (s.active) {
    case PanelPage::Figur: tabs->setCurrentWidget(FigurSheet); break;
    case PanelPage::Text: tabs->setCurrentWidget(TextSheet); break;
    case PanelPage::Bild: tabs->setCurrentWidget(BildSheet); break;
    case PanelPage::Barcode: tabs->setCurrentWidget(BarcodeSheet); break;
    case PanelPage::Allgemein: tabs->setCurrentWidget(AllgemeinSheet); break;
    case PanelPage::None: tabs->setCurrentWidget(blank_); break;
    }
}
