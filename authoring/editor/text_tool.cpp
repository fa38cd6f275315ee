// The text tool: new boxes, in-place editing of text items and button
// labels, resizing the edited box, and the in-place editor's notifications.
#include "editor/text_tool.h"

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "objects/measures.h"
#include "objects/object_creation.h"
#include "objects/text_formats.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"

#include <platform/afx/control_bars.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qnden50/undo.h>

#include <algorithm>

namespace {

constexpr DWORD kTypeText = qxItemType(qxKindText);
constexpr DWORD kTypeButton = qxItemType(qxKindButton);
constexpr DWORD kTypeSlide = 0x0300;
constexpr LONG kUndoClear = 1;
constexpr LONG kUndoNewText = 5;
constexpr LONG kUndoTyping = 61;
constexpr LONG kBodyTextStyle = 5;  // "Body Text"
// The reach is half open: a handle at x 100 takes pointer positions 98 to 101, a square of four by
// four pixels.
constexpr LONG kHandleReach = 2;
constexpr UINT kCmdTextAttributes = 40500;
constexpr UINT kCmdTextBullets = 40502;
constexpr UINT kCmdObjectInteraction = 40402;

// Pixels at the zoom (unit 3) as inches.
qxMeasure PixelsToInches(LONG pixels, WORD zoom) {
  // The measure packs the zoom into the high word and the pixel count into the low one: zoom 100
  // and 50 pixels make 0x00640032. The cast to WORD keeps the sign bits of a negative count out of
  // the zoom.
  const qxMeasure screen{qxUnitScreen, static_cast<LONG>((static_cast<DWORD>(zoom) << 16) | static_cast<WORD>(pixels))};
  qxMeasure inches{qxUnitInches, 0};
  qxConvertMeasure(&screen, qxUnitInches, 0, &inches);
  return inches;
}

// Only the low word of the converted value is the pixel count; it is read as signed, so results
// lie between -32768 and 32767.
LONG MeasureToZoomPixels(const qxMeasure& m, WORD zoom) {
  qxMeasure pixels{qxUnitScreen, 0};
  qxConvertMeasure(&m, qxUnitScreen, zoom, &pixels);
  return static_cast<SHORT>(pixels.value & 0xFFFF);
}

// TRUE when no paragraph of the text item holds a character.
BOOL HasEmptyText(qxObject* item) {
  // The same record goes back into each call and carries the position in the outline, so it must
  // not be cleared inside the loop. An item without paragraphs counts as empty too.
  qxOutlineParagraph paragraph{};
  while (qxGetOutlineParagraph(item, &paragraph) == qxOK && paragraph.item != nullptr)
    if (!paragraph.text.IsEmpty()) return FALSE;
  return TRUE;
}

// The click that opened the editor lands in it: the caret goes to the
// character under the pointer, as a click into the open editor puts it.
void PlaceCaretAtPointer(HWND editor) {
  if (editor == 0) return;
  const DWORD at = ::GetMessagePos();
  // The signed macros matter: screen positions left of or above the primary monitor are negative.
  POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  ::ScreenToClient(editor, &point);
  RECT client{};
  ::GetClientRect(editor, &client);
  // When the pointer is outside the editor's client area, no click is passed on and the caret
  // stays where the editor put it.
  if (!::PtInRect(&client, point)) return;
  // Mouse messages carry client coordinates, hence the conversion above. The release follows the
  // press at the same point, so the editor sees a complete click and not the start of a drag.
  const LPARAM where = MAKELONG(point.x, point.y);
  ::SendMessage(editor, WM_LBUTTONDOWN, MK_LBUTTON, where);
  ::SendMessage(editor, WM_LBUTTONUP, 0, where);
}

}  // namespace

bxCTextTool::bxCTextTool(bxCSlideEditView* view) : bxCEditTool(view), m_rubberBand(view) {
  StartTracking(kNoPoint, kNoPoint, view->GetItemSelection());
  GetResizeHandles(m_handles);
}

bxCTextTool::~bxCTextTool() = default;

// The handles are a cached copy, relative to the page's corner. They have to be fetched again
// whenever the selection or the box's size, position or rotation changes, or HandleAt tests the
// old places.
void bxCTextTool::FetchHandles() {
  StartTracking(kNoPoint, kNoPoint, m_pView->GetItemSelection());
  GetResizeHandles(m_handles);
}

