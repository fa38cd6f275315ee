// The N-gon dialog (template 809) of the star and regular polygon tools:
// the number of corners of a star or of sides of a polygon, 3 to 100.
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/objects.h>

class bxCNgonDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplate = 809;
  static constexpr UINT kLabel = 1747;
  static constexpr UINT kCount = 1748;
  static constexpr int kDefaultCount = 5;
  static constexpr int kMinCount = 3;
  static constexpr int kMaxCount = 100;

  // `object` an item or a list of items (its type decides the title), or
  // null for an item of `itemType` still to be drawn; `count` the caller's
  // variable, read at construction (5 without one) and written on OK. The
  // page kind is that of the view the tool works in.
  bxCNgonDlg(int pageKind, qxObject* object, DWORD itemType, LONG* count, CWnd* parent);

  // The title of a star's dialog ("Number of Corners:") or any other's
  // ("Number of Sides:").
  static UINT TitleStringFor(DWORD itemType);

  DWORD GetItemType() const { return m_dwItemType; }
  LONG GetCount() const { return m_nCount; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  DWORD m_dwItemType;
  LONG m_nCount;
  LONG* m_pCount;
};
