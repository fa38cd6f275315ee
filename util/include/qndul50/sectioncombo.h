// bxCSectionComboBox: an owner-drawn combo box whose items are grouped in
// numbered sections, a line drawn above the first item of every section but
// the first. Items are addressed by (item, section) or by the two packed in
// one word: low 16 bits the item within its section, high 16 the section.
#pragma once

#include <platform/afx/string.h>
#include <qndul50/numbercombo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The packed address of (item, section); BX_SECTION_NONE for none.
#define BX_SECTION_ADDRESS(item, section) ((static_cast<DWORD>(section) << 16) | static_cast<WORD>(item))
#define BX_SECTION_NONE 0xFFFFFFFFu

class QNDUL_API bxCSectionComboBox : public bxCNumberCombo {
  DECLARE_DYNAMIC(bxCSectionComboBox)
 public:
  bxCSectionComboBox();
  ~bxCSectionComboBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT options);

  // The section table: resizing never touches the list.
  void SetSectionCount(int sections);
  int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
  // A negative section gives the list's total count.
  int GetSectionItemCount(int section) const;

  DWORD AddString(int section, LPCSTR text);
  // AddString, then SetItemValue of the new item to `value`, in one step.
  DWORD AddString(int section, LPCSTR text, DWORD value);
  DWORD InsertString(int item, int section, LPCSTR text);
  DWORD InsertString(DWORD address, LPCSTR text);
  int DeleteString(int item, int section);
  int DeleteString(DWORD address);
  void ResetContent();

  DWORD GetCurSel() const;
  // The selection's section; the item goes to `item` (either may be null).
  int GetCurSel(short* item, short* section) const;
  int SetCurSel(int item, int section);
  int SetCurSel(DWORD address);

  DWORD GetItemValue(int item, int section) const;
  DWORD GetItemValue(DWORD address) const;
  int SetItemValue(int item, int section, DWORD value);
  int SetItemValue(DWORD address, DWORD value);

  int GetLBText(int item, int section, LPSTR text) const;
  int GetLBText(DWORD address, LPSTR text) const;
  void GetLBText(int item, int section, CString& text) const;
  void GetLBText(DWORD address, CString& text) const;
  int GetLBTextLen(int item, int section) const;
  int GetLBTextLen(DWORD address) const;
  int SetItemHeight(DWORD address, int height);
  int GetItemHeight(DWORD address) const;

  DWORD FindString(DWORD start, LPCSTR text) const;
  DWORD FindStringExact(DWORD start, LPCSTR text) const;
  DWORD SelectString(DWORD start, LPCSTR text);

  // List index of (item, section), -1 for a negative item; and back.
  int IndexOf(int item, int section) const;
  int IndexOf(DWORD address) const;
  DWORD AddressOf(int index) const;

  COLORREF m_crText;
  COLORREF m_crBack;

 protected:
  // Owner-draw operations: the platform's records with the item's value in
  // place of the record.
  virtual void DrawSectionItem(LPDRAWITEMSTRUCT item);
  virtual void MeasureSectionItem(LPMEASUREITEMSTRUCT item);
  virtual int CompareSectionItems(LPCOMPAREITEMSTRUCT item);
  virtual void DeleteSectionItem(LPDELETEITEMSTRUCT item);
  virtual void DrawSectionSeparator(CDC* dc, const RECT& item);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  struct Record {
    short section;
    DWORD value;
    // With own strings, the item's text: sorted inserts compare against it
    // without asking the list for each text.
    std::string text;
    bool used = false;
  };
  // The records, in blocks each twice the size of the one before: items
  // come and go without an allocation each, and an item's data is known to
  // name a record by the block it points into before anything is read
  // through it.
  class RecordPool {
   public:
    Record* Take(Record record);
    void Give(Record* record);
    // The record in use that `data` points to, or null.
    Record* Find(ULONG_PTR data) const;
    void Clear();

   private:
    struct Block {
      std::unique_ptr<Record[]> records;
      size_t size;
    };
    std::vector<Block> m_blocks;
    std::vector<Record*> m_free;
  };
  BOOL HasStrings() const;
  // AddString and InsertString, with the new item's value when given.
  DWORD AddItem(int section, LPCSTR text, std::optional<DWORD> value);
  DWORD InsertItem(int item, int section, LPCSTR text, std::optional<DWORD> value, DWORD style);
  // The combo's list: new items are put on it directly, and the records are
  // tied to its items through their data, which is read and set there too.
  HWND ListWindow() const;
  Record* RecordAt(int index) const;
  // Order of `record` (the item at `index`, null when it is not ours)
  // against `text`.
  int Compare(int index, const Record* record, LPCSTR text) const;
  // Brings the records by list index in step with the list: rebuilt when
  // items came or went past this class.
  void SyncOrder();
  void FreeRecord(ULONG_PTR data);

  std::vector<WORD> m_sections;
  RecordPool m_records;
  std::vector<const Record*> m_order;
  mutable HWND m_hListOf = 0;
  mutable HWND m_hList = 0;
  // ResetContent is emptying the list.
  bool m_bResetting = false;
};
