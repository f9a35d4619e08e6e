/*
 * Turns the editor's mouse and key events into selection, dragging, zooming, hand scrolling and
 * element creation on the document, and calls back into EditorSurfaceView for everything on
 * screen. A left press with the pointer tool either starts a drag of the current element, when
 * setdragmod finds a grab zone on it, or selects what lies under the mouse. While dragging, each
 * move erases and redraws an inverted outline of state.dragBox, and the release writes that box
 * back in finishDrag. The hand tool records the press point and scrolls on each move and on the
 * release. The card-changing operations each open an EditStep on history, so each becomes one undo
 * step when a history is set.
 */
#include "editor/editorcontroller.h"

#include "core/document.h"
#include "editor/dragit.h"
#include "editor/edithistory.h"
#include "editor/editorkeys.h"
#include "editor/hitzones.h"
#include "editor/selectionmarks.h"
#include "editor/zoomstep.h"

EditorController::EditorController(Document &doc, EditorSurfaceView &view) : doc_(doc), view_(view) {}

// Skips the view call when that cursor already shows, since setdragmod runs on every idle mouse
// move.
void EditorController::showCursor(int32_t cursor)
{
    if (cursor == state.cursor)
        return;
    state.cursor = cursor;
    view_.showCursor(cursor);
}

// DragMode and the grab offsets are reset first, so only the pointer tool over a grab zone of the
// current element leaves a mode above 0; every other case only picks a cursor.
void EditorController::setdragmod(int32_t x, int32_t y)
{
    state.DragMode = 0;
    state.GrabDx = state.GrabDy = 0;
    switch (state.tool) {
    case EditorTool::Pointer: {
        const int32_t slot = doc_.CurrentElement;
        // Slots run from 1 to SlotCount and 0 means no current element, so the pool is indexed
        // only when something is selected.
        if (slot >= 1 && slot <= ElementPool::SlotCount) {
            const Tobs &e = doc_.pool[slot];
            const ZoneHit hit = hitZone(e.PxLeft(), e.PxTop(), e.PxWidth(), e.PxHeight(), x, y);
            if (hit.mode > 0) {
                state.DragMode = hit.mode;
                state.GrabDx = hit.dx;
                state.GrabDy = hit.dy;
                showCursor(hit.cursor);
                return;
            }
        }
        showCursor(CursorArrow);
        return;
    }
    case EditorTool::Magnifier:
        showCursor(CursorMagnifier);
        return;
    case EditorTool::Hand:
        showCursor(CursorGrab);
        return;
    default:
        showCursor(CursorCreate);
        return;
    }
}

// Selects the topmost element that hitTestSlot finds, or clears the selection when it returns 0.
// It repaints when the selection changes and also whenever nothing is hit.
void EditorController::selectAt(int32_t x, int32_t y)
{
    const int slot = hitTestSlot(doc_.pool, x, y);
    if (slot != doc_.CurrentElement || slot == 0) {
        doc_.CurrentElement = slot;
        view_.paintEditor();
    }
}

void EditorController::mouseDown(EditorButton button, int32_t x, int32_t y)
{
    view_.focusKeys();
    if (button == EditorButton::Left) {
        switch (state.tool) {
        case EditorTool::Hand:
            state.HandX = x;
            state.HandY = y;
            state.DragState = DragHand;
            return;
        case EditorTool::Magnifier:
            ZoomAt(x, y, true);
            return;
        case EditorTool::Pointer:
            // After a double click opened the text dialog, the next press is consumed once, so it
            // neither drags nor reselects.
            if (state.SwallowNextPress) {
                state.SwallowNextPress = false;
                return;
            }
            setdragmod(x, y);
            // The drag works on a copy of the element's box; the element itself stays unchanged
            // until the release.
            if (state.DragMode > 0) {
                state.dragBox = boxOf(doc_.pool[doc_.CurrentElement]);
                state.DragState = DragElement;
                view_.paintEditor();
            } else {
                selectAt(x, y);
            }
            return;
        default:
            return;   // creation tools act on the release
        }
    }
    if (button == EditorButton::Right) {
        if (state.tool == EditorTool::Magnifier) {
            ZoomAt(x, y, false);
            return;
        }
        // The right button only probes the zone to choose a menu; the DragMode saved here is put
        // back afterwards.
        const int32_t keptMode = state.DragMode;
        setdragmod(x, y);
        if (state.DragMode > 0) {
            view_.showElementMenu(x, y);
        } else {
            selectAt(x, y);
            // Right-clicking an unselected element selects it first, so the element menu acts on
            // it; empty space offers the background menu instead.
            if (doc_.CurrentElement > 0)
                view_.showElementMenu(x, y);
            else
                view_.showBackgroundMenu(x, y);
        }
        state.DragMode = keptMode;
    }
}

