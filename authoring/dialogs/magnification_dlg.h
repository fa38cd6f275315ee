// bxCMagnificationDlg: the zoom of the active view from fixed steps, fit
// in window, or a custom percentage from 10 to 1000.
#pragma once

#include "dialogs/dialog_ids.h"

#include <qndul50/uidialog.h>

class bxCMagnificationDlg : public bxCDialog {
 public:
  explicit bxCMagnificationDlg(CWnd* parent = nullptr);

  // The view's zoom in per mille and back: percent = per mille / 10, per
  // mille = percent × 10 truncated; 0 fits the page into the window.
  void SetZoomPerMille(UINT perMille) { m_dZoom = perMille / 10.0; }
  UINT GetZoomPerMille() const { return static_cast<UINT>(m_dZoom * 10.0); }

  // Percent, one decimal; 0 = fit in window.
  double m_dZoom = 100.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnZoomChoice(UINT id);
  DECLARE_MESSAGE_MAP()
};

// The zero-terminated zoom steps of the radio buttons from "&400%" on.
extern const unsigned short bxMagnificationSteps[];
