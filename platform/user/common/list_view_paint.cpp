// List view painting in the classic look: images from the image lists,
// labels highlighted in the selection colours, the focus rectangle, grid
// lines and owner-drawn report rows; the check box state images.
#include "list_view.h"

#include <platform/core.h>

#include <algorithm>

namespace platform::user::common {

namespace {

// Insets the label text on both sides and, in icon view, sets the icon's distance from the top.
constexpr int kPad = 2;
constexpr int kSubItemPad = 6;  // a subitem's text from its column's edges

// A solid brush deleted at scope end.
class SolidBrush {
 public:
  explicit SolidBrush(COLORREF color) : brush_(CreateSolidBrush(color)) {}
  ~SolidBrush() { DeleteObject(brush_); }
  // Copying is deleted because two objects holding one handle would each delete it.
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_;
};

void Fill(HDC hdc, const RECT& rect, COLORREF color) {
  // CLR_NONE means no background: the pixels already there stay visible.
  if (color == CLR_NONE) return;
  SolidBrush brush(color);
  FillRect(hdc, &rect, brush.get());
}

}  // namespace

// Draws the state image first, then the item's own image. The item can be gone when this returns,
// so both callers test valid(index) again before they touch items_.
void ListView::DrawImages(HDC hdc, int index, const RECT& icon, const RECT& state_rect, HIMAGELIST images) {
  const Item& item = items_[static_cast<size_t>(index)];
  // The state image number sits in bits 12 to 15 and counts from 1, with 0 for none. A state of
  // 0x2000 gives 2, which is drawn as image 1 of the list.
  const int state_image = static_cast<int>((item.state & LVIS_STATEIMAGEMASK) >> 12);
  if (images_[LVSIL_STATE] && state_image > 0) {
    const SIZE size = StateIcon();
    ImageList_Draw(images_[LVSIL_STATE], state_image - 1, hdc, state_rect.left,
                   state_rect.top + (state_rect.bottom - state_rect.top - size.cy) / 2, ILD_TRANSPARENT);
  }
  // Tested after the state image, so check boxes appear even in a list without item images.
  if (!images) return;
  const int image = Image(index);
  // The index is checked again after Image(), and the item is then looked up afresh: the reference
  // taken at the top would dangle if items_ changed during that call.
  if (image < 0 || !valid(index)) return;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  const bool selected = (items_[static_cast<size_t>(index)].state & LVIS_SELECTED) && focused_;
  // Centred across the icon rectangle: a 32 wide image in a 48 wide one starts 8 pixels in. In
  // icon view it hangs kPad below the top; in the other views it is centred vertically too.
  ImageList_Draw(images, image, hdc, icon.left + (icon.right - icon.left - cx) / 2,
                 icon.top + (view() == LVS_ICON ? kPad : (icon.bottom - icon.top - cy) / 2),
                 ILD_TRANSPARENT | (selected ? ILD_SELECTED : 0));
}

// Paints one item in the views other than report: images, label background, text, then the focus
// rectangle. The order matters, as the background fill would wipe out text or a focus rectangle
// drawn before it.
void ListView::PaintItem(HDC hdc, int index) {
  const RECT icon = ItemRect(index, LVIR_ICON);
  RECT label = ItemRect(index, LVIR_LABEL);
  const SIZE state = StateIcon();
  // In icon view the state image takes the bottom left corner of the icon rectangle. Elsewhere it
  // stands directly left of it: with icon.left at 20 and a 16 wide state image it covers 4 to 20.
  const RECT state_rect = view() == LVS_ICON ? RECT{icon.left, icon.bottom - state.cy, icon.left + state.cx, icon.bottom}
                                             : RECT{icon.left - state.cx, icon.top, icon.left, icon.bottom};
  DrawImages(hdc, index, icon, state_rect, images_[view() == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL]);
  if (!valid(index)) return;
  const Item& item = items_[static_cast<size_t>(index)];
  const bool shown = focused_ || (style_ & LVS_SHOWSELALWAYS);
  // A selection shows without the focus only under LVS_SHOWSELALWAYS, but a drop target is
  // highlighted either way.
  const bool highlight = ((item.state & LVIS_SELECTED) && shown) || (item.state & LVIS_DROPHILITED);
  const bool has_focus = focused_ && (item.state & LVIS_FOCUSED);
  const std::string text = Text(index, 0);
  // Without the focus the highlight is the face colour and the text keeps its normal colour. An
  // unhighlighted label is filled only when its background differs from the one Paint has already
  // laid down.
  if (highlight) Fill(hdc, label, GetSysColor(focused_ ? COLOR_HIGHLIGHT : COLOR_3DFACE));
  else if (text_bk_color_ != bk_color_) Fill(hdc, label, text_bk_color_);
  SetTextColor(hdc, highlight && focused_ ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_color_);
  RECT text_rect = label;
  InflateRect(&text_rect, -kPad, 0);
  const UINT format = view() == LVS_ICON ? DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_NOPREFIX
                                         : DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &text_rect, format);
  if (has_focus) DrawFocusRect(hdc, &label);
}

