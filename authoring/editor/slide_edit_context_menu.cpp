// The slide editor's context menu: the slide menu over empty space or from
// the keyboard, the item menu over an item with the commands of the kind the
// selected items share, tracked with the right button and owned by the main
// window so that its commands are routed as menu commands.
#include <platform/afx/command_ids.h>
#include <platform/afx/ole_client_item.h>
#include <qnden50/editing.h>
#include <qndul50/bitmapmenu.h>

#include <vector>

#include "app/qnddoc.h"
#include "editor/editor_ids.h"
#include "editor/slide_edit_view.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "resources/quendar_ids.h"

namespace {

constexpr int kItemPopup = 3;
constexpr int kSlidePopup = 4;
// Where a menu asked for from the keyboard shows, from the client's top left.
constexpr int kKeyboardOffset = 4;
// The answer of qxIsSelected for an item that is not selected.
constexpr LONG kNotSelected = 24;

// An entry: its command and its text, a string (the second line of a
// two-line one when asked), a text of its own, or empty for the command's
// update handler to set.
struct bxContextEntry {
  UINT command;
  UINT text = 0;
  const char* own = nullptr;
  bool secondLine = false;
};

bool IsOneMember(qxObject* list) { return !HasNoMembers(list) && !HasSeveralMembers(list); }

// The entries the kind shared by the selection adds, and whether a
// separator follows them.
std::vector<bxContextEntry> EntriesFor(DWORD kind, qxObject* selection, bool* separator) {
  *separator = true;
  const std::vector<bxContextEntry> picture{{BX_ID_IMAGE_PROCESSING, IDS_MENU_IMAGE_PROCESSING}, {ID_CREATE_IMAGE_MAP}};
  switch (kind) {
    case qxItemType(qxKindPolygon):
    case qxItemType(qxKindBezier):
      return {{BX_ID_DUPLICATE_NODE, IDS_MENU_DUPLICATE_NODE}, {BX_ID_REMOVE_NODE, IDS_MENU_REMOVE_NODE}};
    case qxItemType(qxKindText): return {{ID_TEXT_FONT, IDS_MENU_FONT}, {ID_SPELLING_SELECTION, IDS_MENU_SPELLING}};
    case qxItemType(qxKindPicture): return IsOneMember(selection) ? picture : std::vector<bxContextEntry>{};
    case qxItemType(qxKindButton): return {{ID_BUTTON_STYLE, IDS_MENU_BUTTON_STYLE}};
    case qxItemType(qxKindGroup2): {
      bxCIterator walk;
      qxObject* group = nullptr;
      if (!IsOneMember(selection) || FindFirstMember(selection, &walk, &group) != qxOK ||
          qxIsImageMapObject(group) != qxOK)
        return {};
      return picture;
    }
    case qxItemType(qxKindChart):
      return {{ID_CHART_PROPERTIES, IDS_MENU_CHART_PROPERTIES}, {ID_CHART_DATASHEET, IDS_MENU_CHART_DATASHEET}};
    // The framework's verb-menu handling puts the object's verbs in its place.
    case qxItemType(qxKindOle): return {{ID_OLE_VERB_FIRST, 0, "OLE"}};
    case qxItemType(qxKindInternetComponent):
      *separator = false;
      return {{ID_ADD_INTERNET_COMPONENT, IDS_COMPONENT_MENU_TEXTS, nullptr, true}};
    default: return {};
  }
}

CString EntryText(const bxContextEntry& entry) {
  CString text;
  if (entry.own != nullptr) text = entry.own;
  if (entry.text == 0) return text;
  text.LoadString(entry.text);
  if (entry.secondLine) {
    const int lineEnd = text.Find('\n');
    text = lineEnd >= 0 ? text.Mid(lineEnd + 1) : CString();
  }
  return text;
}

}  // namespace

void bxCSlideEditView::OnContextMenu(CWnd*, CPoint point) {
  if (GetInPlaceItem() != nullptr) return;
  const BOOL keyboard = point.x == -1 && point.y == -1;
  CPoint client = point;
  if (keyboard) {
    client = CPoint(kKeyboardOffset, kKeyboardOffset);
    point = client;
    ClientToScreen(&point);
  } else {
    ScreenToClient(&client);
  }
  m_contextPoint = client;
  qxObject* page = GetCurrentPage();
  qxObject* hit = nullptr;
  if (!keyboard && page != nullptr) {
    RECT pageRect{};
    GetPageRect(&pageRect);
    if (HitTestItems(page, m_pViewPort, pageRect, client.x, client.y, 0, 0, &hit, 0) != qxOK) hit = nullptr;
  }
  bxCBitmapMenu menu;
  if (!menu.LoadSubMenu(IDR_DROP_MENU, hit != nullptr ? kItemPopup : kSlidePopup)) return;
  if (hit != nullptr) {
    if (qxIsSelected(m_pViewPort, page, hit) == kNotSelected) {
      qxSelect(m_pViewPort, page, hit, 0);
      RestoreTool();
    }
    qxObject* selection = GetItemSelection();
    bool separator = true;
    const std::vector<bxContextEntry> entries = EntriesFor(IsSameKindMembers(selection), selection, &separator);
    for (const bxContextEntry& entry : entries)
      menu.InsertMenu(ID_OBJECT_PROPERTIES, MF_BYCOMMAND | MF_STRING, entry.command, EntryText(entry));
    if (!entries.empty() && separator) menu.InsertMenu(ID_OBJECT_PROPERTIES, MF_BYCOMMAND | MF_SEPARATOR);
  }
  bxCQndDoc* doc = GetQndDoc();
  if (doc != nullptr && doc->m_bTemplateLayer) menu.EnableMenuItem(ID_TEXT_FONT, MF_BYCOMMAND | MF_GRAYED);
  CWnd* owner = AfxGetMainWnd();
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, owner != nullptr ? owner : this);
}
