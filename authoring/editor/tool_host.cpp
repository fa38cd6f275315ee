// The tool host: tool selection, the state of the operation in progress,
// the capture that keeps accelerators off, and the view's events handed to
// the tools.
#include "editor/tool_host.h"

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/select_tool.h"
#include "editor/slide_edit_view.h"
#include "editor/box_tools.h"
#include "editor/media_tools.h"
#include "editor/text3d_tool.h"
#include "editor/shape_tools.h"
#include "editor/text_tool.h"
#include "objects/walk_helpers.h"
#include "resources/quendar_ids.h"
#include "shell/main_wnd.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/message_box.h>
#include <platform/user.h>
#include <qnden50/text.h>
#include <qnden50/undo.h>

namespace {

// These codes are compared with what TypeCodeOf and the view's GetShapeKind return. The two chart
// codes both lead to the chart tool, but only kTypeGroupChart is refused when an item is to be
// turned into a path.
constexpr DWORD kTypeChart = qxItemType(qxKindOldChart);
constexpr DWORD kTypeText = qxItemType(qxKindText);
constexpr DWORD kTypePicture = qxItemType(qxKindPicture);
constexpr DWORD kTypeMovie = qxItemType(qxKindMovie);
constexpr DWORD kTypeActor = qxItemType(qxKindActor);
constexpr DWORD kTypeButton = qxItemType(qxKindButton);
constexpr DWORD kTypeGroupChart = qxItemType(qxKindChart);
constexpr DWORD kTypeSound = qxItemType(qxKindSound);
constexpr DWORD kType3DText = qxItemType(qxKindText3D);
constexpr DWORD kTypeOle = qxItemType(qxKindOle);
constexpr DWORD kTypePolygon = qxItemType(qxKindPolygon);
constexpr DWORD kTypeFreehand = qxItemType(qxKindFreehand);
constexpr DWORD kTypeBezier = qxItemType(qxKindBezier);
constexpr LONG kUndoMove = 2;
constexpr LONG kArrowStep = 1;

// The low bit of GetKeyState is the toggle state of the key. The tests for a result below zero
// further down ask instead whether a key is held.
BOOL ScrollLockOn() { return (::GetKeyState(VK_SCROLL) & 1) != 0; }

}  // namespace

// Keeps the tools that a dispatch retired alive until the outermost host
// call returns, so that a tool that ended its own life while it handled an
// event returns into live memory.
class bxCToolHost::DispatchScope {
 public:
  // Scopes nest, since a tool handling an event may call back into SetState or SelectTool. The
  // depth then goes 1, 2, 1, 0, and the retired tools are freed only at the last step, when no
  // tool method entered through a scope is still running.
  explicit DispatchScope(bxCToolHost& host) : m_host(host) { ++m_host.m_nDepth; }
  ~DispatchScope() {
    if (--m_host.m_nDepth == 0) m_host.m_retired.clear();
  }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  bxCToolHost& m_host;
};

bxCToolHost::bxCToolHost() = default;

// The front entry is the value from before the earliest capture still held. Later entries may be
// the 0 that an earlier capture set: two captures starting from 1 leave 1, 0, and restoring the
// back one would keep the accelerators off.
bxCToolHost::~bxCToolHost() {
  // A view that goes during an operation gives the accelerators back.
  if (!m_savedTranslation.empty()) g_qndPreTranslate = m_savedTranslation.front();
  m_pCurrentTool.reset();
  m_retired.clear();
  m_pSelectTool.reset();
}

// Must run before any event arrives: the handlers fall back on the selection tool without a null
// test.
void bxCToolHost::Attach(bxCSlideEditView* view) {
  m_pView = view;
  m_pSelectTool = std::make_unique<bxCSelectTool>(view);
}

bxCEditTool* bxCToolHost::ActiveTool() const {
  if (m_pCurrentTool) return m_pCurrentTool.get();
  return m_pSelectTool.get();
}

// Moving the pointer out leaves m_pCurrentTool null, so a second call does nothing and events go
// to the selection tool from then on. Call it only inside a DispatchScope, whose end empties the
// list.
void bxCToolHost::RetireCurrentTool() {
  if (m_pCurrentTool) m_retired.push_back(std::move(m_pCurrentTool));
}

