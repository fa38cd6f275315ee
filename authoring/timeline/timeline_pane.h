// bxCTimelinePreviewPane: the strip between the Timeline's toolbar and its
// tracks: on the left a form with the slide's duration and the selection's
// entry and exit times, all editable (typing applies after a quiet
// second, or at once when the edit is left); on the right a picture of the
// current slide.
#pragma once

#include <qndul50/uidialog.h>

#include <platform/afx/gdi_objects.h>
#include <platform/afx/wnd.h>

#include <memory>

#include "timeline/pane_model.h"

class bxCQndView;
class bxCTimelinePreviewPane;

// The pane's form (template 404): it hands its controls' commands to the pane.
class bxCTimelineInfoDlg : public bxCDialog {
 public:
  explicit bxCTimelineInfoDlg(bxCTimelinePreviewPane* pane);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  bxCTimelinePreviewPane* m_pPane;
};

class bxCTimelinePreviewPane : public CWnd {
 public:
  static constexpr UINT_PTR kTimer = 1000;
  static constexpr UINT kTimerPeriod = 500;

  bxCTimelinePreviewPane();
  ~bxCTimelinePreviewPane() override;

  using CWnd::Create;
  BOOL Create(bxCQndView* view, const RECT& rect, UINT id);
  void RefreshDuration();
  void RefreshValues();
  // Drag feedback: the masked times (ms) shown without being kept.
  void ShowValues(WORD mask, const LONG times[4]);
  void RestoreValues();
  void InvalidatePicture();
  bxCTimelineInfoDlg* Form() { return m_pForm.get(); }
  const bxPaneSlot& Slot(int index) const { return m_slots[index]; }
  // A form control's command (from the form).
  BOOL OnFormCommand(WPARAM wParam, LPARAM lParam);

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowSlot(int index);
  void Apply(DWORD bits);
  RECT PictureRect() const;
  qxObject* CurrentSlide() const;
  LONG DurationMs() const;

  std::unique_ptr<bxCTimelineInfoDlg> m_pForm;
  bxCQndView* m_pView = nullptr;
  CBitmap m_picture;
  RECT m_pictureRect{};
  BOOL m_bPictureStale = TRUE;
  bxPaneDebounce m_pending;
  bxPaneSlot m_slots[5];
  BOOL m_bShowing = FALSE;
};