void ListView::PaintReportItem(HDC hdc, int index) {
  const Item& item = items_[static_cast<size_t>(index)];
  const RECT bounds = ItemRect(index, LVIR_BOUNDS);
  const bool shown = focused_ || (style_ & LVS_SHOWSELALWAYS);
  const bool highlight = ((item.state & LVIS_SELECTED) && shown) || (item.state & LVIS_DROPHILITED);
  const bool has_focus = focused_ && (item.state & LVIS_FOCUSED);
  // The parent draws the whole row, so nothing below runs for it. It gets the row's bounds, the
  // selection and focus flags and the item's param as the item data.
  if (style_ & LVS_OWNERDRAWFIXED) {
    UINT state = 0;
    if (item.state & LVIS_SELECTED) state |= ODS_SELECTED;
    if (has_focus) state |= ODS_FOCUS;
    DRAWITEMSTRUCT d{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(hwnd_)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                     state, hwnd_, hdc, bounds, static_cast<ULONG_PTR>(item.param)};
    if (const HWND parent = GetParent(hwnd_)) SendMessageA(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  const bool full_row = ex_style_ & LVS_EX_FULLROWSELECT;
  const COLORREF highlight_color = GetSysColor(focused_ ? COLOR_HIGHLIGHT : COLOR_3DFACE);
  const COLORREF highlight_text = focused_ ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_color_;
  const RECT select = ItemRect(index, LVIR_SELECTBOUNDS);
  // Filled before the images and texts, which are drawn on top of it.
  if (highlight && full_row) Fill(hdc, select, highlight_color);
  const RECT icon = ItemRect(index, LVIR_ICON);
  const SIZE state = StateIcon();
  DrawImages(hdc, index, icon, RECT{icon.left - state.cx, icon.top, icon.left, icon.bottom}, images_[LVSIL_SMALL]);
  if (!valid(index)) return;
  // The label's highlight covers its text, not the whole column.
  const RECT column0 = ItemRect(index, LVIR_LABEL);
  const std::string text = Text(index, 0);
  RECT label = column0;
  // The text's width plus padding on both sides, but no wider than the column: in a 100 wide
  // column a 40 wide text gives 44, and a 120 wide text stops at 100.
  label.right = std::min<LONG>(column0.right, label.left + TextWidth(text) + 2 * kPad);
  if (highlight && !full_row) Fill(hdc, label, highlight_color);
  SetTextColor(hdc, highlight ? highlight_text : text_color_);
  RECT text_rect = column0;
  InflateRect(&text_rect, -kPad, 0);
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &text_rect,
            DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The other columns lie on the highlight only when the full row is filled; otherwise they need
  // the normal text colour to stay readable.
  SetTextColor(hdc, highlight && full_row ? highlight_text : text_color_);
  for (int c = 1; c < static_cast<int>(columns_.size()); ++c) {
    const Column& column = columns_[static_cast<size_t>(c)];
    RECT cell = SubItemRect(index, c, LVIR_BOUNDS);
    InflateRect(&cell, -kSubItemPad, 0);
    const std::string sub = Text(index, column.sub);
    // Text() is called once per column, so the item is checked after each call and the rest of the
    // row is dropped if it has gone.
    if (!valid(index)) return;
    // The justification is a value inside the mask, not separate flags, so it is compared as a
    // whole; what is neither right nor centre is drawn left.
    const UINT justify = (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT
                         : (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                              : DT_LEFT;
    DrawTextA(hdc, sub.c_str(), static_cast<int>(sub.size()), &cell,
              justify | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (has_focus) DrawFocusRect(hdc, full_row ? &select : &label);
}

void ListView::Paint(HDC hdc, const RECT& clip) {
  const RECT area = ListArea();
  Fill(hdc, area, bk_color_);
  SelectGuard font(hdc, controls::ControlFont(font_));
  const int mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF color = GetTextColor(hdc);
  // Saved after the font and background mode are set, so RestoreDC undoes the clipping and pen
  // colour but not those two. The text colour and mode are put back by hand afterwards.
  const int saved = SaveDC(hdc);
  IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
  if (report()) {
    const int first = TopIndex();
    // Goes past the full page to take in a partly visible row at the bottom. With top index 10 and
    // 8 rows per page it ends at 19, or at 14 when there are 15 items. Validity is tested again
    // for each row, since an owner-drawing parent can delete items in between.
    const int last = std::min(count() - 1, first + CountPerPage() + 1);
    for (int i = first; i <= last && valid(i); ++i) {
      RECT bounds = ItemRect(i, LVIR_BOUNDS), overlap;
      // Widened to the whole area, so a row counts as touched even when the clip lies beside its
      // columns.
      bounds.left = area.left;
      bounds.right = area.right;
      if (IntersectRect(&overlap, &bounds, &clip)) PaintReportItem(hdc, i);
    }
    if (ex_style_ & LVS_EX_GRIDLINES) {
      SelectGuard pen(hdc, GetStockObject(DC_PEN));
      SetDCPenColor(hdc, GetSysColor(COLOR_3DFACE));
      const int right = area.left - origin_.x + TotalWidth();
      // Lines fall on the last pixel of each row: a top of 20 and a height of 16 give 35, 51 and
      // so on, continuing below the last item. row_height_ must be positive or the loop would not
      // advance.
      for (int y = area.top + row_height_ - 1; y < area.bottom; y += row_height_) {
        MoveToEx(hdc, area.left, y, nullptr);
        LineTo(hdc, right, y);
      }
      // Runs one past the last index, so ColumnLeft is also asked for the position after the last
      // column, which gives the closing line.
      for (int c = 1; c <= static_cast<int>(columns_.size()); ++c) {
        const int x = area.left - origin_.x + ColumnLeft(c) - 1;
        MoveToEx(hdc, x, area.top, nullptr);
        LineTo(hdc, x, area.bottom);
      }
    }
  } else {
    for (int i = 0; i < count(); ++i) {
      RECT bounds = ItemRect(i, LVIR_BOUNDS), overlap;
      if (IntersectRect(&overlap, &bounds, &clip)) PaintItem(hdc, i);
    }
  }
  RestoreDC(hdc, saved);
  SetTextColor(hdc, color);
  SetBkMode(hdc, mode);
}

void ListView::SetCheckBoxes(bool on) {
  // Destroys the state list only if this method created it; one that came from elsewhere is merely
  // dropped.
  if (own_state_images_ && images_[LVSIL_STATE]) ImageList_Destroy(images_[LVSIL_STATE]);
  own_state_images_ = false;
  images_[LVSIL_STATE] = 0;
  if (on) {
    // Two state images: unchecked (1) and checked (2).
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    const HIMAGELIST list = ImageList_Create(cx, cy, ILC_COLOR24, 2, 0);
    const HDC screen = GetDC(0);
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would have no colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 2 * cx, cy);
    ReleaseDC(0, screen);
    {
      // The inner scope takes the bitmap out of the DC before ImageList_Add, which must not be
      // given a bitmap that is still selected.
      SelectGuard keep(memory, bitmap);
      RECT all{0, 0, 2 * cx, cy};
      Fill(memory, all, bk_color_ == CLR_NONE ? GetSysColor(COLOR_WINDOW) : bk_color_);
      for (int i = 0; i < 2; ++i) {
        // With 16 pixel images the boxes span 2 to 14 and 18 to 30, leaving a 2 pixel margin in
        // each half.
        RECT box{i * cx + 2, 2, i * cx + cx - 2, cy - 2};
        DrawFrameControl(memory, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (i ? DFCS_CHECKED : 0));
      }
    }
    DeleteDC(memory);
    // The strip is two images wide, so one call adds both. The pixels are copied, which is why the
    // bitmap can be deleted next.
    ImageList_Add(list, bitmap, 0);
    DeleteObject(bitmap);
    images_[LVSIL_STATE] = list;
    own_state_images_ = true;
    // Items that already carry a state image keep it; the others start unchecked, with 0x1000 in
    // their state.
    for (Item& item : items_)
      if (!(item.state & LVIS_STATEIMAGEMASK)) item.state |= INDEXTOSTATEIMAGEMASK(1U);
  } else {
    for (Item& item : items_) item.state &= ~LVIS_STATEIMAGEMASK;
  }
  Measure();
  Layout();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace platform::user::common
