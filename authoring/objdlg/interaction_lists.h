// The lists of the Object Interaction dialog: the items of a page a click
// can control, and the slides or markers a flow can go to, each entry with
// the object as its item data.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <qnden50/objects.h>

#include <vector>

struct bxComboEntry {
  CString text;
  qxObject* object;
};

// The page's items in order, sound items left out: a named item as
// "name (kind)"; an unnamed picture, movie, actor or internet component as
// "resource (default name)" (left out when its resource has no name); any
// other unnamed item as its default name with a running count per name.
std::vector<bxComboEntry> ObjectComboEntries(qxObject* page);
// Every slide of the presentation as "number.  name", or, without
// `slides`, every marker of every slide by its name.
std::vector<bxComboEntry> SlideOrMarkerEntries(qxObject* presentation, BOOL slides);
// Appends the entries to a drop-down list; FALSE when one cannot be added.
BOOL AppendComboEntries(CWnd* combo, const std::vector<bxComboEntry>& entries);
