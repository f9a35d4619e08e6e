/*
 * Holds the keyboard's cycling through elements and the confirmed delete; both start from
 * doc.CurrentElement.
 */
#include "editor/editorkeys.h"

#include "core/document.h"
#include "core/prompts.h"

int32_t nextElementUpward(const Document &doc)
{
    const int32_t start = doc.CurrentElement;
    if (start < 1 || start > ElementPool::SlotCount)
        return 0;
    int32_t slot = start;
    // Wraps from the last slot to 1 and skips free slots. For example, with elements in 3 and 7
    // and 7 current, the walk goes 8 up to SlotCount, then 1, 2, 3, and returns 3.
    do {
        slot = slot >= ElementPool::SlotCount ? 1 : slot + 1;
    } while (slot != start && doc.pool[slot].Kind == KindFree);
    return slot;
}

bool deleteCurrentElement(Document &doc)
{
    const int32_t slot = doc.CurrentElement;
    if (slot < 1 || slot > ElementPool::SlotCount)
        return false;
    if (showMessage(QStringLiteral("Element löschen"), QStringLiteral("Wollen Sie das Element löschen?"),
                    MsgIcon::Question, MsgYes | MsgNo)
        != MsgYes)
        return false;
    doc.pool[slot].release();
    doc.CurrentElement = 0;
    return true;
}
