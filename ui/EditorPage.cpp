/*
 * Builds the editor page: a top bar of file buttons, a tool column whose checked button selects
 * the controller's tool, a black-framed grid with two rulers around a scroll area that holds the
 * card surface, and a property panel. Mouse input on the surface and the Delete and arrow keys
 * from a hidden line edit go to the EditorController. The controller calls back through the
 * EditorSurfaceView methods to scroll, repaint, invert outlines, set the cursor and open menus.
 * Painting is buffered: EditorBuffer holds only the visible viewport, rendered at bufferOrigin_,
 * and is rebuilt when stale and copied onto the surface at that origin. The rulers redraw on every
 * scroll and every editor repaint, reading the same scroll positions.
 */
#include "ui/EditorPage.h"

#include "core/document.h"
#include "editor/editorpaint.h"
#include "editor/rulers.h"
#include "render/canvaspainter.h"
#include "ui/editorcursors.h"
#include "ui/themeicons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Only the three main buttons map to an editor button. Any other button, such as back or forward,
// returns false, and the caller drops that event.
bool editorButton(Qt::MouseButton b, EditorButton &out)
{
    switch (b) {
    case Qt::LeftButton: out = EditorButton::Left; return true;
    case Qt::RightButton: out = EditorButton::Right; return true;
    case Qt::MiddleButton: out = EditorButton::Middle; return true;
    default: return false;
    }
}

// Builds a fixed-size, auto-raised button with its text under the icon. The short hint becomes the
// tooltip, the long hint the status tip, and the caption doubles as the accessible name.
QToolButton *flatButton(const QString &caption, const QString &shortHint, const QString &longHint, const char *name,
                        QSize size)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(shortHint);
    b->setStatusTip(longHint);
    b->setAccessibleName(caption);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(size);
    return b;
}

// The drawing tools are narrow: a caption wider than its button beneath the icon
// gets a smaller font rather than being cut short.
void fitCaption(QToolButton *b)
{
    // An 8-pixel margin is kept. For a tool button 50 wide the text must fit in 42 pixels; the
    // font shrinks in 0.5-point steps and stops once it fits or reaches 6 points or below. A font
    // set in pixels reports a point size of -1, so the loop does not run for it. The function must
    // be called after the button has its fixed size, because it reads width().
    const int room = b->width() - 8;
    QFont font = b->font();
    while (QFontMetrics(font).horizontalAdvance(b->text()) > room && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    b->setFont(font);
}
}

// ---- PaintBox1 ----

EditorSurface::EditorSurface(EditorPage *page) : QWidget(nullptr), page_(page)
{
    setObjectName(QStringLiteral("PaintBox1"));
    setAccessibleName(QStringLiteral("Karte"));
    // With an opaque paint event, Qt does not clear the surface before paintEvent, so whatever the
    // buffer does not cover keeps its previous pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);   // hover feedback of the hit zones
}

void EditorSurface::paintEvent(QPaintEvent *)
{
    // The buffer is rebuilt when it was invalidated, when the view has scrolled, or when the
    // viewport has been resized. If rendering was skipped (empty viewport or RenderBusy), nothing
    // is drawn.
    if (!page_->bufferCurrent())
        page_->renderBuffer();
    if (!page_->bufferValid_)
        return;
    // The surface is the whole pasteboard, and the buffer covers only the visible part, so it is
    // drawn at the surface position of the viewport's top-left pixel. For example, scrolled to
    // 120, 40, the image lands at (120, 40).
    QPainter(this).drawImage(page_->bufferOrigin_, page_->EditorBuffer);
}

void EditorSurface::mousePressEvent(QMouseEvent *event)
{
    EditorButton b;
    // Positions are in surface pixels, rounded from Qt's floating-point position by toPoint.
    if (editorButton(event->button(), b))
        page_->controller_.mouseDown(b, event->position().toPoint().x(), event->position().toPoint().y());
}