void bxCToolHost::SetEnginePathMode(BOOL on) {
  qxTrackRecord record{};
  m_pView->GetPageRect(&record.pageRect);
  record.page = m_pView->GetCurrentPage();
  // The record is built afresh, so the selection tool's active item has to be carried over into
  // it.
  record.active = m_pSelectTool->GetTrackRecord().active;
  record.pathEditMode = on ? 1 : 0;
  record.operation = qxTrackSetPathEditMode;
  qxTrackObjects(m_pView->GetPort(), &record);
}

void bxCToolHost::SetPathMode(int n) {
  bxCSelectTool* select = m_pSelectTool.get();
  if (select == nullptr) return;
  // The test comes before the mode is changed below, because it needs the old mode: the selected
  // item is reported as changed only when path mode is being left.
  if (select->IsPathMode() && n != bxToolPath && m_pView->GetItemSelection() != nullptr)
    qxNotifyObjectChanged(m_pView->GetPort(), m_pView->GetItemSelection());
  select->SetPathMode(n == bxToolPath);
  SetEnginePathMode(n == bxToolPath);
  select->Refresh(kNoPoint, kNoPoint);
}

void bxCToolHost::SelectTool(int n, BOOL flag) {
  DispatchScope scope(*this);
  // The edit ends first, while its tool is still current, so that EndEdit reaches the tool that
  // began it. Retiring the tool earlier would leave SetState without a tool to call.
  if (m_pEditedObject != nullptr) SetState(bxStateFinish, nullptr, kStateKindPlain);
  RetireCurrentTool();
  // Without a page no new tool is made, and the selection tool stays in use.
  if (m_pView == nullptr || m_pView->GetCurrentPage() == nullptr) return;
  bxCSelectTool* select = m_pSelectTool.get();
  qxObject* selection = m_pView->GetItemSelection();
  // The select and path commands are left out here because SetPathMode makes the change for them.
  if (n != bxToolSelect && n != bxToolPath && select->IsPathMode()) {
    if (selection != nullptr) qxNotifyObjectChanged(m_pView->GetPort(), selection);
    select->Refresh(kNoPoint, kNoPoint);
    select->SetPathMode(FALSE);
    SetEnginePathMode(FALSE);
  }
  // Drops the selection in the engine and the tracking in the selection tool together, so that the
  // two agree.
  auto deselect = [&] {
    qxSelect(m_pView->GetPort(), m_pView->GetCurrentPage(), nullptr, 3);
    select->EndTracking();
  };
  switch (n) {
    case bxToolSelect:
      SetPathMode(n);
      break;
    case bxToolPath: {
      const BOOL single = !HasNoMembers(selection) && !HasSeveralMembers(selection);
      qxObject* item = nullptr;
      bxCIterator walk;
      if (single) FindFirstMember(selection, &walk, &item);
      // Without the flag, an item that already has vertices gets its points edited, and so does an
      // empty or multiple selection once it is dropped. A single item without vertices goes on to
      // the path tool below, as does any single item when the flag is set. item is read only when
      // single holds, since otherwise it is null.
      if (!flag) {
        if (!single || HasVertexList(item)) {
          if (!single) deselect();
          SetPathMode(n);
          break;
        }
      }
      if (!single || TypeCodeOf(item) == kTypeGroupChart) {
        deselect();
        break;
      }
      m_pCurrentTool = std::make_unique<bxCPathTool>(m_pView, m_pView->GetPathKind(), TRUE);
      m_pCurrentTool->ShowDragImage(item, TRUE, FALSE, 0);
      break;
    }
    case bxToolText:
      m_pCurrentTool = std::make_unique<bxCTextTool>(m_pView);
      break;
    case bxToolBezier:
      m_pCurrentTool = std::make_unique<bxCPathTool>(m_pView, kTypeBezier, FALSE);
      break;
    case bxToolShape: {
      const DWORD kind = m_pView->GetShapeKind();
      // Polygons and freehand lines are drawn by the path tool, like Bezier curves; the other
      // shape kinds go to the shape tool.
      if (kind == kTypePolygon || kind == kTypeFreehand) {
        m_pCurrentTool = std::make_unique<bxCPathTool>(m_pView, kind, FALSE);
      } else {
        m_pCurrentTool = std::make_unique<bxCShapeTool>(m_pView, kind);
      }
      break;
    }
    case bxToolButton:
      m_pCurrentTool = std::make_unique<bxCButtonTool>(m_pView);
      break;
    case bxToolChart:
      m_pCurrentTool = std::make_unique<bxCChartTool>(m_pView);
      break;
    case bxToolPlacement:
      m_pCurrentTool = std::make_unique<bxCPlacementTool>(m_pView);
      break;
    case bxToolPicture:
    case bxToolAnimation:
    case bxToolSound:
    case bxToolMovie:
      SelectMediaTool(n);
      break;
    case bxTool3DText: {
      auto tool = std::make_unique<bxC3DTextTool>(m_pView);
      bxC3DTextTool* text3d = tool.get();
      m_pCurrentTool = std::move(tool);
      // While busy, the host is switching tools for an existing item, and BeginEdit follows;
      // starting a new text here would get in its way.
      if (!m_bBusy) text3d->StartNew();
      break;
    }
    default:
      // Any other tool leaves the selection tool in use.
      break;
  }
}

