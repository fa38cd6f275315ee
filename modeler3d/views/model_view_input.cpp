// The model view's input: every mouse, key and context-menu message goes to
// the current tool (read afresh each time), with the modifier keys recorded
// first; while a render or the preview runs only a left click or a key press
// gets through, and only to ask it to stop. The cursor is the tool's, or the
// wait cursor while the view is busy.
#include <platform/user.h>

#include "geometry/selection_manager.h"
#include "images/scene_context.h"
#include "scene/selection_filters.h"
#include "tools/tool.h"
#include "views/model_view.h"
#include "views/model_view_undo.h"
#include "views/view_requests.h"

// Messages and commands without an entry here go on to the map of ZTDDBView. Handlers are shared
// on purpose: the background and frame settings commands both open through OnSetBackground, and
// OnUpdateNotPreviewing serves several dialog commands, so a change to one of these handlers
// changes each command bound to it.
BEGIN_MESSAGE_MAP(ZTModelView, ZTDDBView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(kRenderOutputClosed, OnRenderOutputClosed)
  ON_COMMAND(kRedrawCommand, InvalidateScene)
  ON_COMMAND(kGridSettingsCommand, ChangeGridSettings)
  ON_COMMAND(kUndoCommand, OnEditUndo)
  ON_UPDATE_COMMAND_UI(kUndoCommand, OnUpdateEditUndo)
  ON_COMMAND(kClearCommand, OnEditClear)
  ON_UPDATE_COMMAND_UI(kClearCommand, OnUpdateEditClear)
  ON_WM_TIMER()
  ON_WM_DROPFILES()
  ON_COMMAND(kWorkingAreaDialogCommand, OnWorkingArea)
  ON_UPDATE_COMMAND_UI(kWorkingAreaDialogCommand, OnUpdateNotPreviewing)
  ON_COMMAND(kSetBackgroundCommand, OnSetBackground)
  ON_UPDATE_COMMAND_UI(kSetBackgroundCommand, OnUpdateSetBackground)
  ON_COMMAND(kFrameSettingsCommand, OnSetBackground)
  ON_UPDATE_COMMAND_UI(kFrameSettingsCommand, OnUpdateSetBackground)
  ON_COMMAND(kCopyScreenCommand, OnCopyScreen)
  ON_UPDATE_COMMAND_UI(kCopyScreenCommand, OnUpdateNotPreviewing)
  ON_COMMAND(kPerspectiveCommand, OnPerspective)
  ON_UPDATE_COMMAND_UI(kPerspectiveCommand, OnUpdatePerspective)
  ON_COMMAND(kZoomDialogCommand, OnZoomDialog)
  ON_UPDATE_COMMAND_UI(kZoomDialogCommand, OnUpdateNotPreviewing)
  ON_COMMAND(kPreviewOptionsCommand, OnPreviewOptions)
  ON_UPDATE_COMMAND_UI(kPreviewOptionsCommand, OnUpdateNotPreviewing)
  ON_COMMAND(kPreviewAnimationCommand, OnPreviewAnimation)
  ON_UPDATE_COMMAND_UI(kPreviewAnimationCommand, OnUpdatePreviewAnimation)
  ON_UPDATE_COMMAND_UI(kBevelsGalleryCommand, OnUpdateBevelsGallery)
END_MESSAGE_MAP()

namespace {

// The prompt while no tool is current.
constexpr UINT kHelpPrompt = 57345;

}  // namespace

// TRUE tells Windows the background is dealt with, so nothing is erased before a paint and the
// picture does not flicker. In return the paint itself has to cover the outside of the working
// area, as PartialRedraw does through PaintOutside.
BOOL ZTModelView::OnEraseBkgnd(CDC*) { return TRUE; }

void ZTModelView::InvalidateColourSwatch() { views::CurrentViewRequests().InvalidateColourSwatch(); }

// During a run the click goes neither to the tool nor to the base class.
void ZTModelView::OnLButtonDown(UINT flags, CPoint point) {
  if (PreviewRuns()) {
    // Setting AbortState only asks for the stop: the handler returns at once and the running code
    // has to notice the flag. Without a preview timer the click is dropped and asks nothing.
    if (m_previewTimer) AbortState = 1;
    return;
  }
  if (CurrentTool) {
    RecordMouseKeyState(CurrentTool, flags);
    CurrentTool->OnLButtonDown(&point);
  }
  ZTDDBView::OnLButtonDown(flags, point);
}

void ZTModelView::OnLButtonUp(UINT flags, CPoint point) {
  if (PreviewRuns()) return;
  if (CurrentTool) {
    RecordMouseKeyState(CurrentTool, flags);
    CurrentTool->OnLButtonUp(&point);
  }
  ZTDDBView::OnLButtonUp(flags, point);
  InvalidateColourSwatch();
  // EndRenderProgress sets m_renderShown, and the first left release after the run clears it, once
  // the tool has had the release. In the shaded display the picture stays.
  if (m_renderShown && !m_shaded) {
    // Back from a render's picture to the editing display.
    m_renderShown = 0;
    // The flag is cleared before this call because PartialRedraw leaves the outside unpainted as
    // long as m_renderShown is set.
    InvalidateScene();
  }
}

void ZTModelView::OnLButtonDblClk(UINT flags, CPoint point) {
  if (PreviewRuns()) return;
  if (CurrentTool) {
    RecordMouseKeyState(CurrentTool, flags);
    CurrentTool->OnLButtonDblClk(&point);
  }
  ZTDDBView::OnLButtonDblClk(flags, point);
  InvalidateColourSwatch();
}

void ZTModelView::OnMouseMove(UINT flags, CPoint point) {
  if (PreviewRuns()) return;
  if (CurrentTool) {
    RecordMouseKeyState(CurrentTool, flags);
    // The prompt is loaded on each move, so the status text follows a change of tool without a
    // notice. It is set before the tool gets the move, so a text the tool sets while handling it
    // is not overwritten by the prompt.
    CString prompt;
    prompt.LoadString(CurrentTool->GetPromptId());
    SetStatusText(prompt);
    CurrentTool->OnMouseMove(&point);
  } else {
    CString prompt;
    prompt.LoadString(kHelpPrompt);
    SetStatusText(prompt);
  }
  ZTDDBView::OnMouseMove(flags, point);
}

void ZTModelView::OnRButtonDown(UINT flags, CPoint point) {
  if (PreviewRuns()) return;
  if (CurrentTool) {
    RecordMouseKeyState(CurrentTool, flags);
    CurrentTool->OnRButtonDown(&point);
  }
  ZTDDBView::OnRButtonDown(flags, point);
}

void ZTModelView::OnRButtonUp(UINT flags, CPoint point) {
  if (PreviewRuns()) return;
  if (CurrentTool) {
    RecordMouseKeyState(CurrentTool, flags);
    CurrentTool->OnRButtonUp(&point);
  }
  ZTDDBView::OnRButtonUp(flags, point);
}

// Key messages carry repeat and scan data in their flags, not the mouse messages' modifier bits,
// so the key handlers do not call RecordMouseKeyState.
void ZTModelView::OnChar(UINT character, UINT repeat, UINT flags) {
  if (PreviewRuns()) return;
  if (CurrentTool) CurrentTool->OnChar(character, repeat, flags);
  ZTDDBView::OnChar(character, repeat, flags);
}

void ZTModelView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (PreviewRuns()) {
    if (m_previewTimer) AbortState = 1;
    return;
  }
  if (CurrentTool) CurrentTool->OnKeyDown(key, repeat, flags);
  ZTDDBView::OnKeyDown(key, repeat, flags);
}