// kNoPoint marks that there is no press or last position; OnScroll relies on it to leave unset
// points alone.
void bxCTextTool::ResetPoints() { m_ptDown = m_ptLast = {kNoPoint, kNoPoint}; }

// Returns the index of the first handle within reach of a client point, or -1. The page's corner
// is added on each call, so the cached handles stay right when the page scrolls.
LONG bxCTextTool::HandleAt(POINT point) {
  RECT pageRect{};
  m_pView->GetPageRect(&pageRect);
  for (size_t i = 0; i < m_handles.size(); ++i) {
    const POINT h = m_handles[i];
    if (h.x == kMissingHandle) continue;
    const LONG hx = h.x + pageRect.left;
    const LONG hy = h.y + pageRect.top;
    if (point.x >= hx - kHandleReach && point.x < hx + kHandleReach && point.y >= hy - kHandleReach &&
        point.y < hy + kHandleReach)
      return static_cast<LONG>(i);
  }
  return -1;
}

// While an item is edited, a press either takes a resize handle or ends the edit. Otherwise a
// press on a text or button opens that item, and a press anywhere else starts the band for a new
// box.
void bxCTextTool::OnButtonDown(bxCToolHost* host, UINT, LONG x, LONG y) {
  const POINT point{x, y};
  if (host->GetEditedObject() != nullptr) {
    const LONG handle = HandleAt(point);
    if (handle >= 0) {
      m_ptDown = point;
      m_nHandle = handle;
      host->SetState(bxStateHandlePressed, nullptr, kStateKindCapture);
    } else {
      host->SetState(bxStateFinish, nullptr, kStateKindPlain);
    }
    return;
  }
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  if (page == nullptr) return;
  qxObject* item = nullptr;
  HitTestItems(page, m_pView->GetPort(), pageRect, x, y, 0, 0, &item, 1);
  const DWORD type = TypeCodeOf(item);
  if (type == kTypeText || type == kTypeButton) {
    qxSelect(m_pView->GetPort(), page, item, 0);
    FetchHandles();
    // The kind bxEditClicked makes BeginEdit pass this click on to the editor, so the caret lands
    // under the pointer.
    host->SetState(bxStateEditObject, item, bxEditClicked);
    return;
  }
  m_ptDown = point;
  m_rubberBand.Anchor(x, y);
  host->SetState(bxStateNewTextBox, nullptr, kStateKindPlain);
}

void bxCTextTool::OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) {
  const POINT point{x, y};
  switch (host->GetState()) {
    case bxStateHandlePressed:
    case bxStateResizing: {
      // The distance is counted from the press, not from the last move: pressed at (100, 50),
      // moves to (110, 45) and (120, 50) give (10, -5) and then (20, 0).
      const POINT delta{x - m_ptDown.x, y - m_ptDown.y};
      // Tracking starts with the first move, not with the press. The change to bxStateResizing
      // below makes Press run once for each drag and lets OnButtonUp tell a drag from a mere click
      // on a handle.
      if (host->GetState() == bxStateHandlePressed) {
        Press(qxTrackSizing, POINT{0, 0}, m_nHandle);
        Step(delta, flags, qxTrackMove);
      } else {
        Step(delta, flags, qxTrackMove);
      }
      m_ptLast = point;
      host->SetState(bxStateResizing, nullptr, kStateKindPlain);
      break;
    }
    case bxStateNewTextBox:
      m_rubberBand.Track(x, y);
      break;
    case bxStateEditing: {
      const LONG handle = HandleAt(point);
      // Opposite handles are four indexes apart and share a cursor: 1 and 5 both give the vertical
      // arrow, 3 and 7 the horizontal one.
      static const LPCSTR kCursors[4] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
      ::SetCursor(::LoadCursor(0, handle >= 0 ? kCursors[handle % 4] : IDC_ARROW));
      break;
    }
    default: break;
  }
}

// During an edit this sets the plain arrow, and OnMouseMove then replaces it with a sizing cursor
// over a handle. TRUE reports the cursor as set.
BOOL bxCTextTool::OnSetCursor(bxCToolHost* host, LONG, LONG) {
  ::SetCursor(::LoadCursor(0, host->GetState() == bxStateEditing ? IDC_ARROW : IDC_CROSS));
  return TRUE;
}

