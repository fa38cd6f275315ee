// The Animate page (679) of Chart Properties: where the chart enters and
// leaves on its slide's timeline (a one-object time bar), the order and
// timeline distribution in which its parts enter and leave, the pause
// during entry, a stored chart animation applied at once, the Object
// Transition dialog, and the chart's build played in the sheet's preview.
#pragma once

#include <platform/afx/image_list.h>
#include <qndul50/dlgutils.h>
#include <qndul50/imagecombo.h>
#include <qnden50/objects.h>

#include <array>

#include "charts/chart_page.h"
#include "timeline/object_time_bar.h"

// The time bar keeps the four timeline values as entry start, entry end,
// exit start, exit end; the timing block as entry start, exit end, entry
// end, exit start.
std::array<SHORT, 4> TimeBarUnitsOf(const qxTimingAttrs& timing);
// A cleared timing block holding the bar's values, all four given.
qxTimingAttrs TimingOfTimeBar(const std::array<SHORT, 4>& units);

// The buttons of an order toolbar, first to last: a check-group button, a
// separator and a check-group button. The first stands for order 1, the
// second for order 0; a pie's show the circular arrows (pictures 2 and 3).
std::array<bxToolButtonEntry, 3> OrderButtons(bool entry, bool pie);
// The button a stored order checks: the second for 0, the first otherwise.
UINT OrderButtonOf(bool entry, LONG order);

// A stored chart animation of the "Common Animation Types" list: its name's
// string and the preset number the engine applies.
struct CommonChartAnimation {
  UINT nameId;
  LONG preset;
};
std::array<CommonChartAnimation, 5> CommonChartAnimations();

class bxCChartAnimatePage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 679;
  static constexpr UINT kTimeBarId = 28090;
  static constexpr UINT kEntryDistributionId = 28091;
  static constexpr UINT kExitDistributionId = 28092;
  static constexpr UINT kEntryOrderId = 28093;
  static constexpr UINT kExitOrderId = 28094;
  static constexpr UINT kEntryOrderZeroId = 28095;
  static constexpr UINT kEntryOrderOneId = 28096;
  static constexpr UINT kExitOrderZeroId = 28097;
  static constexpr UINT kExitOrderOneId = 28098;
  static constexpr UINT kPauseId = 28099;
  static constexpr UINT kTransitionId = 28100;
  static constexpr UINT kPreviewId = 28101;
  static constexpr UINT kCommonId = 28102;
  static constexpr UINT kStopId = 28103;
  static constexpr UINT_PTR kPlayTimer = 300;
  static constexpr UINT kPlayPoll = 300;
  static constexpr UINT kOrderPictures = 273;
  static constexpr UINT kDistributionPictures = 274;

  bxCChartAnimatePage();
  ~bxCChartAnimatePage() override;

  bxCObjectTimeBar& TimeBar() { return m_timeBar; }
  bxCToolBarCtrl& EntryOrder() { return m_entryOrder; }
  bxCToolBarCtrl& ExitOrder() { return m_exitOrder; }
  bxCImageComboBox& EntryDistribution() { return m_entryDistribution; }
  bxCImageComboBox& ExitDistribution() { return m_exitDistribution; }

  BOOL InitControls() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL ReadFromChart(qxObject* chart) override;
  BOOL ApplyToChart(qxObject* chart) override;

 protected:
  afx_msg void OnEntryOrderZero();
  afx_msg void OnEntryOrderOne();
  afx_msg void OnExitOrderZero();
  afx_msg void OnExitOrderOne();
  afx_msg void OnEntryDistribution();
  afx_msg void OnExitDistribution();
  afx_msg void OnPause();
  afx_msg void OnCommonAnimation();
  afx_msg void OnTransitionProperties();
  afx_msg void OnPreviewAnimation();
  afx_msg void OnStopAnimation();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  // The two order toolbars over their rectangles, with `pictures` of
  // bitmap 273; FALSE when one cannot be made.
  BOOL CreateOrderBars(RECT& entry, RECT& exit, bool pie, int pictures);
  void FillDistributionBoxes();
  void StoreField(int field, LONG value);
  // Every user change: a playing preview stops and the preview follows.
  void Changed();
  void ShowApplyFailure();

  // Destroyed in the reverse order: the distribution boxes, the pictures,
  // the toolbars, then the time bar.
  bxCObjectTimeBar m_timeBar;
  bxCToolBarCtrl m_entryOrder;
  bxCToolBarCtrl m_exitOrder;
  CImageList m_distributions;
  bxCImageComboBox m_entryDistribution;
  bxCImageComboBox m_exitDistribution;
};
