// Chart Properties (template 701): the tabbed sheet that edits every
// attribute of one chart item, a working copy that the caller puts in place
// on OK. It owns its fourteen pages and the record they share, and keeps a
// preview of the chart that follows the user's changes after a short delay.
#pragma once

#include <qndul50/pagedialog.h>

#include <array>
#include <memory>

#include "charts/chart_page.h"
#include "charts/chart_types.h"
#include "controls/dlg_item.h"
#include "controls/preview_ctrl.h"

// "Select a Pictograph"'s answers that the sheet acts on.
constexpr INT_PTR kPictographDefault = 28302;
constexpr INT_PTR kPictographGoToLayout = 28303;

class bxCChartPropertiesSheet : public bxCTabDialog {
 public:
  static constexpr UINT kTemplateId = 701;
  static constexpr UINT kPreviewId = 28001;
  static constexpr UINT kUpdateNowId = 28024;
  static constexpr UINT_PTR kPreviewTimer = 0x2001;
  static constexpr UINT kPreviewDelay = 2000;
  static constexpr int kPageCount = 14;
  // The chart item kind the sheet edits.
  static constexpr DWORD kChartItemType = 0x0122;

  bxCChartPropertiesSheet(qxObject* presentation, qxObject* chart, CWnd* parent);
  ~bxCChartPropertiesSheet() override;

  // The fourteen pages: the nine tabs in slot order and, in the Layout
  // slot, the five other alternatives. FALSE when a page cannot be added.
  BOOL CreatePages();
  int GetChartType() const { return m_nChartType; }
  void EnablePagesForChartType(BOOL askForPictograph);
  void RequestPreviewUpdate(BOOL delayed);
  void PlayPreview(BOOL play);
  BOOL IsPreviewPlaying();
  BOOL IsPreviewShown() const { return m_bShowPreview; }
  // The page shown in the Layout slot for the current chart type.
  bxCChartPage* GetLayoutPage(LayoutPageKind kind) const;
  int GetLayoutSlot() const { return m_nLayoutSlot; }
  ChartSheetData& Shared() { return m_data; }

  // What the pages ask of their sheet.
  virtual void OnPageActivated(bxCChartPage* page);
  virtual void OnPageLeft(bxCChartPage* page);
  void OnShowPreview();
  // A click at a point of the sheet's client area: on the preview it
  // completes the edit in progress and updates the preview at once.
  void OnClickAt(POINT point);
  void UpdatePreviewNow();

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL SwitchPage(int slot, BOOL validate) override;

 protected:
  // The page of each of the fourteen places (on its template); null for
  // any other index.
  virtual std::unique_ptr<bxCChartPage> MakePage(int index, UINT templateId);
  // Runs "Select a Pictograph" for a pictograph or combination chart; its answer.
  virtual INT_PTR RunSelectPictograph();
  void ReadChartType();

  afx_msg void OnUpdateNow();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnLButtonDblClk(UINT flags, POINT point);
  afx_msg void OnRButtonDblClk(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

 private:
  bool IsLayoutAlternative(const bxCChartPage* page) const;

  int m_nChartType = chart_type::kColumn;
  BOOL m_bShowPreview = TRUE;
  UINT_PTR m_nPreviewTimer = 0;
  bxCDlgItem<bxCPreviewCtrl> m_preview{this};
  ChartSheetData m_data;
  std::array<std::unique_ptr<bxCChartPage>, kPageCount> m_pages;
  int m_nLayoutSlot = -1;
};

// The index in the sheet's fourteen pages of a Layout alternative.
int LayoutPageIndex(LayoutPageKind kind);