void bxCTextTool::OnButtonUp(bxCToolHost* host, UINT, LONG x, LONG y) {
  const LONG state = host->GetState();
  if (state == bxStateIdle || state == bxStateEditing) return;
  // The handle was pressed and released without a move, so no tracking was started and there is no
  // rectangle to finish.
  if (state == bxStateHandlePressed) {
    host->SetState(bxStateEditing, nullptr, kStateKindRelease);
    return;
  }
  if (m_rubberBand.IsShown()) m_rubberBand.Erase();
  if (state == bxStateResizing) {
    FinishResize();
    host->SetState(bxStateEditing, nullptr, kStateKindRelease);
  } else if (state == bxStateNewTextBox) {
    CreateBox(host, POINT{x, y});
  } else {
    host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  }
}

void bxCTextTool::FinishResize() {
  RECT rect{};
  const LONG status = Finish(&rect);
  // The points are cleared before the status is tested, so a failed resize leaves no old press
  // behind for OnScroll to shift.
  ResetPoints();
  if (status != qxOK || m_pEditedItem == nullptr) return;
  RECT pageRect{};
  m_pView->GetPageRect(&pageRect);
  // The tracked rectangle is relative to the page; RectToGeometry and the editor's view rectangle
  // below both take it in client coordinates.
  OffsetRect(&rect, pageRect.left, pageRect.top);
  qxMeasure frame[4]{};
  RectToGeometry(rect.left, rect.top, rect.right, rect.bottom, frame, nullptr, nullptr, FALSE, nullptr, nullptr);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(m_pEditedItem, &geometry) != qxOK) return;
  const LONG oldWidth = MeasureToFixedInches(geometry.frame[2]);
  const LONG oldHeight = MeasureToFixedInches(geometry.frame[3]);
  const LONG oldLeft = MeasureToFixedInches(geometry.frame[0]);
  const LONG oldTop = MeasureToFixedInches(geometry.frame[1]);
  const LONG left = MeasureToFixedInches(frame[0]), top = MeasureToFixedInches(frame[1]);
  const LONG width = MeasureToFixedInches(frame[2]), height = MeasureToFixedInches(frame[3]);
  auto scaled = [](LONG value, LONG numerator, LONG denominator) {
    // A box that had no width or height keeps its inner values unscaled; MulDiv would return -1
    // for a zero denominator. MulDiv also forms the product in 64 bits, so large measures do not
    // overflow on the way.
    return denominator != 0 ? MulDiv(value, numerator, denominator) : value;
  };
  qxGeometryAttrs written{};
  for (int i = 0; i < 4; ++i) written.frameStates[i] = written.boundsStates[i] = qxStateValid;
  written.frame[0] = {qxUnitInches, left};
  written.frame[1] = {qxUnitInches, top};
  written.frame[2] = {qxUnitInches, width};
  written.frame[3] = {qxUnitInches, height};
  // The inner rectangle keeps its proportions within the frame. With an old frame at 1000, 2000
  // wide, and bounds at 1200, 1600 wide, a new frame at 500, 3000 wide, puts the bounds at 500 +
  // 200 * 3000 / 2000 = 800 with a width of 2400.
  written.bounds[0] = {qxUnitInches, left + scaled(MeasureToFixedInches(geometry.bounds[0]) - oldLeft, width, oldWidth)};
  written.bounds[1] = {qxUnitInches, top + scaled(MeasureToFixedInches(geometry.bounds[1]) - oldTop, height, oldHeight)};
  written.bounds[2] = {qxUnitInches, scaled(MeasureToFixedInches(geometry.bounds[2]), width, oldWidth)};
  written.bounds[3] = {qxUnitInches, scaled(MeasureToFixedInches(geometry.bounds[3]), height, oldHeight)};
  WriteGeometry(m_pEditedItem, &written);
  qxTextEditRec view{};
  view.states[qxTeViewRect] = qxStateValid;
  // The editor gets its sides in order even if a handle was dragged across the opposite side: left
  // 300 and right 200 become 200 and 300.
  view.viewRect[0] = std::min(rect.left, rect.right);
  view.viewRect[1] = std::min(rect.top, rect.bottom);
  view.viewRect[2] = std::max(rect.left, rect.right);
  view.viewRect[3] = std::max(rect.top, rect.bottom);
  qxSetTextEditView(m_pEditedItem, &view);
  FetchHandles();
}

