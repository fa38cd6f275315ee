// The main window's active view as the commands see it (the current child
// of the tabbed view that it is): its live selections, its current page and
// its engine view port; null when there is no active view.
#pragma once

struct qxObject;

qxObject* GetActiveItemSelection();
qxObject* GetActivePageSelection();
// The first page of the page selection.
qxObject* GetActiveCurrentPage();
qxObject* GetActiveViewPort();