void EditorSurface::mouseMoveEvent(QMouseEvent *event)
{
    // Moves are forwarded with or without a button held, which the mouse tracking set in the
    // constructor makes possible.
    page_->controller_.mouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void EditorSurface::mouseReleaseEvent(QMouseEvent *event)
{
    EditorButton b;
    if (editorButton(event->button(), b))
        page_->controller_.mouseUp(b, event->position().toPoint().x(), event->position().toPoint().y());
}

void EditorSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The double click comes first, then the pair's second press (which it may swallow).
    if (event->button() == Qt::LeftButton)
        page_->controller_.doubleClick();
    // Qt's own double-click handler would call mousePressEvent itself. Overriding it means the
    // press has to be forwarded here, or the controller would miss the second press.
    mousePressEvent(event);
}

// ---- TRuler, LRuler ----

RulerStrip::RulerStrip(EditorPage *page, Qt::Orientation orientation) : page_(page), orientation_(orientation)
{
    // A ruler is 20 pixels thick across its axis; the layout gives it its length.
    const bool top = orientation == Qt::Horizontal;
    setObjectName(QLatin1String(top ? "TRuler" : "LRuler"));
    setAccessibleName(QLatin1String(top ? "Lineal oben" : "Lineal links"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (top)
        setFixedHeight(20);
    else
        setFixedWidth(20);
}

void RulerStrip::paintEvent(QPaintEvent *)
{
    // Drawn into a temporary bitmap of the strip's size, then copied onto it.
    QImage strip(size(), QImage::Format_RGB32);
    {
        QPainter painter(&strip);
        PainterCanvas canvas(painter, &strip);
        const Document &doc = page_->doc_;
        RulerView view;
        view.width = width();
        view.height = height();
        // Both rulers read their resolution, scroll offset and surface length along their own
        // axis. The card's size in millimetres comes from the document's ticket type, so the marks
        // line up with the surface.
        view.screenDpi = page_->controller_.screenDpi;
        if (orientation_ == Qt::Horizontal) {
            view.scrollPos = page_->hPos();
            view.surfaceLength = page_->PaintBox1->width();
            view.cardMm = doc.ticketType.CardWidth;
            drawTopRuler(canvas, view);
        } else {
            view.scrollPos = page_->vPos();
            view.surfaceLength = page_->PaintBox1->height();
            view.cardMm = doc.ticketType.CardHeight;
            drawLeftRuler(canvas, view);
        }
    }
    QPainter(this).drawImage(0, 0, strip);
}

// ---- the page ----

EditorPage::EditorPage(Document &doc, EditorPageInputs inputs, QWidget *parent)
    : QWidget(parent), doc_(doc), inputs_(std::move(inputs)), controller_(doc, *this)
{
    setObjectName(QStringLiteral("EditorPage"));
    // Without a screen, the controller keeps whatever screenDpi it started with.
    if (QScreen *s = screen())
        controller_.screenDpi = s->logicalDotsPerInchX();

    auto *topBar = new QWidget;
    buildTopBar(topBar);
    QWidget *toolBar = buildToolBar();
    QWidget *editing = buildEditingArea();

    // Property panel: its pages come with the element commands.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel10"));
    // At least its layout width, and as wide as the widest label of its pages needs.
    panel->setMinimumWidth(145);
    // The panel does not grow sideways; the editing area, added with stretch 1, takes all extra
    // width.
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    PageControl3 = new QTabWidget;
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    PageControl3->setAccessibleName(QStringLiteral("Eigenschaften"));
    PageControl3->setDocumentMode(true);   // tabs drawn as flat buttons
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(PageControl3);

    // Both menus are parented to the page and start empty.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setTitle(QStringLiteral("Objekt"));
    PopupMenu1->setAccessibleName(QStringLiteral("Objektmenü"));
    PBoxPopup = new QMenu(this);
    PBoxPopup->setObjectName(QStringLiteral("PBoxPopup"));
    PBoxPopup->setTitle(QStringLiteral("Hintergrund"));
    PBoxPopup->setAccessibleName(QStringLiteral("Hintergrundmenü"));

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(toolBar);
    body->addWidget(editing, 1);
    body->addWidget(panel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar);
    layout->addLayout(body, 1);
}

void EditorPage::buildTopBar(QWidget *topBar)
{
    topBar->setObjectName(QStringLiteral("SpeedBar2"));
    // A height of 56 minus the 3-pixel top and bottom margins leaves exactly the 50 pixels of each
    // button's height.
    topBar->setFixedHeight(56);
    auto *top = new QHBoxLayout(topBar);
    top->setContentsMargins(8, 3, 8, 3);
    top->setSpacing(0);   // buttons at x = 8, 88, 168 and, after a gap, 264
    const QSize size(80, 50);
    // The lambda passes the hint as both the tooltip and the status tip.
    const auto button = [&](const char *caption, const char *hint, const char *name) {
        return flatButton(QString::fromUtf8(caption), QString::fromUtf8(hint), QString::fromUtf8(hint), name, size);
    };
    NewFileBtn = button("Neu...", "Neue Datei erstellen", "NewFileBtn");
    OpenFileBtn = button("Öffnen...", "Öffnet eine Visitenkarte", "OpenFileBtn");
    SaveFileBtn = button("Speichern", "Speichert die Vistenkarte", "SaveFileBtn");
    BackgroundBtn = button("Hintergrund", "Hintergrund auswählen", "BackgroundBtn");
    BackgroundBtn->setEnabled(false);   // until the background dialog is wired to it
    NewFileBtn->setIcon(themeIcon("document-new"));
    OpenFileBtn->setIcon(themeIcon("document-open"));
    SaveFileBtn->setIcon(themeIcon("document-save"));
    BackgroundBtn->setIcon(themeIcon("preferences-desktop-wallpaper"));
    for (QToolButton *b : {NewFileBtn, OpenFileBtn, SaveFileBtn})
        top->addWidget(b);
    connect(NewFileBtn, &QToolButton::clicked, this, &EditorPage::newRequested);
    connect(OpenFileBtn, &QToolButton::clicked, this, &EditorPage::openRequested);
    connect(SaveFileBtn, &QToolButton::clicked, this, &EditorPage::saveRequested);
    top->addSpacing(16);
    top->addWidget(BackgroundBtn);
    top->addStretch();
}

// Each tool's button id in the group is int(EditorTool). activeTool and showTool rely on this
// mapping to convert between buttons and tools.
QWidget *EditorPage::buildToolBar()
{
    auto *toolBar = new QWidget;
    toolBar->setObjectName(QStringLiteral("Toolbar"));
    toolBar->setFixedWidth(57);
    auto *tools = new QVBoxLayout(toolBar);
    tools->setContentsMargins(3, 3, 3, 3);
    tools->setSpacing(0);
    Tools = new QButtonGroup(this);
    // With an exclusive group, checking one tool unchecks the others, so exactly one tool button
    // is down once the pointer is checked below.
    Tools->setExclusive(true);
    struct ToolDef { EditorTool tool; const char *caption, *name, *shortHint, *longHint; QToolButton **field; };
    const ToolDef defs[] = {
        {EditorTool::Pointer, "Zeiger", "SpeedItem3", "Verändert Objekte", "Verändert Objekte", &SpeedItem3},
        {EditorTool::Magnifier, "Lupe", "SpeedZoom", "Vergrößert oder Verkleinert", "Vergrößert oder Verkleinert", &SpeedZoom},
        {EditorTool::Hand, "Hand", "SpeedHand", "Verschiebt den sichtbaren Ausschnitt", "Verschiebt den sichtbaren Ausschnitt", &SpeedHand},
        {EditorTool::Figure, "Figur", "SpeedItem1", "Fügt eine geometrische Figur ein", "Fügt eine geometrische Figur ein", &SpeedItem1},
        {EditorTool::Text, "Text", "SpeedItem2",
         "Fügt Text ein - Sie müssen auf das Textfeld doppelklicken, um Text einzugeben",
         "Fügt Text ein - Sie müssen auf das Textfeld doppelklicken, um Text einzugeben", &SpeedItem2},
        {EditorTool::Image, "Bild", "SpeedItem10", "Fügt ein Bild ein", "Fügt ein Bild ein", &SpeedItem10},
        {EditorTool::Barcode, "Barcode", "BarcodeBtn", "Fügt einen Barcode mit der Kartennummer ein",
         "Fügt einen Barcode mit der Kartennummer ein", &BarcodeBtn},
    };
    for (const ToolDef &d : defs) {
        QToolButton *b = flatButton(QString::fromUtf8(d.caption), QString::fromUtf8(d.shortHint),
                                    QString::fromUtf8(d.longHint), d.name, QSize(50, 54));
        b->setCheckable(true);
        Tools->addButton(b, int(d.tool));
        fitCaption(b);
        tools->addWidget(b);
        *d.field = b;
    }
    // setChecked does not emit idClicked, so this only marks the button; the controller learns a
    // tool only through the connection at the end of this function.
    SpeedItem3->setChecked(true);
    // The drawing tools have no standard icon names: they show our own.
    SpeedItem3->setIcon(ownIcon("pelladromika-pointer"));
    SpeedZoom->setIcon(themeIcon("zoom-in"));
    SpeedHand->setIcon(ownIcon("pelladromika-hand"));
    SpeedItem1->setIcon(ownIcon("pelladromika-figure"));
    SpeedItem2->setIcon(ownIcon("pelladromika-text"));
    SpeedItem10->setIcon(ownIcon("pelladromika-picture"));
    BarcodeBtn->setIcon(ownIcon("pelladromika-barcode"));
    tools->addStretch();
    // idClicked fires only on a user click, so programmatic checks from showTool do not loop back
    // into setTool.
    connect(Tools, &QButtonGroup::idClicked, this, [this](int id) { controller_.setTool(EditorTool(id)); });
    return toolBar;
}

QWidget *EditorPage::buildEditingArea()
{
    auto *editing = new QWidget;
    // The grid is TRuler across the top row, with LRuler on the left and the scroll area on the
    // right of the second row.
    editing->setObjectName(QStringLiteral("GolbalPanel"));
    editing->setAutoFillBackground(true);
    // The black frame around the rulers and the workspace; only the panel's own
    // background is black, not the scroll bars or the workspace it passes on.
    QPalette frame = editing->palette();
    frame.setColor(QPalette::Window, Qt::black);
    editing->setPalette(frame);
    auto *grid = new QGridLayout(editing);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    // KeyEdit holds the editor's keyboard focus; it lies behind the scroll area.
    KeyEdit = new QLineEdit(editing);
    KeyEdit->setObjectName(QStringLiteral("KeyEdit"));
    KeyEdit->setAccessibleName(QStringLiteral("Editor-Tastatur"));
    // KeyEdit is a child of the panel but not part of the grid, so it keeps this fixed geometry.
    // It is covered once lower() below puts it beneath its siblings.
    KeyEdit->setGeometry(30, 30, 20, 20);
    // The filter catches the editor keys before the line edit treats them as text.
    KeyEdit->installEventFilter(this);

    TRuler = new RulerStrip(this, Qt::Horizontal);
    LRuler = new RulerStrip(this, Qt::Vertical);
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("Arbeitsfläche"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The Dark role is the colour the scroll area shows around the surface. renderBuffer fills the
    // buffer with the same colour, so the rendered part and the area around it match.
    ScrollBox1->setBackgroundRole(QPalette::Dark);   // the workspace colour
    QPalette workspace = ScrollBox1->palette();
    workspace.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    ScrollBox1->setPalette(workspace);
    PaintBox1 = new EditorSurface(this);
    ScrollBox1->setWidget(PaintBox1);
    // The viewport is filtered so that a press beside the surface also moves focus to KeyEdit.
    ScrollBox1->viewport()->installEventFilter(this);
    grid->addWidget(TRuler, 0, 0, 1, 2);
    grid->addWidget(LRuler, 1, 0);
    grid->addWidget(ScrollBox1, 1, 1);
    // This must come after the rulers and the scroll area have become children of the panel,
    // because lower() only moves KeyEdit below siblings that already exist.
    KeyEdit->lower();

    // The rulers follow scrolling.
    for (QScrollBar *bar : {ScrollBox1->horizontalScrollBar(), ScrollBox1->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            TRuler->update();
            LRuler->update();
        });
    return editing;
}

bool EditorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        focusKeys();   // a press around the surface also gives the editor the keys
    } else if (watched == KeyEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Delete, Up and Down go to the controller and are consumed, so the hidden field never
        // edits its own text with them. Every other key reaches the line edit normally.
        if (key == Qt::Key_Delete || key == Qt::Key_Up || key == Qt::Key_Down) {
            controller_.keyDown(key == Qt::Key_Delete ? EditorKey::Delete
                                : key == Qt::Key_Up   ? EditorKey::Up
                                                      : EditorKey::Down);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

EditorTool EditorPage::activeTool() const
{
    // Returns -1 cast to EditorTool when no button is checked; since the pointer is checked at
    // build time, one always is in the exclusive group.
    return EditorTool(Tools->checkedId());
}

void EditorPage::sizeSurface()
{
    // The minimum of 1 keeps the widget valid when the document reports a zero or negative surface
    // size.
    PaintBox1->setFixedSize(std::max(1, doc_.surfaceWidth()), std::max(1, doc_.surfaceHeight()));
}

void EditorPage::centreSurface()
{
    centreNow();
    // Centring runs at once, and it is repeated after showing if the page was hidden, because a
    // hidden page's viewport size is not yet the laid-out one.
    centrePending_ = !isVisible();
}

void EditorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (centrePending_) {
        centrePending_ = false;
        // After the layout has given the scroll area its size and ranges.
        QTimer::singleShot(0, this, &EditorPage::centreNow);
    }
}

void EditorPage::centreNow()
{
    // Position (surface − visible) div 2; the scroll bars limit it to their range.
    const QSize visible = ScrollBox1->viewport()->size();
    // For a surface 1000 wide in a viewport 600 wide, the position is 200. For a surface 401 wide,
    // integer division gives (401 − 600) / 2 = −99, which the scroll bar clamps to 0.
    setScrollPositions((PaintBox1->width() - visible.width()) / 2, (PaintBox1->height() - visible.height()) / 2);
}

bool EditorPage::bufferCurrent() const
{
    // Any scroll step changes the scroll position, so the origin no longer matches. The buffer
    // then counts as stale and is rendered again at the next paint.
    return bufferValid_ && bufferOrigin_ == QPoint(hPos(), vPos())
        && EditorBuffer.size() == ScrollBox1->viewport()->size();
}

void EditorPage::renderBuffer()
{
    // The buffer has the size of the visible area; only that part is rendered.
    const QSize visible = ScrollBox1->viewport()->size();
    // Skipping leaves bufferValid_ as it was, so after an invalidation the surface draws nothing
    // until a render succeeds.
    if (visible.isEmpty() || RenderBusy())
        return;
    // The image is reallocated only when the viewport size changes; otherwise it is reused and
    // cleared by the fill.
    if (EditorBuffer.size() != visible)
        EditorBuffer = QImage(visible, QImage::Format_RGB32);
    EditorBuffer.fill(ScrollBox1->palette().color(QPalette::Dark));
    // The origin is recorded before painting, so the view passed to paintEditor and the later
    // drawImage in paintEvent use the same scroll position.
    bufferOrigin_ = QPoint(hPos(), vPos());
    {
        QPainter painter(&EditorBuffer);
        PainterCanvas canvas(painter, &EditorBuffer);
        EditorView view;
        view.surfaceWidth = PaintBox1->width();
        view.surfaceHeight = PaintBox1->height();
        view.hPos = bufferOrigin_.x();
        view.vPos = bufferOrigin_.y();
        ::paintEditor(canvas, doc_, inputs_.renderInputs(), view, inputs_.firstTicketNumber(), controller_.state);
    }
    // The validity flag is set only after the painter's scope has ended, when the painting is
    // complete.
    bufferValid_ = true;
}

void EditorPage::repaintSurface()
{
    if (RenderBusy())
        return;
    // The panels are brought in line before the render, even while rescaling.
    emit checkAllPanelOptions();
    // While the controller is rescaling, the buffer is neither invalidated nor redrawn, and only
    // the rulers are updated.
    if (!controller_.state.Rescaling) {
        bufferValid_ = false;
        // Rendering straight away, rather than at the next paint, gives invertOutline a current
        // buffer to draw on. A hidden surface is rendered later by paintEvent.
        if (PaintBox1->isVisible())
            renderBuffer();
        PaintBox1->update();
    }
    TRuler->update();
    LRuler->update();
}

int32_t EditorPage::hPos() const
{
    // The scroll bar values are the surface coordinates of the viewport's top-left pixel, and
    // bufferOrigin_ is compared against them.
    return ScrollBox1->horizontalScrollBar()->value();
}

int32_t EditorPage::vPos() const
{
    return ScrollBox1->verticalScrollBar()->value();
}

int32_t EditorPage::scrollBoxWidth() const
{
    // This is the whole scroll area's width, scroll bars included, not just the viewport's.
    return ScrollBox1->width();
}

int32_t EditorPage::scrollBoxHeight() const
{
    return ScrollBox1->height();
}

void EditorPage::setScrollPositions(int32_t h, int32_t v)
{
    // QScrollBar::setValue clamps to the bar's range, and each change emits valueChanged, which
    // updates both rulers.
    ScrollBox1->horizontalScrollBar()->setValue(h);
    ScrollBox1->verticalScrollBar()->setValue(v);
}

void EditorPage::invertOutline(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Straight onto what the surface shows; the card is not rendered again.
    if (!bufferCurrent())
        return;
    {
        QPainter painter(&EditorBuffer);
        PainterCanvas canvas(painter, &EditorBuffer);
        // Surface coordinates become buffer coordinates by subtracting the origin. For example,
        // left 150 with the origin at x 100 gives 50. The frame is passed as left, top, right and
        // bottom.
        canvas.invertFrame(left - bufferOrigin_.x(), top - bufferOrigin_.y(), left + width - bufferOrigin_.x(),
                           top + height - bufferOrigin_.y());
    }
    // Only the surface is updated, and paintEvent shows the edited buffer without re-rendering
    // because the buffer still counts as current.
    PaintBox1->update();
}

void EditorPage::showCursor(int32_t cursor)
{
    PaintBox1->setCursor(editorCursor(cursor));
}

void EditorPage::showElementMenu(int32_t x, int32_t y)
{
    // PopItUp
    emit elementMenuAboutToShow(doc_.CurrentElement);
    // The signal is emitted before the popup so that receivers can set up the items for that
    // element. The surface-local point is mapped to screen coordinates for popup().
    PopupMenu1->popup(PaintBox1->mapToGlobal(QPoint(x, y)));
}

void EditorPage::showBackgroundMenu(int32_t x, int32_t y)
{
    emit backgroundMenuAboutToShow();
    // The background menu follows the same order: the signal first, then the popup at the mapped
    // point.
    PBoxPopup->popup(PaintBox1->mapToGlobal(QPoint(x, y)));
}

void EditorPage::editText(int32_t slot)
{
    emit textEditRequested(slot);
}

void EditorPage::showTool(EditorTool tool)
{
    // A tool with no button in the group is ignored. setChecked does not emit idClicked, so the
    // controller is not told its own tool again.
    if (QAbstractButton *b = Tools->button(int(tool)))
        b->setChecked(true);
}

void EditorPage::focusKeys()
{
    // MouseFocusReason is passed as the reason the focus change reports.
    KeyEdit->setFocus(Qt::MouseFocusReason);
}
