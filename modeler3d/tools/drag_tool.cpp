/*
 * Turns mouse and key messages into one drag with a press, moves and a release or an Esc. A press
 * sets dragState and anchor; a move takes the old feedback off, updates current, calls UpdateDrag
 * and draws again. Erasing and showing are the same drawing call, so feedbackShown must tell truly
 * whether the feedback is on the window. Two system callbacks find their tool through file-level
 * pointers, watchedDrag for the capture hook and nudgingTool for the step timer, and the
 * destructor clears both when they point to the tool.
 */
#include "tools/drag_tool.h"

#include <platform/sync.h>
#include <platform/user.h>

#include <cstdlib>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "render/devices/render_device.h"
#include "scene/selection_filters.h"
#include "views/model_view.h"

namespace {

// The arrow keys' step timer on the view, and what it does when it fires.
constexpr UINT_PTR kNudgeTimerId = 2;
constexpr UINT kNudgeDelay = 1000;
constexpr int kNudgeFastStep = 10;
// The interactive change the animation engine hears of when Esc puts a
// live-dragged object back.
constexpr int kAnimInteractiveChange = 18;

DWORD ReadKeyboardSpeed() {
  int speed = 0;
  ::SystemParametersInfo(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
  return static_cast<DWORD>(speed);
}

// The final 0 keeps the change out of the user's profile; it affects the running session only.
void SetKeyboardSpeed(DWORD speed) { ::SystemParametersInfo(SPI_SETKEYBOARDSPEED, speed, nullptr, 0); }

// Zero counts as positive, so ConstrainPoint gives a diagonal even when one distance is 0: an
// offset of (10, 0) becomes (10, 10).
int SignOf(int value) { return value < 0 ? -1 : 1; }

// The drag that lowered the keyboard repeat speed, and the hook that
// watches its view's capture: a drag that loses the capture (another window
// takes it, the view goes) gives the keyboard its repeat speed back at once.
DragTool* watchedDrag = nullptr;
HHOOK captureHook = 0;

// Sees messages sent to this thread's windows before their window procedures do.
// RestoreKeyboardSpeed removes this very hook while it runs; the message is still passed on, since
// CallNextHookEx ignores its first argument.
LRESULT CALLBACK WatchCapture(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message && watchedDrag &&
      (message->message == WM_CAPTURECHANGED || message->message == WM_DESTROY) && watchedDrag->view &&
      message->hwnd == watchedDrag->view->m_hWnd)
    watchedDrag->RestoreKeyboardSpeed();
  return CallNextHookEx(0, code, wParam, lParam);
}

// The tool whose arrow key started the step timer.
DragTool* nudgingTool = nullptr;

// A window timer repeats until killed, so killing it first makes it fire once. An arrow key held
// for 1000 ms thus raises nudgeStep from 1 to 10, and StopNudgeTimer sets it back to 1 at the
// key's release.
void CALLBACK NudgeTimerFired(HWND window, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(window, id);
  if (!nudgingTool) return;
  nudgingTool->nudgeStep = kNudgeFastStep;
  if (nudgingTool->view) nudgingTool->view->NudgeTimer() = 0;
}

bool IsArrowKey(UINT key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

}  // namespace

Matrix4 ActiveCameraView() {
  Matrix4 transform, view;
  GetCameraTransform(&transform);
  ComputeViewMatrix(&transform, &view);
  return view;
}

DragTool::DragTool() : DragTool(0) {}

DragTool::DragTool(int flags)
    : shiftConstrains((flags & kDragShiftConstrains) != 0 ? 1 : 0),
      alwaysActs((flags & kDragAlwaysActs) != 0 ? 1 : 0),
      savedKeyboardSpeed(ReadKeyboardSpeed()) {}

DragTool::~DragTool() {
  RestoreKeyboardSpeed();
  // A timer still running on the view then finds a null pointer and does nothing, instead of
  // writing to a destroyed tool.
  if (nudgingTool == this) nudgingTool = nullptr;
}

void DragTool::LowerKeyboardSpeed() {
  // The speed the user had is kept from the first lowering on, so a press
  // that follows another without its release keeps it too.
  if (!watchedDrag) savedKeyboardSpeed = ReadKeyboardSpeed();
  else savedKeyboardSpeed = watchedDrag->savedKeyboardSpeed;
  // The speed must have been read before this line; read afterwards it would be 0, and the restore
  // would leave the keyboard slow.
  SetKeyboardSpeed(0);
  // Taking over from another tool makes that tool's RestoreKeyboardSpeed do nothing, so the duty
  // to restore passes here together with the speed copied from it. The one hook serves both.
  watchedDrag = this;
  if (!captureHook) captureHook = ::SetWindowsHookExA(WH_CALLWNDPROC, WatchCapture, 0, ::GetCurrentThreadId());
}

void DragTool::RestoreKeyboardSpeed() {
  // Only the watching drag restores, which makes repeated calls from the release, the hook and the
  // destructor harmless.
  if (watchedDrag != this) return;
  watchedDrag = nullptr;
  if (captureHook) ::UnhookWindowsHookEx(captureHook);
  captureHook = 0;
  SetKeyboardSpeed(savedKeyboardSpeed);
}

void DragTool::PaintDragFeedback(CDC* dc) {
  if (dragState != 0) DrawFeedback(dc);
}

int DragTool::OnLButtonDown(CPoint* point) {
  LowerKeyboardSpeed();
  RenderDevice* device = view ? view->GetRenderDevice() : nullptr;
  renderDevice = device && device->IsEnabled() ? device : nullptr;
  // liveDevice is 1 only with an enabled renderDevice, so a disabled device is treated as none for
  // the whole drag.
  liveDevice = renderDevice && renderDevice->ShadesWhileDragging() ? 1 : 0;
  dragState = 1;
  cancelled = 0;
  pressPoint = *point;
  // pressPoint stays the raw point while anchor is snapped. current starts equal to anchor, so a
  // press without movement counts as a click.
  SnapPoint(&anchor, point);
  current = anchor;
  if (view && CWnd::GetCapture() != view) view->SetCapture();
  return 0;
}

void DragTool::TrackPoint(CPoint* point) {
  CPoint constrained = *point;
  // Constraining comes before snapping so that current ends on a snapped position, even if that
  // lies a little off the diagonal.
  if (constraining) ConstrainPoint(&constrained, &anchor, point);
  SnapPoint(&current, &constrained);
}

// Moves anchor and current by the same step, so the drag keeps its size. With centre (400, 300),
// panPoint (100, 100) and the pointer at (110, 105), offset is (390, 295); if snapping leaves it
// alone, step is (-10, -5) and the points move by (10, 5). panPoint advances only by the snapped
// step, so movement too small to leave the centre's snap position is not lost but adds up over
// later moves.
void DragTool::PanTo(const CPoint& point) {
  CRect client;
  view->GetClientRect(&client);
  const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
  CPoint offset(panPoint.x - point.x + centre.x, panPoint.y - point.y + centre.y);
  CPoint snapped;
  SnapPoint(&snapped, &offset);
  const CPoint step(snapped.x - centre.x, snapped.y - centre.y);
  for (CPoint* p : {&anchor, &current, &panPoint}) p->Offset(-step.x, -step.y);
}

void DragTool::OnMouseMove(CPoint* point) {
  // Stored even between drags, because the status text and the Shift key handling read it.
  lastPoint = *point;
  if (dragState != 1) return;
  // This has to precede any change to anchor or current, or the second drawing would miss the
  // first and leave it on the window.
  if (feedbackShown) EraseBeforeMove();
  if (panning && view) {
    PanTo(*point);
  } else {
    TrackPoint(point);
  }
  UpdateDrag();
  feedbackShown = 1;
  ShowDragFeedback();
}

int DragTool::OnLButtonUp(CPoint* point) {
  // Done before ReleaseCapture, whose WM_CAPTURECHANGED message would otherwise trigger the
  // restore through the hook.
  RestoreKeyboardSpeed();
  if (view && CWnd::GetCapture() == view) ::ReleaseCapture();
  if (cancelled) return 1;
  // The feedback goes while current still has the value it was drawn with; TrackPoint changes it
  // next.
  HideDragFeedback();
  TrackPoint(point);
  int result = dragState == 0 ? 1 : 0;
  dragState = 0;
  // A release too near the anchor answers 1, as a cancelled drag does, so the caller does not act
  // on it. Tools built with kDragAlwaysActs skip this test.
  if (!alwaysActs && IsClick()) {
    cancelled = 1;
    result = 1;
  }
  FreeSelectionState();
  return result;
}

void DragTool::OnRButtonDown(CPoint* point) {
  if (dragState == 0 || noPan) return;
  panPoint = *point;
  panning = 1;
}

void DragTool::OnRButtonUp(CPoint* point) {
  panning = 0;
  HideFeedback();
  TheSelectionManager().SelectAtPoint(point->x, point->y, 0, 0, 0);
  ShowFeedback();
}

void DragTool::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_SHIFT && shiftConstrains) {
    constraining = 1;
    // Replaying the last pointer position applies the constraint at once, without waiting for the
    // mouse to move.
    CPoint at = lastPoint;
    OnMouseMove(&at);
  } else if (IsArrowKey(nChar)) {
    StartNudgeTimer();
  }
}

