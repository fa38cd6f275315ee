// A list view under the recording parent, with helpers that add items and
// columns and read back texts, states and the notifications' records.
#pragma once

#include "common_fixture.h"

#include <climits>
#include <string>
#include <vector>

namespace listviewtest {

// What a notification record said, copied while it was alive.
struct Note {
  UINT code;
  // -1 both when the control named no item and for LVN_GETDISPINFOA and LVN_KEYDOWN, whose item is
  // not read.
  int item;
  int sub;
  // The state fields are filled only from NMLISTVIEW records; clicks and label edits leave them 0.
  UINT new_state;
  UINT old_state;
  UINT changed;
  LPARAM param;
};

class ListViewTest : public commontest::CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    inspect_ = [this](const NMHDR* header) {
      const UINT code = header->code;
      // The codes are unsigned values counted down from zero: LVN_FIRST is -100, so the list
      // view's range runs from -199 up to -100. The NM_ codes are nearer to zero and compare
      // greater, so they land in this branch, where just the three clicks are kept.
      if (code > LVN_FIRST || code < LVN_FIRST - 99) {
        if (code == NM_CLICK || code == NM_DBLCLK || code == NM_RCLICK) {
          const auto* note = reinterpret_cast<const NMITEMACTIVATE*>(header);
          records_.push_back(Note{code, note->iItem, note->iSubItem, 0, 0, 0, note->lParam});
        }
        return;
      }
      // Label edits carry an NMLVDISPINFOA, not an NMLISTVIEW, so they must be taken out before
      // the general cast below.
      if (code == LVN_BEGINLABELEDITA || code == LVN_ENDLABELEDITA) {
        const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(header);
        records_.push_back(Note{code, info->item.iItem, 0, 0, 0, 0, info->item.lParam});
        // A null text means that the edit was cancelled; the marker keeps one entry per ended
        // edit.
        if (code == LVN_ENDLABELEDITA) edited_.push_back(info->item.pszText ? info->item.pszText : "<cancelled>");
        return;
      }
      // These two records have layouts of their own, so only the code is noted.
      if (code == LVN_GETDISPINFOA || code == LVN_KEYDOWN) {
        records_.push_back(Note{code, -1, 0, 0, 0, 0, 0});
        // The owner answers by writing into the record, which is why the const is cast away.
        if (code == LVN_GETDISPINFOA && dispinfo_) dispinfo_(const_cast<NMLVDISPINFOA*>(reinterpret_cast<const NMLVDISPINFOA*>(header)));
        return;
      }
      const auto* note = reinterpret_cast<const NMLISTVIEW*>(header);
      records_.push_back(Note{code, note->iItem, note->iSubItem, note->uNewState, note->uOldState, note->uChanged, note->lParam});
      // The note is stored before the reaction runs, so notifications caused by the reaction come
      // after it in records_.
      if (react_) react_(*note);
    };
  }

  HWND List(DWORD style, int cx = 300, int cy = 200, int id = 7) {
    HWND list = Make(WC_LISTVIEWA, style, 10, 10, cx, cy, id);
    // This drops what the parent recorded during creation but leaves records_ alone; Forget
    // empties both.
    Clear();
    return list;
  }
  // The default index lies past the end, so the item is appended. The answer is the index it
  // really got, or -1.
  static int Add(HWND list, const char* text, LPARAM param = 0, int at = INT_MAX) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<LPSTR>(text);
    item.lParam = param;
    return ListView_InsertItem(list, &item);
  }
  static void AddColumn(HWND list, int at, const char* text, int width, int fmt = LVCFMT_LEFT) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = const_cast<LPSTR>(text);
    column.cx = width;
    column.fmt = fmt;
    ListView_InsertColumn(list, at, &column);
  }
  static std::string TextOf(HWND list, int index, int sub = 0) {
    // The zeroed buffer makes a failed read come back as an empty string; texts over 127
    // characters are cut.
    char buffer[128] = {};
    ListView_GetItemText(list, index, sub, buffer, sizeof buffer);
    return buffer;
  }
  static std::vector<std::string> Texts(HWND list) {
    std::vector<std::string> out;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) out.push_back(TextOf(list, i));
    return out;
  }
  // Indices of the items with all of `state`.
  static std::vector<int> WithState(HWND list, UINT state) {
    std::vector<int> out;
    // The state serves as the mask too, so an item counts only when all the bits asked for are
    // set.
    for (int i = 0; i < ListView_GetItemCount(list); ++i)
      if (ListView_GetItemState(list, i, state) == state) out.push_back(i);
    return out;
  }
  // The list view notification codes (LVN_* and the NM_ clicks) in order.
  std::vector<UINT> Codes() const {
    std::vector<UINT> out;
    for (const Note& n : records_) out.push_back(n.code);
    return out;
  }
  // Called after the setup of a test, so that Codes and the record indexes start at the action
  // under test. The texts in edited_ stay.
  void Forget() {
    Clear();
    records_.clear();
  }
  // The point is in the list's client coordinates, as Click expects.
  POINT Centre(HWND list, int index, int code = LVIR_LABEL) const {
    RECT r{};
    ListView_GetItemRect(list, index, &r, code);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // A click on an item, a while after the last one (never a double click).
  void ClickItem(HWND list, int index) {
    clock_->advance(1000);
    const POINT p = Centre(list, index);
    Click(list, p.x, p.y);
  }

  std::vector<Note> records_;
  std::vector<std::string> edited_;  // LVN_ENDLABELEDIT texts
  // Called for NMLISTVIEW records while the control is still inside the operation it tells about.
  std::function<void(const NMLISTVIEW&)> react_;
  // Called for each LVN_GETDISPINFOA; what it writes into the record is the owner's answer.
  std::function<void(NMLVDISPINFOA*)> dispinfo_;
};

}  // namespace listviewtest
