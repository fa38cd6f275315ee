// The base of every page of Chart Properties: the record the sheet shares
// with its pages, the order in which a page is made, read, changed and
// applied, and the small operations all chart pages use (mixed check boxes,
// combo boxes filled from tables, number edits with range checks, the list
// of series with their colours). Also the text and window helpers the
// gallery shares.
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/pagedialog.h>
#include <qnden50/charts.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class bxCChartPropertiesSheet;
class bxCImageComboBox;
class bxCColorButton;
class bxCUnitEdit;

// What every page of one sheet works on; only the page on show uses attrs,
// as scratch space between reading the chart and applying a change.
struct ChartSheetData {
  qxObject* presentation = nullptr;
  qxObject* chart = nullptr;
  qxChartAttrs attrs{};
};

// Clears the block's switch and every field state, keeping the values.
void ClearChartAttrStates(qxChartAttrs& attrs);

// A series of the series box: how its swatch shows.
struct SeriesSwatch {
  int fillShown = 0;
  int outlineShown = 0;
  DWORD outlineColor = 0;
  DWORD fillColor = 0;
  DWORD spare = 0;
};

// The owner-drawn list of a chart's series: each item is its one-based
// number over a swatch of the series' fill and outline.
class bxCSeriesComboBox : public CComboBox {
 public:
  bxCSeriesComboBox() = default;
  ~bxCSeriesComboBox() override;

  // The new item's index; -1, with nothing added, when memory runs out.
  int AddSeriesItem(const SeriesSwatch& swatch);
  void DeleteSeriesItem(int index);
  void ClearSeriesItems();
  void SetShowSwatches(BOOL show);
  BOOL GetShowSwatches() const { return m_bShowSwatches; }
  const SeriesSwatch* GetSwatch(int index) const;
  int GetSeriesCount() const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A copy of the record, owned by the box; may throw std::bad_alloc.
  virtual std::unique_ptr<SeriesSwatch> NewRecord(const SeriesSwatch& swatch);

 private:
  std::vector<std::unique_ptr<SeriesSwatch>> m_records;
  BOOL m_bShowSwatches = TRUE;
};

// The series box's own control id on every page that lists series.
constexpr UINT kSeriesComboId = 28116;
// "Show Preview" on every page.
constexpr UINT kShowPreviewId = 28000;

class bxCChartPage : public bxCTabPage {
  DECLARE_DYNAMIC(bxCChartPage)
 public:
  explicit bxCChartPage(UINT templateId);
  ~bxCChartPage() override;

  ChartSheetData* m_pShared = nullptr;
  BOOL m_bLoading = TRUE;

  // Writes the page's pending changes: the base writes the shared block and,
  // on success, clears its states (the values stay). FALSE without a chart
  // or when the engine refuses.
  virtual BOOL ApplyToChart(qxObject* chart);
  virtual BOOL ReadFromChart(qxObject* chart);
  virtual void UpdateControls();
  virtual BOOL InitControls();
  // After every user change; delayed changes wait for the sheet's timer.
  virtual void OnChanged(BOOL delayed);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // The sheet the page sits in, null before it does.
  bxCChartPropertiesSheet* GetSheet();
  static CWnd* GetParentWnd(CWnd* window);

  void GetCheckState(UINT id, LONG* value, WORD* state);
  void SetCheckState(UINT id, LONG value, WORD state);
  static int GetComboItemValue(bxCImageComboBox* combo);
  static int SelectComboItemValue(bxCImageComboBox* combo, LONG value);
  // Fills the combo box from (string id, item data) pairs and selects the first.
  BOOL FillComboFromTable(UINT id, const UINT (*table)[2], int count);
  // The edit's number when it is valid and within lo..hi (state 1, TRUE);
  // otherwise the value is clamped (or left, for text that is no number),
  // written back, the beep sounds, the edit takes the focus: FALSE.
  BOOL ReadNumberEdit(UINT id, double* value, WORD* state, double lo, double hi);
  BOOL ReadNumberEdit(UINT id, LONG* value, WORD* state, double lo, double hi);
  // The measure as whole points followed by " pt." in the unit edit; an
  // id that is no unit edit has its text emptied.
  void SetMeasureText(UINT id, const qxMeasure& measure);
  // The measure in the unit edit's own units.
  void ShowMeasure(UINT id, const qxMeasure& measure);
  // The unit edit's length when its text is valid and within its range.
  BOOL ReadMeasureEdit(UINT id, qxMeasure* measure);
  // FALSE for the control that has the focus while the page is not loading:
  // a re-read leaves an edit in progress alone.
  BOOL IsFieldEditable(UINT id);
  BOOL FillSeriesCombo();

 protected:
  afx_msg void OnShowPreview();
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnLButtonDblClk(UINT flags, POINT point);
  afx_msg void OnRButtonDblClk(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<bxCSeriesComboBox> m_pSeries;

 private:
  void ForwardClick(POINT point);
  bxCUnitEdit* UnitEdit(UINT id);
};

// The button's colour read into an aligned word, for the packed records.
DWORD PickedColor(bxCColorButton* button, WORD* state);
// The colour buttons of a page on their controls, painting swatches;
// FALSE when one cannot be bound.
BOOL BindSwatchButtons(CWnd* page, std::initializer_list<std::pair<bxCColorButton*, UINT>> buttons);

// The rectangle of the parent's child control in the parent's client
// coordinates, and its style when asked; all zero when there is none.
void GetControlRect(RECT& rect, CWnd* parent, UINT id, DWORD* style);
void FillRectHighlight(const RECT& rect, CDC* dc);
void FillRectWindow(const RECT& rect, CDC* dc);
void FillRectSysColor(const RECT& rect, CDC* dc);
