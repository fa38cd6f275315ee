// The Object Properties sheet (template 779): General with the options of
// the item's kind, Position And Size and Resource where they apply, every
// control served by one object properties panel. After IDOK the caller
// applies the panel's values.
#pragma once

#include "objdlg/object_properties_panel.h"

#include <qndul50/pagedialog.h>

#include <memory>
#include <vector>

class bxCObjectPropertiesSheet : public bxCTabDialog {
 public:
  static constexpr UINT kTemplate = 779;

  bxCObjectPropertiesSheet(qxObject* item, LONG readSwitch, CWnd* parent);
  ~bxCObjectPropertiesSheet() override;

  bxCObjectPropertiesPanel& GetPanel() { return m_panel; }
  // The options sub-page the General page shows (802 to 808).
  UINT GetSubPageTemplate() const { return m_nSubPage; }
  BOOL HasPositionPage() const { return m_pPosition != nullptr; }
  BOOL HasResourcePage() const { return m_pResource != nullptr; }

  BOOL OnInitDialog() override;

 private:
  UINT ChooseSubPage() const;

  bxCObjectPropertiesPanel m_panel;
  qxObject* m_pItem;
  UINT m_nSubPage = 802;
  std::vector<std::unique_ptr<bxCTabPage>> m_pages;
  bxCTabPage* m_pPosition = nullptr;
  bxCTabPage* m_pResource = nullptr;
};
