// The pictograph Layout page (682) of Chart Properties, for column and bar
// pictograph charts and combination charts: the spacing sliders, and per
// series the pictograph drawing its columns or bars, how its images stack
// and how many units each stands for. Pictograph files are loaded into the
// presentation here and by Define Pictograph.
#pragma once

#include "charts/layout_page.h"

#include <vector>

// The registry section that keeps the last folder of pictograph files, and
// the file dialogs' filter (strings).
constexpr UINT kPictographFolderKeyString = 50900;
constexpr UINT kPictographFilterString = 50901;

struct bxNamedPictograph {
  qxObject* pictograph;
  CString name;
};
// The presentation's pictographs of one orientation with their names, in
// the presentation's order; one whose name cannot be read is left out.
std::vector<bxNamedPictograph> ListPictographs(qxObject* presentation, bool horizontal);

// Loads the pictograph file into the presentation: the new pictograph, or
// null, quietly.
qxObject* LoadPictograph(qxObject* presentation, LPCSTR path);
// The same, telling of a file that is no pictograph with message 49021
// naming it.
qxObject* LoadPictographFile(qxObject* presentation, LPCSTR path);
// Asks for a pictograph file ("*.qpc", its folder kept under
// "PictographLoad") and loads it; FALSE when there is no owner or
// presentation, the user cancels or the file is no pictograph.
BOOL ImportPictographFile(CWnd* owner, qxObject* presentation, qxObject** out);

class bxCChartPictographLayoutPage : public bxCChartLayoutPage {
 public:
  static constexpr UINT kTemplateId = 682;
  static constexpr UINT kPictographsId = 28150;
  static constexpr UINT kLoadId = 28151;
  static constexpr UINT kApplyId = 28152;
  static constexpr UINT kApplyAllId = 28153;
  static constexpr UINT kRemoveId = 28154;
  static constexpr UINT kPreviewId = 28155;
  static constexpr UINT kStackedId = 28156;
  static constexpr UINT kUnitsId = 28157;
  static constexpr UINT kCropId = 28158;
  static constexpr UINT kScaleId = 28159;

  bxCChartPictographLayoutPage();

  BOOL InitControls() override;
  BOOL OnSetActive() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;

  // The pictograph box's entry of the object; -1 for none.
  int FindPictograph(qxObject* pictograph);
  qxObject* GetSelectedPictograph();

 protected:
  // The Load button's file; the page's own dialog unless replaced.
  virtual BOOL ImportPictograph(qxObject** out);

  afx_msg void OnSeriesChosen();
  afx_msg void OnPictographChosen();
  afx_msg void OnLoad();
  afx_msg void OnRemove();
  afx_msg void OnApply();
  afx_msg void OnApplyAll();
  afx_msg void OnStacked();
  afx_msg void OnUnitsDone();
  afx_msg void OnLastImage(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL ReadSeries(qxObject* chart);
  void FillPictographCombo();
  bool InUse(qxObject* pictograph);
  void ShowInPreview(qxObject* pictograph);
  int Type();

  qxChartSeriesAttrs m_series{};
  int m_nSeries = 0;
};
