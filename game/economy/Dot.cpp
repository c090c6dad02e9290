/*
 * Switches a page dot between its two looks; selecting it also deselects the others and scrolls
 * the grid.
 */
#include "game/economy/Dot.h"

#include "engine/ui/Image.h"
#include "game/economy/Pagination.h"

void Dot::Select() {
    if (isOn) return;
    isOn = true;
    if (parent) {
        parent->DeselectOthers(this);
        parent->GoToPage(dotIndex);
    }
    if (bg) selected.ApplyTo(*bg);
}

void Dot::Deselect() {
    isOn = false;
    if (bg) normal.ApplyTo(*bg);
}