void EditorController::mouseMove(int32_t x, int32_t y)
{
    switch (state.DragState) {
    case DragHand:
        Drag2Hand(x, y);
        return;
    case DragElement: {
        // Erase the outline drawn before, follow the mouse, draw it again.
        PixelBox b = toScreen(state.dragBox, doc_.scale);
        view_.invertOutline(b.L, b.T, b.W, b.H);
        // dragit moves or resizes dragBox according to the mode, from the mouse point, the grab
        // offset, the scale and the surface size.
        dragit(state.dragBox, state.DragMode, x, y, state.GrabDx, state.GrabDy, doc_.scale,
               doc_.surfaceWidth(), doc_.surfaceHeight());
        b = toScreen(state.dragBox, doc_.scale);
        view_.invertOutline(b.L, b.T, b.W, b.H);
        return;
    }
    default:
        // Without a drag, moving only updates the cursor for what lies under the mouse.
        setdragmod(x, y);
        return;
    }
}

void EditorController::mouseUp(EditorButton button, int32_t x, int32_t y)
{
    // Only the left button ends drags or creates elements; a right release does nothing.
    if (button != EditorButton::Left)
        return;
    switch (state.DragState) {
    case DragHand:
        Drag2Hand(x, y);
        state.DragState = DragIdle;
        return;
    case DragElement:
        finishDrag(x, y);
        return;
    default:
        if (isCreationTool(state.tool))
            createAt(x, y);
        return;
    }
}

void EditorController::finishDrag(int32_t x, int32_t y)
{
    // The step opens before the box is written back, so its snapshot holds the old position. It
    // closes when step leaves scope, after the repaint. Mode 9 is named a move and every other
    // mode a resize.
    EditStep step(history, state.DragMode == 9 ? StepName::Move : StepName::Resize);
    // The release point is applied once more, as each move did for the outline.
    dragit(state.dragBox, state.DragMode, x, y, state.GrabDx, state.GrabDy, doc_.scale, doc_.surfaceWidth(),
           doc_.surfaceHeight());
    state.DragState = DragIdle;
    const int32_t slot = doc_.CurrentElement;
    if (slot >= 1 && slot <= ElementPool::SlotCount) {
        Tobs &e = doc_.pool[slot];
        // Only a changed box is written, so a click without motion leaves the card as it was.
        if (boxOf(e) != state.dragBox) {
            e.Left = state.dragBox.Left;
            e.Top = state.dragBox.Top;
            e.Width = state.dragBox.Width;
            e.Height = state.dragBox.Height;
        }
    }
    view_.paintEditor();
}

int EditorController::createAt(int32_t x, int32_t y)
{
    // The step opens before createElement, so a cancelled image choice or a full pool ends a step
    // in which the card did not change.
    EditStep step(history, StepName::Create);
    const int slot = createElement(doc_, state.tool, x, y, state.font, screenDpi, chooseImage);
    if (slot == 0)
        return 0;
    view_.paintEditor();
    // After a successful creation the tool falls back to the pointer, both here and in the view's
    // tool display.
    state.tool = EditorTool::Pointer;
    view_.showTool(EditorTool::Pointer);
    return slot;
}

bool EditorController::deleteCurrent()
{
    // The step also spans the confirmation question; a No answer leaves the card unchanged.
    EditStep step(history, StepName::Delete);
    const int32_t slot = doc_.CurrentElement;
    if (slot < 1 || slot > ElementPool::SlotCount)
        return false;
    if (!deleteCurrentElement(doc_))
        return false;
    view_.paintEditor();
    return true;
}

void EditorController::doubleClick()
{
    const int32_t slot = doc_.CurrentElement;
    // Only a text element selected under the pointer tool opens the text dialog.
    if (state.tool != EditorTool::Pointer || slot < 1 || slot > ElementPool::SlotCount
        || doc_.pool[slot].Kind != KindText)
        return;
    state.SwallowNextPress = true;
    view_.editText(slot);
}

void EditorController::keyDown(EditorKey key)
{
    switch (key) {
    case EditorKey::Delete:
        deleteCurrent();
        return;
    case EditorKey::Up:
    case EditorKey::Down:
        // Up and Down both move to the next occupied slot upward; nothing happens without a
        // current element.
        if (doc_.CurrentElement < 1)
            return;
        doc_.CurrentElement = nextElementUpward(doc_);
        view_.paintEditor();
        return;
    default:
        return;
    }
}

void EditorController::ZoomAt(int32_t x, int32_t y, bool zoomIn)
{
    // zoomStep works from the click point and the scroll area's size and returns the new scroll
    // positions.
    const ScrollPositions pos = zoomStep(doc_, x, y, zoomIn, view_.scrollBoxWidth(), view_.scrollBoxHeight());
    // Rescaling is true only while the surface is resized and scrolled into place.
    state.Rescaling = true;
    view_.resizeSurface();
    view_.setScrollPositions(pos.h, pos.v);
    state.Rescaling = false;
    view_.paintEditor();
}

void EditorController::Drag2Hand(int32_t x, int32_t y)
{
    // Scrolls by how far the mouse has moved from the press point HandX, HandY, starting from the
    // current scroll positions.
    const ScrollPositions pos = handScroll(doc_, {view_.hPos(), view_.vPos()}, state.HandX, state.HandY, x, y);
    view_.setScrollPositions(pos.h, pos.v);
}
