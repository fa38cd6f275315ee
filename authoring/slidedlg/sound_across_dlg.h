// Sound Across Slides (template 718): every slide, or every master, with
// the sound that starts on it and plays on across the following pages;
// the selected ones get a sound, a volume and looping.
#pragma once

#include "slidedlg/sound_panel.h"

#include <platform/afx/list_ctrl.h>
#include <qndul50/uidialog.h>

#include <memory>
#include <vector>

// What a row of the list stands for: the page and its sound as the dialog
// will write it. Only rows the user changed are written.
struct bxSoundAcrossRecord {
  qxObject* page = nullptr;
  qxObject* sound = nullptr;  // a sound resource, or null
  LONG volume = 0;            // percent
  BOOL loop = FALSE;
  BOOL touched = FALSE;
};

class bxCSoundAcrossSlidesDlg : public bxCDialog {
 public:
  explicit bxCSoundAcrossSlidesDlg(CWnd* parent);
  ~bxCSoundAcrossSlidesDlg() override;

  // Set before DoModal; without a presentation the dialog ends with -1.
  void SetView(qxObject* presentation, qxObject* viewPort) {
    m_pPresentation = presentation;
    m_pViewPort = viewPort;
  }
  void SetMasters(BOOL masters) { m_bMasters = masters; }

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  bxCDlgControlPanel& Panel() { return m_panel; }
  CListCtrl& List() { return m_list; }
  bxSoundAcrossRecord* RecordOf(int item);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  class SoundPanel : public bxCDlgControlPanel {
   public:
    explicit SoundPanel(bxCSoundAcrossSlidesDlg* dialog) : bxCDlgControlPanel(FALSE, 0, TRUE), m_pDialog(dialog) {}

   protected:
    void OnSoundChosen() override { m_pDialog->OnSoundChosen(); }

   private:
    bxCSoundAcrossSlidesDlg* m_pDialog;
  };

  BOOL InsertColumns();
  void FillList();
  std::vector<int> SelectedItems() const;
  void StoreVolume();
  void OnSelectionChanged();
  void OnSoundChosen();
  void OnLoopClicked();
  void ShowRecord(int item, const bxSoundAcrossRecord& record);

  qxObject* m_pPresentation = nullptr;
  qxObject* m_pViewPort = nullptr;
  BOOL m_bMasters = FALSE;
  SoundPanel m_panel{this};
  CListCtrl m_list;
  std::vector<std::unique_ptr<bxSoundAcrossRecord>> m_records;
  BOOL m_bFilling = FALSE;
};