void bxCTextTool::CreateBox(bxCToolHost* host, POINT point) {
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  qxMeasure frame[4]{};
  RectToGeometry(m_ptDown.x, m_ptDown.y, point.x, point.y, frame, &kDefaultItemSize, &kDefaultItemSize, TRUE, nullptr,
                 nullptr);
  // The press point has been used for the frame by now, and clearing it here covers the failing
  // path below as well.
  ResetPoints();
  const qxCreateOptions options{frame[0], frame[1], frame[2], frame[3]};
  qxObject* item = nullptr;
  if (page == nullptr ||
      m_pView->CreateNewObject(page, kTypeText, 0, nullptr, &item, &options, 0, 0, -1) != qxOK || item == nullptr) {
    host->SetState(bxStateFinish, nullptr, kStateKindPlain);
    return;
  }
  RecordUndo(item, kUndoNewText);
  bxCQndDoc* doc = m_pView->GetQndDoc();
  qxTextFormat format{};
  // The test looks at the selection from before the new box, so it must come before qxSelect. When
  // that selection has a format override, the document's current format is not taken and the box
  // starts from an empty format with the body text style.
  if (!HasFormatOverride(m_pView->GetItemSelection()) && doc != nullptr) format = doc->GetCurrentTextFormat();
  // A box typed without a chosen style is body text.
  if (format.states[qxTfStyle] != qxStateValid) {
    format.states[qxTfStyle] = qxStateValid;
    format.style = kBodyTextStyle;
  }
  ApplyTextFormat(item, format);
  qxSelect(m_pView->GetPort(), page, item, 0);
  FetchHandles();
  // The kind bxEditNewItem lets EndEdit delete the box again when nothing was typed into it.
  host->SetState(bxStateEditObject, item, bxEditNewItem);
}

// Opens the in-place editor on the item. Each failure after the item has been turned upright must
// turn it back and clear m_nRotation, because EndEdit does nothing without an edited item.
BOOL bxCTextTool::BeginEdit(qxObject** object, LONG kind) {
  qxObject* item = object != nullptr ? *object : nullptr;
  if (item == nullptr) return FALSE;
  qxObject* page = m_pView->GetCurrentPage();
  LONG placeholder = 0;
  // A placeholder's text can be edited on a slide only; on another type of page the edit is
  // refused.
  if (qxGetPlaceholderKind(item, &placeholder) == qxOK && placeholder != 0 && TypeCodeOf(page) != kTypeSlide)
    return FALSE;
  if ((GetLockFlags(item) & 64) != 0) return FALSE;
  qxTextEditRec info{};
  info.all = 1;
  // The text is edited upright: an item rotated by 30 is turned by -30 here and by 30 again in
  // EndEdit. This comes before the geometry is read, so the editor's rectangle is that of the
  // upright frame.
  if (qxGetTextEditInfo(item, &info) == qxOK && info.rotation != 0) {
    m_nRotation = info.rotation;
    qxRotateObjects(item, -m_nRotation);
    FetchHandles();
  }
  qxGeometryAttrs geometry{};
  for (int i = 0; i < 4; ++i) geometry.frameStates[i] = qxStateValid;
  geometry.announce = m_pView->GetPort();
  if (qxGetObjectGeometry(item, &geometry) != qxOK) {
    if (m_nRotation != 0) qxRotateObjects(item, m_nRotation);
    m_nRotation = 0;
    return FALSE;
  }
  const WORD zoom = m_pView->GetZoom();
  LONG left = 0, top = 0;
  // The corner needs the full mapping from page to client area, while width and height need the
  // zoom only. A left side at 120 and a width of 200 pixels give a right side at 320.
  m_pView->PageToClient(0, &left, &geometry.frame[0]);
  m_pView->PageToClient(1, &top, &geometry.frame[1]);
  qxTextEditRec edit{};
  edit.states[qxTeParentWindow] = edit.states[qxTeViewRect] = edit.states[qxTeZoom] = qxStateValid;
  edit.states[qxTeOption] = qxStateValid;
  edit.parentWindow = static_cast<DWORD>(m_pView->GetSafeHwnd());
  edit.viewRect[0] = left;
  edit.viewRect[1] = top;
  edit.viewRect[2] = left + MeasureToZoomPixels(geometry.frame[2], zoom);
  edit.viewRect[3] = top + MeasureToZoomPixels(geometry.frame[3], zoom);
  edit.zoom = static_cast<SHORT>(zoom);
  // The item is set before the editor opens, so a notice that arrives during qxBeginTextEdit
  // already finds it; the failing path takes it back.
  m_pEditedItem = item;
  m_nEditKind = kind;
  RecordUndo(nullptr, kUndoClear);
  if (qxBeginTextEdit(item, &edit) != qxOK) {
    if (m_nRotation != 0) qxRotateObjects(item, m_nRotation);
    m_pEditedItem = nullptr;
    m_nEditKind = m_nRotation = 0;
    return FALSE;
  }
  // This has to follow qxBeginTextEdit, since GetEditWindow asks the edited item for its editor
  // window. Edits of other kinds did not start with a click on existing text and leave the caret
  // alone.
  if (kind == bxEditClicked || kind == bxEditDoubleClicked) PlaceCaretAtPointer(GetEditWindow());
  // The format of the text at the caret is the current one from the start,
  // so that what the editing tells of it (the ruler's indents) is true.
  if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->LoadCurrentTextFormat(item);
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Notify(m_pView, bxNotifyTextEditBegin, reinterpret_cast<DWORD_PTR>(item), bxNotifyAtOnce);
  return TRUE;
}

