// The list box behind "ListBox" and the combo box's "ComboLBox": its items,
// selection models, owner-draw callbacks, scrolling and input.
#pragma once

#include <platform/gdi.h>
#include <platform/user.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user::controls {

// A combo box's list tells its combo (WM_COMMAND) beyond LBN_*: an item
// was picked with the mouse. A click outside the list is LBN_SELCANCEL.
inline constexpr WORD kListPicked = 0x7F00;

class ListBox {
 public:
  // `combo` is the combo box a "ComboLBox" serves (0 for a plain list box).
  ListBox(HWND hwnd, DWORD style, HWND combo);

  // The answer to a list box message (LB_*); nothing for other messages.
  std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // Window messages: painting, input, focus, fonts, scrolling.
  LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The single selection, or the caret in a multiple-selection list.
  int cursel() const { return cursel_; }
  int count() const { return static_cast<int>(items_.size()); }
  std::string_view text(int index) const { return items_[static_cast<size_t>(index)].text; }
  bool has_strings() const;
  // Draws item `index` into `rect` of `hdc` as the list would (combo boxes
  // draw their selection field with it).
  void DrawItem(HDC hdc, int index, RECT rect, UINT state, bool combo_edit) const;
  int item_height(int index) const;
  // Tells the owner of every item going with the window (WM_DELETEITEM).
  void ReleaseItems();

 private:
  struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0;
  };

  bool owner_draw() const { return (style_ & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool variable() const { return (style_ & LBS_OWNERDRAWVARIABLE) != 0; }
  bool multi() const { return (style_ & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  bool extended() const { return (style_ & LBS_EXTENDEDSEL) != 0; }
  bool multicolumn() const { return (style_ & LBS_MULTICOLUMN) != 0; }
  bool valid(WPARAM index) const { return static_cast<size_t>(index) < items_.size(); }

  // Owner-draw and notification targets.
  HWND owner() const;
  UINT ctl_type() const { return combo_ ? ODT_COMBOBOX : ODT_LISTBOX; }
  UINT ctl_id() const;
  HWND item_window() const { return combo_ ? combo_ : hwnd_; }
  void Notify(WORD code) const;

  // Contents.
  LRESULT Insert(int index, LPARAM value, bool sorted);
  int SortedIndex(LPARAM value);
  LRESULT Delete(int index);
  void Reset();
  // WM_DELETEITEM for `item` to `to` (the owner), when it needs one.
  void SendDeleteItem(int index, const Item& item, HWND to, UINT id) const;
  int Measure(int index, ULONG_PTR data) const;
  LRESULT Find(int start, LPCSTR text, bool exact) const;
  bool Matches(const Item& item, LPCSTR text, bool exact) const;

  // Selection; each returns whether anything changed.
  bool SelectOnly(int index);
  bool SelectRange(int from, int to, bool clear_others);
  bool SetSel(int index, bool on);
  void MoveCaret(int index, bool shift, bool ctrl, bool by_user);
  LRESULT GetSelItems(WPARAM max, LPINT out) const;

  // Layout and scrolling.
  void MeasureFont();
  RECT Client() const;
  int PerColumn() const;
  int ColumnWidth() const;
  int ColumnsShown() const;
  int Visible() const;
  int MaxTop() const;
  void SetTop(int top);
  void EnsureVisible(int index);
  int ItemTopY(int index) const;
  int ItemAt(POINT p) const;
  RECT ItemRect(int index) const;
  void UpdateScrollBar();
  // Without LBS_NOINTEGRALHEIGHT the list shows only whole items.
  void FitWholeItems();
  void Scroll(int bar, int code);
  void Invalidate() const;

  // Input and painting.
  void Paint(HDC hdc);
  void DrawLabel(HDC hdc, const std::string& text, RECT rect) const;
  void Press(POINT p, WPARAM keys);
  void Drag(POINT p);
  void KeyDown(WPARAM vk);
  void Char(WPARAM ch);
  // A list that wants keyboard input first asks its owner what `key` does
  // (WM_VKEYTOITEM or WM_CHARTOITEM): true when the owner settled it, by
  // itself (-2) or by naming the item the caret goes to.
  bool OwnerTakesKey(UINT message, WPARAM key, int caret);

  HWND hwnd_;
  DWORD style_;
  HWND combo_;
  std::vector<Item> items_;
  int top_ = 0;
  int cursel_ = -1;  // single selection
  int caret_ = 0;
  int anchor_ = 0;
  int item_height_ = 0;
  int char_width_ = 6;
  std::vector<int> tabs_;  // tab stops in pixels
  HFONT font_ = 0;
  bool focused_ = false;
  bool dragging_ = false;
  DWORD bars_ = 0;  // WS_VSCROLL and WS_HSCROLL it was created with
  int column_width_ = 0;  // LB_SETCOLUMNWIDTH; the client width until set
  std::string typed_;
  DWORD typed_at_ = 0;
  // WM_SETREDRAW FALSE: a list being filled leaves its scroll bar and its
  // repaint until redraw is on again, then does each once.
  bool redraw_off_ = false;
  mutable bool held_ = false;
};

// The list box of a "ListBox" or "ComboLBox" window of this thread.
ListBox* ListBoxOf(HWND hwnd);

}  // namespace platform::user::controls