// Called from SelectTool, whose scope keeps the media object alive after it is retired below.
void bxCToolHost::SelectMediaTool(int n) {
  auto tool = std::make_unique<bxCMediaTool>(m_pView, n);
  bxCMediaTool* media = tool.get();
  m_pCurrentTool = std::move(tool);
  // While the host switches tools for an edit, the tool only edits.
  if (m_bBusy) return;
  const BOOL chosen = media->ChooseMedia();
  // A chosen picture, animation or movie follows the pointer until it is placed.
  if (chosen && n != bxToolSound) {
    media->ShowChosenImage();
    return;
  }
  // A sound has no place to point at, so it is inserted at once. After that, or when nothing was
  // chosen, the selection tool comes back and the Tools bar is redrawn to show it.
  if (chosen) media->InsertSound();
  RetireCurrentTool();
  SelectTool(bxToolSelect, FALSE);
  if (bxCMainWnd* main = qndGetMainWnd()) main->GetToolsBar().InvalidateButtons(0, 0);
}

// Types without a tool of their own, OLE items among them, give the selection tool. SetState then
// finds no current tool and ends the edit, unless the state is already idle.
int bxCToolHost::ToolForObject(qxObject* object, LONG kind) {
  switch (TypeCodeOf(object)) {
    case kTypeChart:
    case kTypeGroupChart: return bxToolChart;
    case kTypeText: return bxToolText;
    case kTypePicture: return bxToolPicture;
    case kTypeMovie: return bxToolMovie;
    case kTypeActor: return bxToolAnimation;
    case kTypeButton:
      // A double click opens the button's interaction; the other edits open its label.
      if (kind == bxEditDoubleClicked) return bxToolButton;
      return kind == bxEditClicked || kind == bxEditNewItem || kind == bxEditCopy ? bxToolText : bxToolSelect;
    case kTypeSound: return bxToolSound;
    case kType3DText: return bxTool3DText;
    default: return bxToolSelect;
  }
}

