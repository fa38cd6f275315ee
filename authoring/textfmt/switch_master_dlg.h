// bxCSwitchMasterDlg (template 687, "Switch Master"): the master the current
// slides are to use, chosen from the presentation's masters or "Blank
// Slide". The dialog only collects the choice; the document links the
// slides.
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/objects.h>

#include "dialogs/picture_lists.h"

// What OK asks of the slides: an entry chosen links them to its master
// (kLinkClear for "Blank  Slide", whose master is null); nothing chosen
// answers null, and the slides keep the masters they have.
qxObject* SwitchMasterLink(BOOL chosen, qxObject* master);

class bxCSwitchMasterDlg : public bxCDialog {
 public:
  bxCSwitchMasterDlg(qxObject* presentation, CWnd* parent);
  ~bxCSwitchMasterDlg() override;

  // Set before the run: the master the slides share, null when they differ
  // or have none (then no entry is shown chosen). After OK: the chosen
  // entry's master.
  qxObject* m_pMaster = nullptr;
  // After OK: whether an entry was chosen.
  BOOL m_bChosen = FALSE;

  qxObject* LinkTarget() const { return SwitchMasterLink(m_bChosen, m_pMaster); }
  bxCMasterListWnd& GetListWnd() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bxCMasterListWnd m_list;
};
