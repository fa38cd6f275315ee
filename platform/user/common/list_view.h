// The list view behind "SysListView32": items with subitems, columns shown
// by a header child in report view, four views with their own geometry,
// selection and focus kept as item states, and the notifications that tell
// the parent about each change.
#pragma once

#include "notify.h"

#include <platform/user/listview.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::user::common {

class ListView {
 public:
  explicit ListView(HWND hwnd);

  // The answer to a list view message (LVM_*); nothing for other messages.
  std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // Window messages: creation, painting, input, focus, scrolling.
  LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Label editing: the edit control (0 when refused), and its end, keeping
  // the text or dropping it.
  HWND EditLabel(int index);
  void EndLabelEdit(bool keep);

 private:
  struct Cell {
    std::string text;
    bool callback = false;  // the owner supplies the text (LVN_GETDISPINFO)
  };
  struct Item {
    uint64_t id = 0;  // follows the item through sorts and re-entrant changes
    std::vector<Cell> cells;  // the label, then the subitems
    int image = 0;
    UINT state = 0;
    LPARAM param = 0;
    int indent = 0;
    POINT position{};  // icon views: the cell's place in view coordinates
    bool placed = false;  // position set by LVM_SETITEMPOSITION
  };
  struct Column {
    std::string text;
    int fmt = LVCFMT_LEFT;
    int width = 0;
    int sub = 0;
    int image = -1;
  };

  // ---- Items and notifications (list_view.cpp)
  int count() const { return static_cast<int>(items_.size()); }
  bool valid(int index) const { return index >= 0 && index < count(); }
  int IndexOf(uint64_t id) const;
  LRESULT Notify(UINT code, int index, int sub = 0, UINT changed = 0, UINT new_state = 0, UINT old_state = 0,
                 POINT at = {});
  LRESULT NotifyActivate(UINT code, int index, int sub, POINT at, UINT keys);
  int Insert(const LVITEMA& in);
  int SortedIndex(const std::string& text) const;
  bool Delete(int index);
  bool DeleteAll();
  bool SetItem(const LVITEMA& in);
  bool GetItem(LVITEMA& out);
  // Changes the bits of `mask` to `state`, asking the parent first; false
  // when the parent refuses or the item is gone.
  bool ChangeState(int index, UINT state, UINT mask);
  bool SetStateAll(UINT state, UINT mask);
  // The text of a cell, asking the owner for callback texts.
  std::string Text(int index, int sub);
  int Image(int index);
  int Find(int start, const LVFINDINFOA& info);
  int NextItem(int start, UINT flags);
  int Neighbour(int from, UINT direction);
  bool Sort(PFNLVCOMPARE compare, LPARAM data);
  int Focused() const;
  int SelectedCount() const;

  // Selection as the user makes it.
  void SelectOnly(int index);
  void SelectRange(int from, int to, bool keep_others);
  void SetFocusItem(int index);
  void MoveFocus(int index, bool shift, bool ctrl);

  // ---- Columns, geometry and scrolling (list_view_layout.cpp)
  DWORD view() const { return style_ & LVS_TYPEMASK; }
  bool report() const { return view() == LVS_REPORT; }
  bool icon_view() const { return view() == LVS_ICON || view() == LVS_SMALLICON; }
  int InsertColumn(int at, const LVCOLUMNA& in);
  bool SetColumn(int index, const LVCOLUMNA& in);
  bool GetColumn(int index, LVCOLUMNA& out) const;
  bool DeleteColumn(int index);
  bool SetColumnWidth(int index, int width);
  void SyncHeaderItem(int index);
  int ColumnLeft(int index) const;
  int TotalWidth() const;
  void Measure();
  int TextWidth(const std::string& text) const;
  SIZE SmallIcon() const;
  SIZE LargeIcon() const;
  SIZE StateIcon() const;
  int HeaderHeight() const;
  RECT ListArea() const;
  SIZE CellSize();
  int RowsPerColumn();
  POINT ViewPosition(int index);
  void Arrange();
  void Layout();
  // Item rectangles in client coordinates (`code` is LVIR_*).
  RECT ItemRect(int index, int code);
  RECT SubItemRect(int index, int sub, int code);
  RECT LabelRect(int index);
  int ItemAt(POINT p, UINT* flags, int* sub);
  int TopIndex();
  int CountPerPage();
  SIZE ViewExtent();
  void ScrollTo(POINT origin);
  void ScrollBy(int dx, int dy) { ScrollTo(POINT{origin_.x + dx, origin_.y + dy}); }
  void ScrollBar(int bar, int code);
  void UpdateScrollBars();
  void SetBars();
  bool EnsureVisible(int index, bool partial);
  void InvalidateItem(int index);
  int AutoWidth(int column, bool use_header);

  // ---- Painting (list_view_paint.cpp)
  void Paint(HDC hdc, const RECT& clip);
  void PaintItem(HDC hdc, int index);
  void PaintReportItem(HDC hdc, int index);
  void DrawImages(HDC hdc, int index, const RECT& icon, const RECT& state_icon, HIMAGELIST images);
  void SetCheckBoxes(bool on);

  // ---- Input (list_view_input.cpp)
  void ButtonDown(POINT p, WPARAM keys, bool right);
  void ButtonUp(POINT p, WPARAM keys);
  // A right press that did not become a drag: NM_RCLICK, then the context
  // menu unless the parent answered it.
  void RightClick(POINT p);
  void DoubleClick(POINT p, WPARAM keys);
  void MouseMove(POINT p);
  void KeyDown(WPARAM vk);
  void Char(WPARAM ch);
  void HeaderNotify(NMHDR* header, LRESULT* result);

  HWND hwnd_;
  HWND header_ = 0;
  DWORD style_ = 0;
  DWORD ex_style_ = 0;
  std::vector<Item> items_;
  std::vector<Column> columns_;
  uint64_t next_id_ = 1;
  uint64_t mark_ = 0;  // the anchor of Shift ranges, by item id
  HIMAGELIST images_[3] = {0, 0, 0};
  bool own_state_images_ = false;
  COLORREF bk_color_;
  COLORREF text_color_;
  COLORREF text_bk_color_;
  UINT callback_mask_ = 0;
  HFONT font_ = 0;
  int text_height_ = 13;
  int row_height_ = 17;
  int list_column_width_ = 0;  // list view; 0 follows the widest label
  int widest_label_ = -1;      // cached; -1 when the labels changed
  POINT origin_{};  // scroll offset of the view in pixels
  bool focused_ = false;
  bool updating_bars_ = false;
  // A press on an item, until release or the start of a drag; a right
  // press asks for the context menu only when it is released undragged.
  bool pressed_ = false;
  bool right_pressed_ = false;
  bool defer_select_ = false;  // a press on a selected item selects it alone on release
  int pressed_item_ = -1;
  POINT press_at_{};
  HWND edit_ = 0;  // the label being edited
  uint64_t edit_item_ = 0;
  std::string typed_;
  DWORD typed_at_ = 0;
};

// The list view of a "SysListView32" window of this thread.
ListView* ListViewOf(HWND hwnd);

}  // namespace platform::user::common