// Drives an operation from start to finish. Asking for the state already set does nothing, so a
// repeated call can't save the accelerator switch twice. The previous state decides whether a
// capture is needed: the step from idle to pressed captures, while pressed to moving keeps the
// capture it has.
void bxCToolHost::SetState(LONG state, qxObject* object, LONG kind) {
  DispatchScope scope(*this);
  if (state == m_nState) return;
  const LONG previous = m_nState;
  m_nState = state;
  if (state == bxStateEditObject) {
    if (TypeCodeOf(object) == kTypeOle) {
      // The object's own verb edits it; nothing is left to track.
      if (m_pView->ActivateOleItem(object) == 0) AfxMessageBox(IDS_EDIT_OBJECT_FAILED, MB_ICONERROR);
      // Idle makes the test after the tool command return, so no edited item is recorded and no
      // capture is made.
      m_nState = bxStateIdle;
    }
    const int tool = ToolForObject(object, kind);
    // The flag is read by SelectTool during the command: it keeps the media tool from asking for a
    // file and the 3D text tool from starting a new text.
    m_bBusy = TRUE;
    m_pView->OnToolCommand(BX_ID_TOOL_FIRST + tool);
    m_bBusy = FALSE;
    if (m_nState == bxStateIdle) return;
    if (m_pCurrentTool == nullptr) {
      // Finish below calls Release, which pops one saved value. This capture supplies it; without
      // it Release could take a value that belongs to another capture.
      Capture();
      SetState(bxStateFinish, nullptr, kStateKindPlain);
      return;
    }
    // The in-place editor needs the mouse, so a capture left by the click that began the edit is
    // given up. Its saved accelerator value stays on the stack until the edit finishes.
    if (m_pView->HasMouseCapture()) m_pView->ReleaseMouse();
    m_pView->SetAutoScroll(FALSE);
    m_pEditedObject = object;
    // BeginEdit gets the address of the member, so a tool can replace the item, and
    // GetEditedObject then returns the replacement.
    if (!m_pCurrentTool->BeginEdit(&m_pEditedObject, kind)) {
      m_pEditedObject = nullptr;
      Capture();
      SetState(bxStateFinish, nullptr, kStateKindPlain);
      return;
    }
    // Set before the capture test at the end: Capture then turns the accelerators off but leaves
    // focus and mouse alone. An edit begun from idle saves its value there; one begun from a
    // pressed state already has one saved.
    m_nState = bxStateEditing;
  } else if (state == bxStateFinish) {
    if (m_pCurrentTool != nullptr && m_pEditedObject != nullptr) {
      // Cleared before EndEdit, so that a call coming back into the host during it finds no edit
      // left to finish.
      m_pEditedObject = nullptr;
      m_pCurrentTool->EndEdit();
    }
    // Finishing from these two states releases nothing and leaves the saved values and auto-scroll
    // as they are.
    if (previous != bxStateChartCreate && previous != bxStatePlacementArea) {
      Release();
      m_pView->SetAutoScroll(FALSE);
    }
    // Idle must be set before the tool command, so that whatever the command starts can begin from
    // idle and capture again.
    m_nState = bxStateIdle;
    if (m_pSelectTool->IsPathMode()) {
      m_pView->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPath);
    } else if (!ScrollLockOn()) {
      // With Scroll Lock on this command is skipped, and the tool just used stays current for
      // another item. Path mode is restored in either case.
      m_pView->OnToolCommand(BX_ID_TOOL_FIRST + bxToolSelect);
    } else if (m_pView->GetCurrentTool() == bxToolPath) {
      m_pView->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPath);
    }
    return;
  }
  if (previous == bxStateIdle || kind == kStateKindCapture) {
    Capture();
    m_pView->SetAutoScroll(TRUE);
  } else if (kind == kStateKindRelease) {
    Release();
    m_pView->SetAutoScroll(FALSE);
  }
}

// Each call saves one value, so it needs one Release to match.
void bxCToolHost::Capture() {
  m_savedTranslation.push_back(g_qndPreTranslate);
  g_qndPreTranslate = 0;
  // While a text is edited, focus must stay in the editor's window and the mouse must stay free
  // for it.
  if (m_nState == bxStateEditing) return;
  m_pView->SetFocusQuietly();
  m_pView->CaptureMouse();
}

// Undoes the latest capture only. After two captures from 1 the first release restores 0, so the
// accelerators stay off until the second restores 1.
void bxCToolHost::Release() {
  if (m_pView->HasMouseCapture()) m_pView->ReleaseMouse();
  if (HWND editor = GetEditWindow()) ::SetFocus(editor);
  if (m_savedTranslation.empty()) {
    // Nothing was saved: the switch goes back to its value at start, so
    // that the accelerators work again.
    g_qndPreTranslate = TRUE;
    return;
  }
  g_qndPreTranslate = m_savedTranslation.back();
  m_savedTranslation.pop_back();
}

void bxCToolHost::OnButtonDown(UINT flags, LONG x, LONG y) {
  DispatchScope scope(*this);
  if (m_pCurrentTool) m_pCurrentTool->OnButtonDown(this, flags, x, y);
  // The pointer is tested again because the call above may have retired the tool. A click that
  // ends one tool's work then also reaches the selection tool, which can select what lies under
  // it.
  if (!m_pCurrentTool) m_pSelectTool->OnButtonDown(this, flags, x, y);
}

void bxCToolHost::OnMouseMove(UINT flags, LONG x, LONG y) {
  DispatchScope scope(*this);
  if (m_pCurrentTool) m_pCurrentTool->OnMouseMove(this, flags, x, y);
  if (!m_pCurrentTool) m_pSelectTool->OnMouseMove(this, flags, x, y);
}

