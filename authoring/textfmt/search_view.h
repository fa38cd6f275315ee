// What the find, replace and spelling walks ask of the view they work in:
// its current page and view port, and, in the outline view, the outline's
// own showing, replacing and forgetting of a hit.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>

class bxCTextSearchView {
 public:
  virtual ~bxCTextSearchView() = default;
  virtual qxObject* CurrentPage() = 0;
  virtual qxObject* ViewPort() = 0;
  virtual BOOL IsOutline() { return FALSE; }
  // The outline shows the hit at the position of the item's plain text;
  // FALSE when it cannot (the item or paragraph is not in the outline).
  virtual BOOL ShowOutlineHit(qxObject* page, qxObject* item, LONG position, LONG length);
  virtual void ReplaceOutlineHit(const CString& text);
  virtual void ClearOutlineHit(qxObject* page);
  // While a dialog walks the text, the main window's Text bar stops
  // following the selections the walk makes.
  virtual void SetSelectionTracking(BOOL) {}
};

// The plain text of an item's text object, paragraphs split by line
// feeds; empty when it cannot be read. Positions in it are the text
// object's character positions.
CString ItemPlainText(qxObject* item);
// Selects (or with `show` FALSE removes the selection of) characters
// `position` to `position + length` of the item's text.
LONG SelectItemText(qxObject* item, BOOL show, BOOL highlight, LONG position, LONG length);
// Writes the text over the selection of the item's text object.
LONG WriteItemText(qxObject* item, const CString& text);