void DragTool::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SHIFT && shiftConstrains) {
    constraining = 0;
    CPoint at = lastPoint;
    OnMouseMove(&at);
  } else if (nChar == VK_ESCAPE) {
    CancelDrag();
  } else if (IsArrowKey(nChar)) {
    StopNudgeTimer();
  } else if (nChar == VK_DELETE && dragState == 0) {
    Tool::OnKeyUp(nChar, nRepCnt, nFlags);
  }
}

void DragTool::StartNudgeTimer() {
  if (!view || !view->m_hWnd) return;
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  // The key counts when the pointer is over the view or when a window of this thread holds the
  // capture, as during a drag that has left the view.
  if (::WindowFromPoint(cursor) != view->m_hWnd && ::GetCapture() == 0) return;
  // A held key repeats its key-down message; setting the running timer again would restart its
  // delay each time.
  if (view->NudgeTimer() != 0) return;
  nudgingTool = this;
  view->NudgeTimer() = view->SetTimer(kNudgeTimerId, kNudgeDelay, NudgeTimerFired);
}

void DragTool::StopNudgeTimer() {
  if (view && view->NudgeTimer() != 0) {
    view->KillTimer(view->NudgeTimer());
    view->NudgeTimer() = 0;
  }
  if (nudgingTool == this) nudgingTool = nullptr;
  nudgeStep = 1;
}