void bxCToolHost::OnButtonUp(UINT flags, LONG x, LONG y) {
  DispatchScope scope(*this);
  if (m_pCurrentTool) m_pCurrentTool->OnButtonUp(this, flags, x, y);
  if (!m_pCurrentTool) m_pSelectTool->OnButtonUp(this, flags, x, y);
}

void bxCToolHost::OnButtonDblClk(UINT flags, LONG x, LONG y) {
  DispatchScope scope(*this);
  // Unlike the other mouse events, a double click goes to one tool only, chosen before the call.
  ActiveTool()->OnButtonDblClk(this, flags, x, y);
}

void bxCToolHost::OnScroll(LONG dx, LONG dy, BOOL before) {
  DispatchScope scope(*this);
  ActiveTool()->OnScroll(this, dx, dy, before);
}

BOOL bxCToolHost::OnSetCursor() {
  DispatchScope scope(*this);
  POINT point{};
  ::GetCursorPos(&point);
  ::ScreenToClient(m_pView->GetSafeHwnd(), &point);
  // The selection tool is asked even while another tool is current, if that tool did not set the
  // cursor.
  if (m_pCurrentTool && m_pCurrentTool->OnSetCursor(this, point.x, point.y)) return TRUE;
  return m_pSelectTool->OnSetCursor(this, point.x, point.y);
}

HWND bxCToolHost::GetEditWindow() { return m_pCurrentTool ? m_pCurrentTool->GetEditWindow() : 0; }

LRESULT bxCToolHost::OnTextEditorMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  DispatchScope scope(*this);
  if (message != txNoticeMessage) return 0;
  // The cast gives null both for another kind of tool and for no current tool, and the answer is
  // then 0.
  auto* text = dynamic_cast<bxCTextTool*>(m_pCurrentTool.get());
  return text != nullptr ? text->OnEditorNotify(this, wParam, lParam) : 0;
}

// Call it once the view has its window; before that the handle is null.
void bxCToolHost::RegisterHub() { m_hubClient.Register(m_pView->GetSafeHwnd()); }

void bxCToolHost::UnregisterHub() { m_hubClient.Unregister(); }

void bxCToolHost::OnKeyDown(UINT key) {
  DispatchScope scope(*this);
  bxCEditTool* tool = ActiveTool();
  // The tool has first claim on a key. During an operation all other keys but Escape are dropped,
  // so nothing can be nudged, deleted or scrolled halfway through.
  if (tool->OnKeyDown(this, key)) return;
  if (m_nState != bxStateIdle) {
    if (key == VK_ESCAPE) {
      const LONG before = m_nState;
      ActiveTool()->Cancel(this);
      // Cancel may already have changed the state itself; the host finishes the operation only if
      // it did not.
      if (m_nState == before) SetState(bxStateFinish, nullptr, kStateKindPlain);
    }
    return;
  }
  // The order matters for arrows: with an unlocked selection a Shift+arrow nudges, and without one
  // it scrolls.
  if (Nudge(key) || ClearByKey(key)) return;
  ScrollByKey(key);
}

BOOL bxCToolHost::ClearByKey(UINT key) {
  if (key != VK_DELETE || m_pEditedObject != nullptr) return FALSE;
  if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
  // The program has no accelerator for Delete (one would also fire in the
  // toolbars' edit boxes), so the view runs Clear itself, as the Edit menu
  // would: only while it is enabled, and through the view's command route.
  CTestCmdUI clear(ID_EDIT_CLEAR);
  if (clear.IsEnabled(m_pView)) m_pView->SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
  // The key counts as handled even when Clear is disabled.
  return TRUE;
}

