/*
 * Fills a drop-down list with counts, preselects the tool's present one and writes a new choice
 * back. The Star and Regular Polygon palettes share all of this and differ in control id, tool
 * field, tool button and first window size.
 */
#include "shell/palettes/sides_palettes.h"

#include <platform/user.h>

#include <cmath>

#include "shell/bars/zoom_text.h"
#include "shell/palettes/palette_ids.h"
#include "tools/tool_fields.h"

BEGIN_MESSAGE_MAP(SidesPalette, ToolOptionsPalette)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int SidesPalette::OnCreate(LPCREATESTRUCT cs) {
  if (ToolOptionsPalette::OnCreate(cs) == -1) return -1;
  // For a drop-down list the height of 100 includes the opened list; the closed control fits the
  // 20 high client.
  if (!list_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_HASSTRINGS,
                    RECT{0, 0, 60, 100}, this, list_id_))
    return -1;
  SetControlFont(list_);
  for (int count = 3; count <= 25; ++count) {
    CString entry;
    entry.Format("%d", count);
    list_.AddString(entry);
  }
  CString current;
  // Drops the fraction: a field of 7.9 looks for "7".
  current.Format("%d", static_cast<int>(std::trunc(tool().GetFloat(field_))));
  list_.SelectString(-1, current);
  FitClient(60, 20);
  return 0;
}

BOOL SidesPalette::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The id is a member, not a constant, so the selection change is matched here and not in the
  // message map.
  if (LOWORD(wParam) == list_id_ && HIWORD(wParam) == CBN_SELCHANGE) {
    const int selected = list_.GetCurSel();
    if (selected != CB_ERR) {
      CString entry;
      // Reads the entry's text because the index is not the count: index 0 holds "3".
      list_.GetLBText(selected, entry);
      tool().SetFloat(field_, ParseDecimalInt(entry.View()).value_or(0));
    }
    return TRUE;
  }
  return ToolOptionsPalette::OnCommand(wParam, lParam);
}

StarPointsPalette::StarPointsPalette(PaletteTool& tool) : SidesPalette(tool, IDC_STAR_POINTS, tool_field::kStarPoints) {}

BOOL StarPointsPalette::Open(CWnd* parent, UINT captionId) {
  return OpenBesideToolButton(*this, parent, captionId, ID_TOOL_STAR, SIZE{120, 90});
}

PolygonSidesPalette::PolygonSidesPalette(PaletteTool& tool)
    : SidesPalette(tool, IDC_POLYGON_SIDES, tool_field::kPolygonSides) {}

BOOL PolygonSidesPalette::Open(CWnd* parent, UINT captionId) {
  return OpenBesideToolButton(*this, parent, captionId, ID_TOOL_REGULAR_POLYGON, SIZE{140, 110});
}