// Closes the editor, then drops or completes the item. A second call returns at once because
// m_pEditedItem is cleared at the end.
void bxCTextTool::EndEdit() {
  qxObject* item = m_pEditedItem;
  if (item == nullptr) return;
  qxEndTextEditRec end{};
  end.notifyPort = m_pView->GetPort();
  qxEndTextEdit(item, &end);
  bxCNotifier* notifier = qndGetNotifier();
  if (notifier != nullptr) notifier->Notify(m_pView, bxNotifyTextEditEnd, reinterpret_cast<DWORD_PTR>(item), bxNotifyAtOnce);
  RecordUndo(nullptr, kUndoClear);
  // Only a box made for this edit, new or copied, is removed when left empty. An existing text
  // that the user has emptied stays, as do buttons and boxes on master pages.
  const BOOL made = m_nEditKind == bxEditNewItem || m_nEditKind == bxEditCopy;
  if (made && m_pView->GetPageKind() != BX_EDIT_MASTERS && TypeCodeOf(item) == kTypeText && HasEmptyText(item)) {
    qxObject* container = nullptr;
    if (qxGetParent(item, &container) == qxOK) qxDeleteObject(container, item);
    // With item cleared, the steps below that load its format, announce it and rotate it back do
    // not touch a deleted object.
    item = nullptr;
  }
  if (item != nullptr) {
    if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->LoadCurrentTextFormat(item);
    if (notifier != nullptr) notifier->Notify(m_pView, bxNotifyTextChanged, reinterpret_cast<DWORD_PTR>(item), 0);
    if (m_nRotation != 0) {
      qxRotateObjects(item, m_nRotation);
      FetchHandles();
    }
  }
  m_pEditedItem = nullptr;
  m_nEditKind = 0;
  m_nRotation = 0;
}

// Gives up a band or a running resize. Finish gets no rectangle to fill and no geometry is
// written, so the box keeps its size and the edit goes on.
void bxCTextTool::Cancel(bxCToolHost* host) {
  if (m_rubberBand.IsShown()) m_rubberBand.Erase();
  if (host->GetState() != bxStateResizing) return;
  Finish(nullptr);
  ResetPoints();
  FetchHandles();
  host->SetState(bxStateEditing, nullptr, kStateKindRelease);
}

HWND bxCTextTool::GetEditWindow() {
  if (m_pEditedItem == nullptr) return 0;
  qxTextEditRec info{};
  // Marking this one state asks for the editor window alone.
  info.states[qxTeEditorWindow] = qxStateValid;
  if (qxGetTextEditInfo(m_pEditedItem, &info) != qxOK) return 0;
  return static_cast<HWND>(info.editorWindow);
}

void bxCTextTool::OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) {
  bxCEditTool::OnScroll(host, dx, dy, before);
  // The points move once, after the scroll. Both shift by the same amount, so the drag distance
  // holds: with dy -40, a press at y 100 and a last point at y 120 become 60 and 80, still 20
  // apart.
  if (before) return;
  if (m_ptDown.x != kNoPoint) m_ptDown = {m_ptDown.x + dx, m_ptDown.y + dy};
  if (m_ptLast.x == kNoPoint) return;
  m_ptLast = {m_ptLast.x + dx, m_ptLast.y + dy};
  if (host->GetState() == bxStateResizing) Step(POINT{m_ptLast.x - m_ptDown.x, m_ptLast.y - m_ptDown.y}, 0, qxTrackRedraw);
}

