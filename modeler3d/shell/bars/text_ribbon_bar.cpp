/*
 * Builds the text ribbon as a toolbar whose separator items reserve room for two combo boxes, then
 * passes the face list's events on to the installed ToolbarLinks. Create makes the bar, the face
 * list and the size box in that order, because each position depends on the widths set before it.
 * The links fill both boxes at the end; with none installed the boxes stay empty and the events do
 * nothing.
 */
#include "shell/bars/text_ribbon_bar.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <iterator>

#include "shell/bars/bar_resource_ids.h"
#include "shell/bars/toolbar_links.h"

namespace {

constexpr UINT kBold = 6038;
constexpr UINT kItalic = 6039;
// Items 0 and 2 are widened to carry the boxes; items 1 and 3 stay plain gaps.
constexpr UINT kButtons[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, kBold, kItalic};
constexpr int kFaceItem = 0, kFaceWidth = 150;
constexpr int kSizeItem = 2, kSizeWidth = 50;
// The boxes' top, and the bottom of their dropped lists.
constexpr int kBoxTop = 3, kListBottom = 153;

// A stock font belongs to the system, so nobody here has to delete it.
HFONT VariableFont() { return static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT)); }

}  // namespace

BEGIN_MESSAGE_MAP(TextRibbonBar, CToolBar)
  ON_CBN_SELCHANGE(kFaceListId, OnFaceChosen)
  ON_CBN_CLOSEUP(kFaceListId, OnFaceListClosed)
END_MESSAGE_MAP()

void TextRibbonBar::OnFaceChosen() {
  if (ToolbarLinks* links = InstalledToolbarLinks()) links->UpdateFont(0);
}

// The keys go back to the view only once the list is up again: taking the
// focus while the list is down would close it and undo the pick.
void TextRibbonBar::OnFaceListClosed() {
  if (ToolbarLinks* links = InstalledToolbarLinks()) links->FocusModelView();
}

int TextRibbonBar::Create(CWnd* parent) {
  if (!CToolBar::Create(parent, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_FIXED | CBRS_FLYBY | CBRS_TOOLTIPS,
                        kTextRibbonBarId) ||
      !LoadBitmap(IDB_TEXT_RIBBON) || !SetButtons(kButtons, static_cast<int>(std::size(kButtons))))
    return 0;
  CRect item;
  GetItemRect(kFaceItem, &item);
  if (!faces_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS |
                         CBS_AUTOHSCROLL,
                     CRect(item.left, kBoxTop, item.left + kFaceWidth, kListBottom), this, kFaceListId))
    return 0;
  faces_.SetFont(VariableFont());
  // Widening item 0 pushes the later items to the right, so item 2's rectangle is read only after
  // this; read earlier, it would put the size box on top of the face list.
  SetButtonInfo(kFaceItem, kFaceListId, TBBS_SEPARATOR, kFaceWidth);

  GetItemRect(kSizeItem, &item);
  if (!sizes_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS,
                     CRect(item.left, kBoxTop, item.left + kSizeWidth, kListBottom), this, kSizeBoxId) ||
      !sizes_.SubclassEdit())
    return 0;
  sizes_.SetFont(VariableFont());
  SetButtonInfo(kSizeItem, kSizeBoxId, TBBS_SEPARATOR, kSizeWidth);

  // Filling waits until both boxes exist and the size box has its edit field attached.
  if (ToolbarLinks* links = InstalledToolbarLinks()) {
    links->FillFaceBox(faces_);
    links->FillSizeBox(sizes_);
  }
  return 1;
}