// The menu's Clear is the Delete key released, as the tools take it.
void ZTModelView::OnEditClear() {
  constexpr UINT kMenuKeyFlags = 128;
  // The tool is called directly, so the base class sees no key release for a menu command.
  if (CurrentTool) CurrentTool->OnKeyUp(VK_DELETE, 0, kMenuKeyFlags);
}

void ZTModelView::OnUpdateEditClear(CCmdUI* item) {
  item->Enable(!PreviewRuns() && TheSelectionManager().Count(IsObjectSelected) > 0);
}

void ZTModelView::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (PreviewRuns()) return;
  if (CurrentTool) CurrentTool->OnKeyUp(key, repeat, flags);
  ZTDDBView::OnKeyUp(key, repeat, flags);
}

void ZTModelView::OnContextMenu(CWnd* window, CPoint point) {
  if (PreviewRuns()) return;
  // Windows gives this point in screen coordinates, unlike the client coordinates of the mouse
  // handlers, and as (-1, -1) when the menu is asked for from the keyboard.
  if (CurrentTool) CurrentTool->OnContextMenu(window, point.x, point.y);
}

BOOL ZTModelView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (ZTDDBView::OnSetCursor(window, hitTest, message) || m_resizePending) return FALSE;
  // A system cursor is shared: loading it again gives the same handle, so it can be compared with
  // GetCursor and must not be destroyed.
  HCURSOR wait = LoadCursorA(0, IDC_WAIT);
  if (m_busy) {
    if (GetCursor() != wait) SetCursor(wait);
  } else if (GetCursor() != wait && CurrentTool) {
    SetCursor(CurrentTool->GetCursor());
  }
  return FALSE;
}