void DragTool::OnContextMenu(CWnd* wnd, int x, int y) {
  if (dragState == 0) Tool::OnContextMenu(wnd, x, y);
}

void DragTool::GetStatusText(CString& text) {
  if (!view) {
    Tool::GetStatusText(text);
    return;
  }
  float scene[3] = {0, 0, 0};
  view->ScreenToWorld(lastPoint.x, lastPoint.y, scene);
  FormatPointerCoordinates(text, scene);
}

// Answers 0 outside the selection's bounds, 2 inside them when at least one light is selected, and
// 1 otherwise.
int DragTool::GetContextMenuIndex(CPoint* point) {
  SelectionManager& manager = TheSelectionManager();
  if (!manager.HitTestBounds(point->x, point->y)) return 0;
  return manager.Count(IsLightObject) > 0 ? 2 : 1;
}

void DragTool::ActivateHosted(ZTModelView* activeView, int blink) {
  PreviewTool::ActivateHosted(activeView, blink);
  feedbackShown = 0;
}

// The larger distance is used on both axes, each keeping its own direction. From (100, 100) to
// (130, 90) the distances are 30 and -10, giving (130, 70).
CPoint* DragTool::ConstrainPoint(CPoint* out, CPoint* from, CPoint* point) {
  const int dx = point->x - from->x;
  const int dy = point->y - from->y;
  if (std::abs(dy) < std::abs(dx))
    *out = CPoint(from->x + dx, from->y + std::abs(dx) * SignOf(dy));
  else
    *out = CPoint(from->x + std::abs(dy) * SignOf(dx), from->y + dy);
  return out;
}

