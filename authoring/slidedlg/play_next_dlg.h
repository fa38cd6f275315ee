// Slide to Play Next (template 774): where a page, or each page of a list,
// hands over in the show: the following slide, the end of the show,
// another slide or a marker; and the reset of every slide to the default.
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/properties.h>

class bxCSlidePlayNextDlg : public bxCDialog {
 public:
  enum Mode : int { kDefault = 0, kStop = 1, kSlide = 2, kMarker = 3 };

  explicit bxCSlidePlayNextDlg(CWnd* parent);

  void SetPresentation(qxObject* presentation) { m_pPresentation = presentation; }
  void SetPage(qxObject* page) { m_pPage = page; }
  void SetPageList(qxObject* list) { m_pPageList = list; }
  // Starts in the marker mode whatever the pages hold.
  void SetStartWithMarker() { m_bStartWithMarker = TRUE; }

  int GetMode() const { return m_nMode; }
  qxObject* GetChosenSlide() const { return m_pSlide; }
  qxObject* GetChosenMarker() const { return m_pMarker; }

  // -1 without a presentation or without a page and a page list.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  BOOL ReadTarget();
  void FillList();
  void OnModeChanged();
  void ResetAll();

  qxObject* m_pPresentation = nullptr;
  qxObject* m_pPage = nullptr;
  qxObject* m_pPageList = nullptr;
  BOOL m_bStartWithMarker = FALSE;
  int m_nMode = kDefault;
  qxObject* m_pSlide = nullptr;
  qxObject* m_pMarker = nullptr;
};
