// bxCCheckListBox: a list box whose items carry a three-state check box and
// an enabled flag; usable from dialog templates as class "bxCCheckListBox".
// Each item's data is a record of the control; callers see only their own
// item data through the list box messages.
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/ctlclass.h>

#include <memory>
#include <unordered_map>

// WM_COMMAND code to the parent: the user changed check states.
#define BX_CLBN_CHKCHANGE 40

class QNDUL_API bxCCheckListBox : public bxTRegisteredControl<bxCCheckListBox, CListBox> {
  DECLARE_DYNAMIC(bxCCheckListBox)
 public:
  static const bxControlClassInfo kClassInfo;

  bxCCheckListBox() = default;
  ~bxCCheckListBox() override;

  using CListBox::Create;
  // Adds the fixed owner-draw style unless the variable one is given.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // 0, or a button style: 2 check box, 3 automatic, 5 three-state, 6
  // automatic three-state.
  void SetCheckStyle(UINT style) { m_nStyle = style; }
  UINT GetCheckStyle() const { return m_nStyle; }
  // -1 for an invalid index; state 2 is refused with styles 2 and 3.
  int SetCheck(int index, int state);
  int GetCheck(int index) const;
  void Enable(int index, BOOL enabled = TRUE);
  BOOL IsEnabled(int index) const;
  // The item height no item goes below.
  int MinItemHeight();

  virtual void OnGetCheckPosition(const RECT& item, RECT& check);

 protected:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
  virtual void DeleteItem(LPDELETEITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Record {
    LONG state = 0;
    BOOL enabled = TRUE;
    DWORD_PTR userData = 0;
  };
  Record* RecordAt(int index) const;
  Record* EnsureRecord(int index);
  Record* NewRecord(DWORD_PTR userData);
  BOOL HasStrings() const { return (GetStyle() & LBS_HASSTRINGS) != 0; }
  BOOL UserChangesStates() const { return m_nStyle != 2 && m_nStyle != 5; }
  int NextState(int state) const;
  RECT CheckRect(const RECT& item);
  void InvalidateCheck(int index);
  int ItemAt(POINT point) const;
  void NotifyParent();
  LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnSpace(WPARAM wParam, LPARAM lParam);
  LRESULT FindUserData(int start, DWORD_PTR data, bool select);

  int m_cyText = 0;
  UINT m_nStyle = 0;
  std::unordered_map<const Record*, std::unique_ptr<Record>> m_records;
};