CPoint* DragTool::SnapPoint(CPoint* out, CPoint* point) {
  if (view) {
    const POINT in = *point;
    POINT snapped = in;
    view->SnapPoint(&snapped, &in, 0);
    *out = snapped;
  } else {
    *out = *point;
  }
  return out;
}

// Both points are snapped already, so a movement that snaps back to the anchor still is a click. A
// difference of 4 pixels is a click, 5 is a drag.
int DragTool::IsClick() {
  return std::abs(current.x - anchor.x) > 4 || std::abs(current.y - anchor.y) > 4 ? 0 : 1;
}

void DragTool::EraseDragFeedback() { DrawFeedbackInView(); }

void DragTool::EraseBeforeMove() { DrawFeedbackInView(); }

void DragTool::ShowDragFeedback() { DrawFeedbackInView(); }

void DragTool::HideDragFeedback() {
  if (!feedbackShown) return;
  EraseDragFeedback();
  feedbackShown = 0;
}

void DragTool::CancelDrag() {
  if (feedbackShown) {
    EraseDragFeedback();
    feedbackShown = 0;
  }
  // The mouse button may still be down: cancelled makes the coming release answer 1 without
  // acting, and dragState 0 makes further moves do nothing. Capture and keyboard speed are left to
  // that release.
  cancelled = 1;
  dragState = 0;
  if (!liveDevice || !renderDevice) return;
  RestoreSelectionState();
  SelectionManager& manager = TheSelectionManager();
  manager.InvalidateAllScreenRects();
  if (MotionPathsShown()) {
    const double values[4] = {0, 0, 0, 0};
    for (int i = 0; i < savedCount; ++i) {
      // Handles are looked up by position in the current selection; a negative one means it has
      // fewer objects than were saved and ends the loop.
      const std::int16_t handle = manager.At(i, IsObjectSelected);
      if (handle < 0) break;
      Services().AnimRecordChange(kAnimInteractiveChange, handle, values);
      Services().AnimUpdateObjectTree(handle, 1);
    }
  }
  renderDevice->RedrawWindow();
}

int DragTool::SaveSelectionState() {
  // Dropping the old copies first means that a save which fails leaves savedCount at 0, and
  // RestoreSelectionState then changes nothing.
  FreeSelectionState();
  SelectionManager& manager = TheSelectionManager();
  const int count = manager.Count(IsObjectSelected);
  if (count < 1) return 0;
  const std::unique_ptr<std::int16_t[]> list = manager.List(IsObjectSelected);
  if (!list) return 0;
  savedObjects = std::make_unique<ObjectRecord*[]>(static_cast<std::size_t>(count));
  savedMatrices = std::make_unique<Matrix4[]>(static_cast<std::size_t>(count));
  savedCount = count;
  for (int i = 0; i < count; ++i) {
    ObjectRecord* record = GetObjectRecordRaw(list[static_cast<std::size_t>(i)]);
    // A null record keeps its slot, so both arrays share one index; the restore skips it.
    savedObjects[static_cast<std::size_t>(i)] = record;
    if (record) savedMatrices[static_cast<std::size_t>(i)] = record->transform;
  }
  Vector3 centre{0, 0, 0};
  ComputeSelectionCenter(&centre, 1);
  ActiveCameraView().TransformPoint(centre, centre);
  // In a turned view the pivot's y and z change sign: (2, 3, 4) becomes (2, -3, -4).
  if (ViewTurnedFlag != 0) {
    centre.y = -centre.y;
    centre.z = -centre.z;
  }
  DragPivot = centre;
  return 1;
}

int DragTool::RestoreSelectionState() {
  if (savedCount < 1 || !savedObjects || !savedMatrices) return 0;
  for (int i = 0; i < savedCount; ++i)
    if (ObjectRecord* record = savedObjects[static_cast<std::size_t>(i)])
      record->transform = savedMatrices[static_cast<std::size_t>(i)];
  return 1;
}

// Ends the ability to undo a live drag; the records belong to the object store, and only the array
// of pointers to them is freed.
void DragTool::FreeSelectionState() {
  savedMatrices.reset();
  savedObjects.reset();
  savedCount = 0;
}
