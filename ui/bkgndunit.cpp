/*
 * Shows a dialog where the user picks a background image for the document and how it is arranged,
 * with a preview that draws the current image. The Open and None buttons change the image through
 * Background::open and Background::clear, and each change is followed by a repaint of the preview.
 * The radio group's ids are the arrangement numbers kept in doc_.BackgroundMode. The dialog
 * selects the document's mode whenever it is shown or becomes active again, and writes the checked
 * mode back through Background::close whenever it ends, however it is closed.
 */
#include "ui/bkgndunit.h"

#include "core/document.h"
#include "editor/pictures.h"
#include "events/logopreview.h"
#include "render/raster.h"
#include "ui/BMPOpenFUnit.h"
#include "ui/screencentre.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Builds one fixed-size bar button with its caption under the icon, using the same hint as tooltip
// and status-bar text; the object name lets the button be found by name.
QToolButton *barButton(const QString &caption, const QString &hint, const char *name, QStyle::StandardPixmap icon,
                       const QStyle *style)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setIcon(style->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(73, 49);
    return b;
}
}

BackgroundPreview::BackgroundPreview(const Document &doc, QWidget *parent) : QWidget(parent), doc_(doc)
{
    setObjectName(QStringLiteral("PreviewArea"));
    setAccessibleName(QStringLiteral("Vorschau des Hintergrundbildes"));
}

// Fills the whole widget with the palette's dark colour, then scales the whole image into the
// rectangle that logoPreviewRect derives from the image size and the widget size.
void BackgroundPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const DibImage &picture = doc_.BackgroundImage;
    if (picture.isEmpty())
        return;
    const QRect place = logoPreviewRect(DibWidth(picture), DibHeight(picture), width(), height());
    // With no room to draw, only the dark fill is shown.
    if (place.isEmpty())
        return;
    QPainterCanvasTarget target(painter);
    // The source rectangle runs from 0,0 over the image's full width and height, so the whole
    // picture is scaled into place.
    DrawDIB(target, place.x(), place.y(), place.width(), place.height(), picture, 0, 0, DibWidth(picture),
            DibHeight(picture));
}

Tbkgndform::Tbkgndform(Document &doc, TBMPOpenForm &openForm, QWidget *parent)
    : QDialog(parent), doc_(doc), openForm_(openForm)
{
    setObjectName(QStringLiteral("bkgndform"));
    setWindowTitle(QStringLiteral("Hintergrundbild auswählen"));

    OpenBtn = barButton(QStringLiteral("Ö&ffnen..."), QStringLiteral("Öffnet ein Hintergrundbild"), "OpenBtn",
                        QStyle::SP_DialogOpenButton, style());
    NoneBtn = barButton(QStringLiteral("&Keins"), QStringLiteral("Kein Hintergrundbild auswählen..."), "NoneBtn",
                        QStyle::SP_DialogDiscardButton, style());
    BackBtn = barButton(QStringLiteral("&Zurück"), QStringLiteral("Zurück zum Hauptprogramm..."), "BackBtn",
                        QStyle::SP_ArrowBack, style());
    auto *topBar = new QWidget;
    topBar->setFixedHeight(65);
    auto *top = new QHBoxLayout(topBar);
    top->addWidget(OpenBtn);
    top->addWidget(NoneBtn);
    top->addWidget(BackBtn);
    top->addStretch();

    BiggerRadio = new QRadioButton(QStringLiteral("Zentriert größer"));
    BiggerRadio->setObjectName(QStringLiteral("BiggerRadio"));
    SmallerRadio = new QRadioButton(QStringLiteral("Zentriert kleiner"));
    SmallerRadio->setObjectName(QStringLiteral("SmallerRadio"));
    TileRadio = new QRadioButton(QStringLiteral("Nebeneinander (Kacheln)"));
    TileRadio->setObjectName(QStringLiteral("TileRadio"));
    StretchRadio = new QRadioButton(QStringLiteral("Angepasst an Karte"));
    StretchRadio->setObjectName(QStringLiteral("StretchRadio"));
    // The ids, not the order on screen, are the mode numbers: Stretch 0, Smaller 1, Bigger 2, Tile
    // 3; the column below lists them in another order.
    modes_ = new QButtonGroup(this);
    modes_->addButton(StretchRadio, 0);
    modes_->addButton(SmallerRadio, 1);
    modes_->addButton(BiggerRadio, 2);
    modes_->addButton(TileRadio, 3);
    // Bigger stays checked only until showDocumentMode selects the document's own mode when the
    // dialog is shown.
    BiggerRadio->setChecked(true);
    auto *settings = new QGroupBox(QStringLiteral("Einstellungen"));
    settings->setToolTip(QStringLiteral("Wählen Sie die gewünschte Anordnung des Hintergrundbildes"));
    auto *radios = new QVBoxLayout(settings);
    for (QRadioButton *r : {BiggerRadio, SmallerRadio, TileRadio, StretchRadio})
        radios->addWidget(r);
    radios->addStretch();
    // The layout's width, or wider where a caption needs it to show in full.
    settings->setFixedWidth(std::max(184, settings->sizeHint().width()));

    PreviewArea = new BackgroundPreview(doc);
    auto *body = new QHBoxLayout;
    // Stretch factor 1 gives the preview all extra room, while the settings box keeps its fixed
    // width.
    body->addWidget(PreviewArea, 1);
    body->addWidget(settings);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(topBar);
    layout->addLayout(body, 1);
    resize(592, 405);

    connect(OpenBtn, &QToolButton::clicked, this, &Tbkgndform::openClicked);
    // Removes the image at once; the chosen arrangement is still written when the dialog ends.
    connect(NoneBtn, &QToolButton::clicked, this, [this] {
        Background::clear(doc_);
        PreviewArea->update();
    });
    // Accepting goes through done(), so leaving with this button also commits the mode.
    connect(BackBtn, &QToolButton::clicked, this, &QDialog::accept);
}

// checkedId() is -1 when no button is checked; max turns that into mode 0 (Stretch).
int Tbkgndform::checkedMode() const
{
    return std::max(0, modes_->checkedId());
}

// A stored mode with no matching id, such as 7, leaves the current check unchanged.
void Tbkgndform::showDocumentMode()
{
    if (QAbstractButton *b = modes_->button(doc_.BackgroundMode))
        b->setChecked(true);
    PreviewArea->update();
}

// The current image is cleared and the preview repainted before the file is chosen, so the old
// picture is gone while the file dialog is open.
void Tbkgndform::openClicked()
{
    Background::clear(doc_);
    PreviewArea->update();
    Background::open(doc_, chooseImageFile(openForm_));
    PreviewArea->update();
    // Back from the nested dialog the window is active again.
    showDocumentMode();
}

// Every way out (accept, reject, close box) passes through here, so the checked mode is written
// before the dialog closes.
void Tbkgndform::done(int result)
{
    // "Zurück" and the close box both commit the arrangement.
    Background::close(doc_, checkedMode());
    QDialog::done(result);
}

// Selects the document's stored mode each time the window becomes active, then lets the base class
// handle the event.
bool Tbkgndform::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        showDocumentMode();
    return QDialog::event(e);
}

// Centres only after the base class has shown the dialog, then selects the document's mode.
void Tbkgndform::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    centreOnScreen(*this);
    showDocumentMode();
}
