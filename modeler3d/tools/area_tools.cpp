/*
 * Turns a rectangle dragged in the view into a request to the installed output host. The movie
 * tool passes the area on at button release, while the save tool keeps it and opens a palette
 * whose buttons later call SaveToDisk or SaveToClipboard. Without a host these requests do
 * nothing.
 */
#include "tools/area_tools.h"

#include "shell/palettes/area_output_palette.h"
#include "shell/palettes/palette_ids.h"
#include "tools/creation_support.h"
#include "views/model_view.h"

namespace {

AreaOutputHost*& Host() {
  static AreaOutputHost* host = nullptr;
  return host;
}

// The palette's corner from the area's lower-right one.
constexpr int kPaletteGap = 5;

}  // namespace

void InstallAreaOutputHost(AreaOutputHost* host) { Host() = host; }

AreaDragTool::AreaDragTool() : DragTool(0) {}

void AreaDragTool::DrawFeedback(CDC* dc) {
  const XorPen pen(dc);
  // The null brush leaves the picture inside the rectangle untouched.
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  const CRect area = Area();
  dc->Rectangle(area.left, area.top, area.right, area.bottom);
  if (oldBrush) dc->SelectObject(oldBrush);
}

CRect AreaDragTool::Area() const {
  CRect area(anchor, current);
  // A drag up and to the left also gives a proper rectangle: (50, 60) to (10, 20) becomes 10, 20,
  // 50, 60.
  area.NormalizeRect();
  return area;
}

AreaSaveTool::~AreaSaveTool() { ClosePalette(); }

int AreaSaveTool::OnLButtonUp(CPoint* point) {
  if (AreaDragTool::OnLButtonUp(point) != 0) return 1;
  // Stored because the palette's buttons act after the drag has ended.
  area_ = Area();
  ClosePalette();
  if (!view) return 0;
  CPoint corner(area_.right + kPaletteGap, area_.bottom + kPaletteGap);
  view->ClientToScreen(&corner);
  palette_ = OpenPalette<AreaOutputPalette>(*this, AfxGetMainWnd(), static_cast<UINT>(IDS_AREA_OUTPUT), POINT(corner));
  if (palette_) palette_->ShowWindow(SW_SHOWNOACTIVATE);
  return 0;
}

void AreaSaveTool::Deactivate() {
  ClosePalette();
  AreaDragTool::Deactivate();
}

void AreaSaveTool::SaveToDisk() {
  if (AreaOutputHost* host = Host()) host->SaveAreaToDisk(area_);
}

void AreaSaveTool::SaveToClipboard() {
  if (AreaOutputHost* host = Host()) host->CopyAreaToClipboard(area_);
}

void AreaSaveTool::ForgetPalette() {
  palette_ = nullptr;
  if (view)
    if (AreaOutputHost* host = Host()) host->ReturnToPreviousTool();
}

void AreaSaveTool::ClosePalette() {
  AreaOutputPalette* palette = palette_;
  // Its window going tells the tool again; the tool is not to switch then.
  palette_ = nullptr;
  if (palette && palette->GetSafeHwnd()) {
    ZTModelView* kept = view;
    // ForgetPalette returns to the previous tool only while a view is set, so hiding the view
    // during DestroyWindow suppresses that switch.
    view = nullptr;
    palette->DestroyWindow();
    view = kept;
  }
}

int MovieAreaTool::OnLButtonUp(CPoint* point) {
  if (AreaDragTool::OnLButtonUp(point) != 0) return 1;
  if (AreaOutputHost* host = Host()) host->MakeMovieOfArea(Area());
  return 0;
}

AreaSaveTool& TheAreaSaveTool() {
  static AreaSaveTool tool;
  return tool;
}

MovieAreaTool& TheMovieAreaTool() {
  static MovieAreaTool tool;
  return tool;
}