// Decides whether the edit survives the loss of focus to the given window. It does for the
// program's bars, tool windows and tabbed view, for the tunepad pane, and for a dialog whose first
// child has the marker text.
BOOL bxCTextTool::KeepsEditing(HWND focus) {
  CWnd* mainWnd = AfxGetMainWnd();
  const HWND frame = mainWnd != nullptr ? mainWnd->GetSafeHwnd() : 0;
  if (focus == 0 || frame == 0) return FALSE;
  // Only windows of the program's main window: its children and the
  // windows it owns.
  BOOL belongs = FALSE;
  // GetParent returns the owner for a popup window, so the walk climbs out of dialogs as well. The
  // GW_OWNER test catches owned windows without the popup style, for which GetParent returns zero.
  for (HWND h = focus; h != 0 && !belongs; h = ::GetParent(h)) belongs = h == frame || ::GetWindow(h, GW_OWNER) == frame;
  if (!belongs) return FALSE;
  // The bars, floating tool windows, the tabbed view and their combo boxes.
  for (HWND h = focus; h != 0 && h != frame; h = ::GetParent(h)) {
    // The permanent map returns only windows that have a lasting CWnd object, so IsKindOf sees
    // their real class. A plain control inside a bar gives null, and the walk goes on to its
    // parent.
    CWnd* wnd = CWnd::FromHandlePermanent(h);
    if (wnd != nullptr && (wnd->IsKindOf(RUNTIME_CLASS(CControlBar)) || wnd->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) ||
                           wnd->IsKindOf(RUNTIME_CLASS(bxCQndTabView))))
      return TRUE;
  }
  if (bxCMainWnd* main = qndGetMainWnd()) {
    CWnd* tunepad = main->GetFloatingWindow(QND_PANE_TUNEPAD);
    const HWND pane = tunepad != nullptr ? tunepad->GetSafeHwnd() : 0;
    if (pane != 0 && (focus == pane || ::IsChild(pane, focus))) return TRUE;
  }
  // A dialog that opens over the edited text carries a hidden first label.
  HWND dialog = focus;
  while (dialog != 0 && (::GetWindowLong(dialog, GWL_STYLE) & WS_POPUP) == 0) dialog = ::GetParent(dialog);
  if (dialog == 0) return FALSE;
  const HWND first = ::GetWindow(dialog, GW_CHILD);
  if (first == 0) return FALSE;
  // At most 15 characters are read, so the marker text must not be longer than that to match.
  char text[16] = {};
  ::GetWindowText(first, text, sizeof text);
  return lstrcmp(text, BX_TEXT_DIALOG_MARK) == 0;
}

// Called when the editor itself has changed size. Only the width and height are written, with the
// inner size equal to the frame's, and the box keeps its position.
void bxCTextTool::EditorResized(const RECT& rect) {
  if (m_pEditedItem == nullptr) return;
  const WORD zoom = m_pView->GetZoom();
  qxGeometryAttrs geometry{};
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  geometry.boundsStates[2] = geometry.boundsStates[3] = qxStateValid;
  geometry.frame[2] = geometry.bounds[2] = PixelsToInches(rect.right - rect.left, zoom);
  geometry.frame[3] = geometry.bounds[3] = PixelsToInches(rect.bottom - rect.top, zoom);
  WriteGeometry(m_pEditedItem, &geometry);
  FetchHandles();
}

