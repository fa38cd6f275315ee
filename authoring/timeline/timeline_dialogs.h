// The timeline's modal dialogs: Insert Time and Remove Time (660, 661),
// Slide Marker (662) and Distribute Timelines (724).
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/properties.h>

#include <platform/afx/toolbar_ctrl.h>

#include <memory>

#include "timeline/object_time_bar.h"
#include "timeline/timeline_rules.h"

class bxCQndView;
class bxCFormattedEdit;

// How much time to insert into or remove from the slide at a point; the
// amount and point are cut to what the slide allows as they are typed.
class bxCInsertTimeDlg : public bxCDialog {
 public:
  bxCInsertTimeDlg(BOOL remove, CWnd* owner);
  void SetPoint(LONG point, LONG duration);
  void GetResult(LONG* amount, LONG* point) const;
  const bxInsertTimeLimits& Limits() const { return m_limits; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ReadFields(UINT changed);
  void ShowFields();
  bxInsertTimeLimits m_limits;
  BOOL m_bShowing = FALSE;
};

// A marker of the current slide: its name, time and pause.
class bxCSlideMarkerDlg : public bxCDialog {
 public:
  explicit bxCSlideMarkerDlg(CWnd* owner);
  void SetMarker(const qxMarkerProps& marker, LONG time, LONG duration);
  const qxMarkerProps& GetMarker() const { return m_marker; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // FALSE when the name or time is not acceptable.
  BOOL ReadFields();
  void Enable();
  qxMarkerProps m_marker;
  LONG m_nTime = 0;
  LONG m_nDuration = 0;
  CString m_name;
  BOOL m_bPause = FALSE;
  BOOL m_bContinue = FALSE;
  int m_nPauseKind = 0;  // 0 indefinitely, 1 for the time given
};

// Spreads the entry or exit effects of the selected items over the range
// the user shapes on a sample bar; each button writes at once.
class bxCDistributeTimelinesDlg : public bxCDialog {
 public:
  explicit bxCDistributeTimelinesDlg(bxCQndView* view);
  ~bxCDistributeTimelinesDlg() override;
  // Writes the distribution of button `command` (102-121) to the items.
  void Distribute(int command);
  int GetTarget() const { return m_nTarget; }
  void SetTarget(int target) { m_nTarget = target; }
  bxCObjectTimeBar& Bar() { return *m_pBar; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The selected items of the current slide, in the slide's order.
  std::vector<qxObject*> SelectedItems() const;
  bxCQndView* m_pView;
  CToolBarCtrl m_buttons;
  CBitmap m_buttonImages;
  std::unique_ptr<bxCObjectTimeBar> m_pBar;
  qxObject* m_pSample = nullptr;
  qxObject* m_pSlide = nullptr;
  int m_nTarget = 0;  // 0 entry, 1 exit
};
