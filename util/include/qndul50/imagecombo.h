// bxCImageComboBox: an owner-drawn combo box whose items show an image of
// an image list followed by a short text, each with an image index and a
// value.
#pragma once

#include <platform/afx/image_list.h>
#include <qndul50/numbercombo.h>

#include <memory>
#include <vector>

// Longest text an item keeps.
#define BX_IMAGECOMBO_TEXT 24

class QNDUL_API bxCImageComboBox : public bxCNumberCombo {
  DECLARE_DYNAMIC(bxCImageComboBox)
 public:
  bxCImageComboBox() = default;
  ~bxCImageComboBox() override;

  // The list's index; -2 when the record cannot be made, -1 when the list
  // refuses the item.
  int AddString(LPCSTR text);
  // An index below 0 or past the count means the end.
  int InsertString(int index, LPCSTR text);
  int DeleteString(int index);
  void ResetContent();

  int SetItemImage(int index, int image);
  int GetItemImage(int index) const;
  int SetItemValue(int index, LONG value);
  LONG GetItemValue(int index) const;
  // The value as a pointer; null when the entry is empty.
  void* GetItemValuePtr(int index) const;
  // The item's text as stored (at most 24 characters); null when empty.
  LPCSTR GetItemText(int index) const;

  CImageList* SetImageList(CImageList* list);
  CImageList* GetImageList() const { return m_pImageList; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  struct Record {
    char text[BX_IMAGECOMBO_TEXT + 1];
    LONG image;
    LONG value;
  };
  Record* Entry(int index) const;
  int Insert(int index, LPCSTR text);
  bool ImageExists(int image) const;

  std::vector<std::unique_ptr<Record>> m_items;
  CImageList* m_pImageList = nullptr;
};