void bxCTextTool::ScrollCaretIntoView(const RECT& caret) {
  RECT client{};
  m_pView->GetClientRect(&client);
  ::ClientToScreen(m_pView->GetSafeHwnd(), reinterpret_cast<POINT*>(&client.left));
  ::ClientToScreen(m_pView->GetSafeHwnd(), reinterpret_cast<POINT*>(&client.right));
  // Takes the caret in screen coordinates. A negative low value means it lies beyond the left or
  // top edge, a positive high value beyond the right or bottom one; a caret bottom of 530 against
  // a client bottom of 500 gives 30.
  const LONG low[2] = {caret.left - client.left, caret.top - client.top};
  const LONG high[2] = {caret.right - client.right, caret.bottom - client.bottom};
  int codes[2] = {-1, -1};
  int positions[2] = {-1, -1};
  CScrollBar* bars[2] = {m_pView->GetScrollBarCtrl(SB_HORZ), m_pView->GetScrollBarCtrl(SB_VERT)};
  BOOL any = FALSE;
  for (int axis = 0; axis < 2; ++axis) {
    // The left or top edge wins when the caret sticks out on both sides.
    const LONG distance = low[axis] < 0 ? low[axis] : high[axis] > 0 ? high[axis] : 0;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (distance == 0 || bars[axis] == nullptr || !bars[axis]->GetScrollInfo(&info, SIF_ALL)) continue;
    // With a range of 0 to 1000 and a page of 300 the last position is 700, so 690 + 30 stops at
    // 700. The outer max keeps the upper limit from falling below nMin when the page exceeds the
    // range, as std::clamp requires.
    const LONG top = std::max<LONG>(info.nMin, info.nMax - static_cast<LONG>(info.nPage));
    codes[axis] = SB_THUMBPOSITION;
    positions[axis] = static_cast<int>(std::clamp<LONG>(info.nPos + distance, info.nMin, top));
    any = TRUE;
  }
  // Both axes go in one call; an axis that needs no scrolling keeps -1 in both arrays.
  if (any) m_pView->ScrollAxes(codes, positions, bars);
}

LRESULT bxCTextTool::OnEditorNotify(bxCToolHost* host, WPARAM code, LPARAM record) {
  auto* notice = reinterpret_cast<txNotice*>(record);
  LRESULT result = TRUE;
  bxCNotifier* notifier = qndGetNotifier();
  switch (static_cast<LONG>(code)) {
    case txNoticeFormatChanged:
      if (m_pEditedItem == nullptr) break;
      if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->LoadCurrentTextFormat(m_pEditedItem);
      // A run of format changes queues one notification: another is added only when none is
      // waiting. The document's current format is still loaded each time.
      if (notifier != nullptr && notifier->FindQueued(bxNotifyTextChanged) < 0)
        notifier->Notify(m_pView, bxNotifyTextChanged, reinterpret_cast<DWORD_PTR>(m_pEditedItem), 0);
      break;
    case txNoticeAboutToChange:
      if (m_pEditedItem != nullptr) RecordUndo(m_pEditedItem, kUndoTyping);
      break;
    case txNoticeResized:
      if (notice != nullptr)
        EditorResized(RECT{static_cast<LONG>(notice->data[0]), static_cast<LONG>(notice->data[1]),
                           static_cast<LONG>(notice->data[2]), static_cast<LONG>(notice->data[3])});
      break;
    case txNoticeEscape:
      host->SetState(bxStateFinish, nullptr, kStateKindPlain);
      break;
    case txNoticeRepaint:
      if (notice != nullptr && notice->data[0] != 0 && m_pEditedItem != nullptr)
        m_pView->RedrawObject(m_pEditedItem, FALSE);
      break;
    case txNoticeLostFocus:
      // Posted and not sent, so the edit ends after the editor has returned from its focus
      // handling and not in the middle of it.
      if (notice == nullptr || !KeepsEditing(static_cast<HWND>(notice->data[0])))
        ::PostMessage(m_pView->GetSafeHwnd(), BX_WM_TEXT_TOOL_DONE, 0, 0);
      break;
    case txNoticeFontDialog:
      m_pView->SendMessage(WM_COMMAND, kCmdTextAttributes, 0);
      break;
    case txNoticeBulletDialog:
      m_pView->SendMessage(WM_COMMAND, kCmdTextBullets, 0);
      break;
    case txNoticeInteraction:
      m_pView->SendMessage(WM_COMMAND, kCmdObjectInteraction, 0);
      break;
    case txNoticeCaretRect:
      // The notice gives the caret in the client coordinates of its own window, while
      // ScrollCaretIntoView compares screen coordinates.
      if (notice != nullptr && notice->window != 0) {
        RECT caret{static_cast<LONG>(notice->data[0]), static_cast<LONG>(notice->data[1]),
                   static_cast<LONG>(notice->data[2]), static_cast<LONG>(notice->data[3])};
        ::ClientToScreen(notice->window, reinterpret_cast<POINT*>(&caret.left));
        ::ClientToScreen(notice->window, reinterpret_cast<POINT*>(&caret.right));
        ScrollCaretIntoView(caret);
      }
      break;
    default: break;
  }
  // The editor can read the answer from the record as well as from the return value.
  if (notice != nullptr) notice->result = static_cast<LONG>(result);
  return result;
}
