/*
 * Shows three push-like radio buttons and an Undo button, and writes the chosen segment kind into
 * the tool. The buttons' check states are the only record of the choice here, so it is read back
 * from them whenever the window is shown or hidden.
 */
#include "shell/palettes/segment_type_palette.h"

#include <platform/user.h>

#include "shell/palettes/palette_ids.h"
#include "tools/tool_fields.h"

BEGIN_MESSAGE_MAP(SegmentTypePalette, ToolOptionsPalette)
  ON_WM_CREATE()
  ON_BN_CLICKED(IDC_SEGMENT_LINES, OnLines)
  ON_BN_CLICKED(IDC_SEGMENT_ARCS, OnArcs)
  ON_BN_CLICKED(IDC_SEGMENT_SPLINES, OnSplines)
  ON_BN_CLICKED(IDC_SEGMENT_UNDO, OnUndo)
  ON_WM_SHOWWINDOW()
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
constexpr DWORD kRadio = BS_PUSHLIKE | BS_AUTORADIOBUTTON;
constexpr COLORREF kFace = RGB(192, 192, 192);
}  // namespace

BOOL SegmentTypePalette::Open(CWnd* parent, UINT captionId) {
  return OpenBesideToolButton(*this, parent, captionId, ID_TOOL_FREEFORM_POLYGON, SIZE{120, 110});
}

int SegmentTypePalette::OnCreate(LPCREATESTRUCT cs) {
  if (ToolOptionsPalette::OnCreate(cs) == -1) return -1;
  if (!MakeButton(lines_, IDS_LINES, kRadio, RECT{0, 0, 80, 20}, IDC_SEGMENT_LINES) ||
      !MakeButton(arcs_, IDS_ARCS, kRadio, RECT{0, 20, 80, 40}, IDC_SEGMENT_ARCS) ||
      !MakeButton(splines_, IDS_SPLINES, kRadio, RECT{0, 40, 80, 60}, IDC_SEGMENT_SPLINES) ||
      !MakeButton(undo_, IDS_UNDO_SEGMENT, BS_PUSHBUTTON, RECT{0, 62, 80, 82}, IDC_SEGMENT_UNDO))
    return -1;
  // Checked before the first show, so that OnShowWindow finds a choice and writes kind 0.
  lines_.SetCheck(BST_CHECKED);
  FitClient(80, 82);
  return 0;
}

void SegmentTypePalette::SetKind(int kind) {
  // The auto radio buttons move the check mark themselves, so only the tool has to be told.
  tool().SetInt(tool_field::kSegmentType, kind);
  FocusOwner();
}

void SegmentTypePalette::OnUndo() {
  tool().DeleteLastSegment();
  FocusOwner();
}

void SegmentTypePalette::OnShowWindow(BOOL show, UINT status) {
  // Kinds are 0, 2 and 3; 1 is not used here. With Arcs checked, hiding and showing again writes 2
  // twice.
  const int kind = splines_.GetCheck() == BST_CHECKED ? 3 : arcs_.GetCheck() == BST_CHECKED ? 2 : 0;
  tool().SetInt(tool_field::kSegmentType, kind);
  ToolOptionsPalette::OnShowWindow(show, status);
}

void SegmentTypePalette::OnPaint() {
  PAINTSTRUCT paint;
  // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  HBRUSH face = ::CreateSolidBrush(kFace);
  ::FillRect(dc, &client, face);
  ::DeleteObject(face);
  ::EndPaint(m_hWnd, &paint);
}