BOOL bxCToolHost::Nudge(UINT key) {
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return FALSE;
  if (::GetKeyState(VK_CONTROL) < 0) return FALSE;
  qxObject* selection = m_pView->GetItemSelection();
  if (HasNoMembers(selection)) return FALSE;
  const BOOL horizontal = key == VK_LEFT || key == VK_RIGHT;
  const LONG step = key == VK_LEFT || key == VK_UP ? -kArrowStep : kArrowStep;
  // Bit 4 of the lock flags stops a horizontal nudge and bit 8 a vertical one. The key is then
  // passed on and may scroll.
  if ((GetLockFlags(selection) & (horizontal ? 4 : 8)) != 0) return FALSE;
  if (bxCQndDoc* doc = m_pView->GetQndDoc()) qxRecordUndo(doc->GetPresentation(), selection, kUndoMove, nullptr);
  qxGeometryAttrs geometry{};
  geometry.relative = 1;
  geometry.frameStates[0] = geometry.frameStates[1] = qxStateValid;
  if (qxGetObjectGeometry(selection, &geometry) != qxOK) return TRUE;
  const int axis = horizontal ? 0 : 1;
  qxMeasure pixels{};
  // The step is added in screen units at the view's zoom, so that it is the same on screen however
  // far the view is zoomed.
  qxConvertMeasure(&geometry.frame[axis], qxUnitScreen, m_pView->GetZoom(), &pixels);
  // Only the low 16 bits take part, as a signed number, and the high 16 are put back unchanged.
  // 0x0001000A plus 1 gives 0x0001000B, and 0x00050000 minus 1 gives 0x0005FFFF, with no borrow
  // from the high half.
  const SHORT moved = static_cast<SHORT>(static_cast<SHORT>(pixels.value & 0xFFFF) + step);
  pixels.value = static_cast<LONG>((static_cast<DWORD>(pixels.value) & 0xFFFF0000u) | static_cast<WORD>(moved));
  qxConvertMeasure(&pixels, qxUnitInches, 0, &geometry.frame[axis]);
  // Marks the other coordinate as not set, so that the write concerns only the axis that moved.
  geometry.frameStates[1 - axis] = qxStateUnset;
  m_pSelectTool->WriteGeometry(selection, &geometry);
  m_pView->RestoreTool();
  return TRUE;
}

// Page Up and Page Down change slides, or go to the first or last with Ctrl. Home and End scroll
// both axes, except that Ctrl+Shift centers or fits the view. Arrows need a modifier: Shift moves
// a line, Ctrl a page, both together go to the end.
void bxCToolHost::ScrollByKey(UINT key) {
  const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
  const BOOL ctrl = ::GetKeyState(VK_CONTROL) < 0;
  if (key == VK_PRIOR || key == VK_NEXT) {
    const UINT command = ctrl ? (key == VK_PRIOR ? BX_ID_FIRST_SLIDE : BX_ID_LAST_SLIDE)
                              : (key == VK_PRIOR ? BX_ID_PREVIOUS_SLIDE : BX_ID_NEXT_SLIDE);
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, command, 0);
    return;
  }
  // -1 marks an axis that doesn't scroll; 0 can't, because it is SB_LINEUP.
  int codes[2] = {-1, -1};
  if (key == VK_HOME || key == VK_END) {
    if (ctrl && shift) {
      if (key == VK_HOME) {
        m_pView->CenterScroll(TRUE, TRUE);
        m_pView->Invalidate(TRUE);
      } else {
        m_pView->FitToWindow();
      }
      return;
    }
    codes[0] = codes[1] = key == VK_HOME ? SB_TOP : SB_BOTTOM;
  } else if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
    if (!shift && !ctrl) return;
    const BOOL back = key == VK_LEFT || key == VK_UP;
    const int code = ctrl && shift ? (back ? SB_TOP : SB_BOTTOM)
                     : ctrl        ? (back ? SB_PAGEUP : SB_PAGEDOWN)
                                   : (back ? SB_LINEUP : SB_LINEDOWN);
    // The vertical codes serve the horizontal axis too, since SB_LINELEFT and its fellows have the
    // same values. Shift+Right gives codes 1, -1, so only WM_HSCROLL is posted.
    codes[key == VK_LEFT || key == VK_RIGHT ? 0 : 1] = code;
  } else {
    return;
  }
  const UINT messages[2] = {WM_HSCROLL, WM_VSCROLL};
  for (int axis = 0; axis < 2; ++axis) {
    if (codes[axis] < 0) continue;
    CScrollBar* bar = m_pView->GetScrollBarCtrl(axis == 0 ? SB_HORZ : SB_VERT);
    ::PostMessage(m_pView->GetSafeHwnd(), messages[axis], static_cast<WPARAM>(codes[axis]),
                  static_cast<LPARAM>(bar != nullptr ? bar->GetSafeHwnd() : 0));
  }
}
