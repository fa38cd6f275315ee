/*
 * Runs a ring of picture cells and one delayed preview. OnInitDialog lays out the grid, lets the
 * derived gallery make its preview and then cuts the strip into cell pictures. A click goes
 * through OnSelectionChanged, which stops the current preview and arms timer_; when that fires,
 * OnTimer hands over to the derived OnPreviewTimer. While busy_ is set, further previews are held
 * back, a click raises the abort flag and the wait cursor shows. OnDestroy stops the timer and
 * closes the preview before the base class finishes.
 */
#include "galleries/gallery_dialog.h"

#include <platform/afx/dc.h>
#include <platform/user.h>

#include "galleries/preview_wnd.h"
#include "images/scene_context.h"
#include "shell/context/modeler_context.h"

namespace {

// A null context, or one that is not a ModelerContext, makes the cast null and the filter is left
// alone.
void SetContextFilter(int filter) {
  if (auto* context = dynamic_cast<ModelerContext*>(g_sceneContext)) context->SetMessageFilter(filter);
}

}  // namespace

BEGIN_MESSAGE_MAP(GalleryDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_COMMAND_RANGE(kFirstGalleryCellId, kFirstGalleryCellId + 11, OnCellClicked)
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_WM_SETCURSOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

GalleryDialog::GalleryDialog() { timerInterval_ = static_cast<int>(GetDoubleClickTime()); }

GalleryDialog::~GalleryDialog() = default;

int GalleryDialog::Configure(int cellCount, int stripId, int cellWidth, int cellHeight) {
  cellCount_ = std::min(cellCount, kMaxCells);
  stripId_ = stripId;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  return 1;
}

GalleryGrid GalleryDialog::Grid() const {
  return {cellWidth_, cellHeight_, clientRect_.right - clientRect_.left};
}

int GalleryDialog::CreateCells() {
  for (int i = 0; i < cellCount_; ++i)
    cells_[static_cast<size_t>(i)].Create(GetCellRect(i), this, kFirstGalleryCellId + static_cast<UINT>(i), i == 0);
  return 1;
}

int GalleryDialog::LoadStrip(int stripId) {
  if (!strip_.LoadFromResource(stripId)) return 0;
  SIZE size{};
  strip_.GetSize(&size);
  CPalette* palette = strip_.HasPalette() ? strip_.GetPalette() : nullptr;
  for (int i = 0; i < cellCount_; ++i) {
    ThumbnailButton& cell = cells_[static_cast<size_t>(i)];
    cell.SetImage(&strip_, size.cx, size.cy, i);
    if (palette) cell.palette = palette;
  }
  // Reaches only a preview that already exists, so OnInitDialog loads the strip after
  // OnInitGallery.
  if (palette && preview_) preview_->GetPicture().SetPaletteFromGdi(palette);
  stripId_ = stripId;
  return 1;
}

void GalleryDialog::RefreshLabels() {
  for (int i = 0; i < 12; ++i) {
    const int id = GetCellLabelId(i);
    CString text;
    if (id != 0) text.LoadString(static_cast<UINT>(id));
    cells_[static_cast<size_t>(i)].SetCaption(text, labelColour_);
  }
}

int GalleryDialog::GetCellLabelId(int) { return 0; }

RECT GalleryDialog::GetCellRect(int cell) { return Grid().CellRect(cell); }

RECT GalleryDialog::GetPreviewArea() { return Grid().PreviewArea(); }

RECT GalleryDialog::GetPreviewRect() { return Grid().PreviewRect(); }

int GalleryDialog::GetCheckedCell() {
  for (int i = 0; i < cellCount_; ++i)
    if (cells_[static_cast<size_t>(i)].IsSelected()) return i;
  return -1;
}

void GalleryDialog::CheckCell(int cell) {
  // An out-of-range remembered index ends here: no cell changes and no timer starts.
  if (cell < 0 || cell >= cellCount_) return;
  // Checking a cell releases the rest of its group.
  cells_[static_cast<size_t>(cell)].SetSelected(true);
  StartPreviewTimer();
}

int GalleryDialog::ClosePreview() {
  StopPreview();
  if (preview_) {
    ZTPreviewWnd* preview = preview_;
    // The member is cleared first because the window deletes itself when destroyed; StopPreview
    // has to come earlier still, as overrides use preview_.
    preview_ = nullptr;
    preview->DestroyWindow();
  }
  return 1;
}

BOOL GalleryDialog::CreateIn(POINT position, CWnd* parent, UINT templateId) {
  const BOOL created = Create(templateId, parent);
  if (created) SetWindowPos(nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return created;
}

int GalleryDialog::IsPreviewBusy() { return preview_ ? preview_->IsBusy() : 0; }

int GalleryDialog::StartPreviewTimer() {
  // A pending timer keeps its deadline; OnSelectionChanged stops it first so that a new click gets
  // the full delay.
  if (timer_ == 0) timer_ = SetTimer(kGalleryTimerId, static_cast<UINT>(timerInterval_), nullptr);
  return timer_ != 0 ? 1 : 0;
}

int GalleryDialog::StopPreviewTimer() {
  if (timer_ != 0 && m_hWnd) KillTimer(timer_);
  timer_ = 0;
  return 1;
}

int GalleryDialog::StopPreview() { return StopPreviewTimer(); }

int GalleryDialog::OnSelectionChanged() {
  // A click can arrive from inside the render loop; the flag asks that loop to stop, and the timer
  // armed below brings the next preview.
  if (busy_) AbortState = 1;
  StopPreview();
  return StartPreviewTimer();
}

bool GalleryDialog::PreviewCreated(ZTPreviewWnd* preview) {
  // On failure preview_ stays as it was and the caller's unique_ptr still owns the window object.
  if (!preview || !preview->CreateInRect(this, previewRect_)) return false;
  preview_ = preview;
  preview_->ShowWindow(SW_SHOW);
  return true;
}

BOOL GalleryDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  GetClientRect(&clientRect_);
  const int width = clientRect_.right - clientRect_.left;
  if (width < 4 * cellWidth_) {
    RECT window;
    GetWindowRect(&window);
    // Adds the missing client width to the outer width: with 93-pixel cells and a client width of
    // 350, the window grows by 372 - 350 = 22.
    SetWindowPos(nullptr, 0, 0, window.right - window.left + 4 * cellWidth_ - width, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(&clientRect_);
  }
  // Has to be known before OnInitGallery, where AdoptPreview creates the window in this rectangle.
  previewRect_ = GetPreviewRect();
  RefreshLabels();
  CreateCells();
  OnInitGallery();
  LoadStrip(stripId_);
  if (holdsContextState_) SetContextFilter(kGalleryOpenFilter);
  return TRUE;
}

// A raised two-pixel bevel inside a black outline round the preview area.
void GalleryDialog::OnPaint() {
  CPaintDC dc(this);
  const RECT a = GetPreviewArea();
  const HDC h = dc.GetSafeHdc();
  const HGDIOBJ oldBrush = SelectObject(h, GetStockObject(NULL_BRUSH));
  const HGDIOBJ oldPen = SelectObject(h, GetStockObject(BLACK_PEN));
  // Rectangle leaves out its right and bottom edges, hence the + 1.
  Rectangle(h, a.left, a.top, a.right + 1, a.bottom + 1);
  const auto polyline = [h](std::initializer_list<POINT> points) {
    auto p = points.begin();
    MoveToEx(h, p->x, p->y, nullptr);
    for (++p; p != points.end(); ++p) LineTo(h, p->x, p->y);
  };
  SelectObject(h, GetStockObject(WHITE_PEN));
  polyline({{a.left + 1, a.bottom - 1}, {a.left + 1, a.top + 1}, {a.right - 1, a.top + 1}});
  polyline({{a.left + 2, a.bottom - 2}, {a.left + 2, a.top + 2}, {a.right - 2, a.top + 2}});
  const HPEN grey = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
  SelectObject(h, grey);
  polyline({{a.right - 1, a.top + 1}, {a.right - 1, a.bottom - 1}, {a.left + 1, a.bottom - 1}});
  polyline({{a.right - 2, a.top + 3}, {a.right - 2, a.bottom - 2}, {a.left + 2, a.bottom - 2}});
  // The grey pen must be out of the device context before DeleteObject can free it.
  SelectObject(h, oldPen);
  SelectObject(h, oldBrush);
  DeleteObject(grey);
}

void GalleryDialog::OnTimer(UINT_PTR id) {
  // While busy_ is set the timer is left running, so it ticks again and the preview starts once
  // the render has ended.
  if (id == timer_ && timer_ != 0 && !busy_) {
    // Cleared before the handler runs, which makes the timer one-shot and lets a click during the
    // render arm a new one.
    timer_ = 0;
    KillTimer(id);
    OnPreviewTimer();
  }
  CDialog::OnTimer(id);
}

void GalleryDialog::OnCellClicked(UINT) { OnSelectionChanged(); }

BOOL GalleryDialog::OnQueryNewPalette() {
  CPalette* palette = strip_.HasPalette() ? strip_.GetPalette() : nullptr;
  if (!palette) return FALSE;
  CClientDC dc(this);
  CPalette* before = dc.SelectPalette(palette, FALSE);
  dc.RealizePalette();
  dc.SelectPalette(before, FALSE);
  return TRUE;
}

void GalleryDialog::OnPaletteChanged(CWnd* changer) {
  // Answering the window's own palette change could set off an endless round of repaints.
  if (changer != this) InvalidateRect(nullptr, FALSE);
}

BOOL GalleryDialog::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (!busy_) return CDialog::OnSetCursor(window, hitTest, message);
  SetCursor(LoadCursorA(0, IDC_WAIT));
  return TRUE;
}

void GalleryDialog::OnDestroy() {
  if (m_hWnd) KillTimer(kGalleryTimerId);
  timer_ = 0;
  ClosePreview();
  SetContextFilter(kGalleryClosedFilter);
  CDialog::OnDestroy();
}
