// Slide Transition (template 622): the effect, speed, direction and options
// of the selected pages' transition, and the sound played with it on its
// own page (template 666).
#pragma once

#include "controls/page_host.h"
#include "controls/preset_button.h"

#include <qndul50/uidialog.h>
#include <qnden50/properties.h>

// The sound of the transition: a sound resource, "[None]" or nothing chosen.
class bxCTransitionSoundPage : public bxCDialog {
 public:
  static qxObject* None() { return reinterpret_cast<qxObject*>(static_cast<LONG_PTR>(-1)); }

  bxCTransitionSoundPage();
  // The modeless page inside the dialog at (x, y), its size kept.
  using bxCDialog::Create;
  BOOL Create(CWnd* dialog, int x, int y, qxObject* presentation);

  // A resource, None() for "[None]", null when nothing was chosen.
  qxObject* m_pSound = nullptr;
  BOOL m_bLoop = FALSE;
  LONG m_nVolume = 50;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // The description, Play, Loop and the volume follow the chosen entry.
  void OnSoundChanged();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void FillSounds();
  void Play();
  qxObject* SelectedResource();

  qxObject* m_pPresentation = nullptr;
  CString m_strPlay;
};

class bxCSlideTransitionDlg : public bxCDialog {
 public:
  // The selection's pages; the caller fills the block before DoModal.
  bxCSlideTransitionDlg(qxObject* presentation, qxObject* pageSelection, qxObject* viewPort, CWnd* parent);
  ~bxCSlideTransitionDlg() override;

  // Reads the selection's transition (every field) into the block.
  LONG ReadTransition();
  // Writes the dialog's transition with its sound to a page or a page list.
  BOOL ApplyTransition(qxObject* pages);

  qxTransitionAttrs& Block() { return m_block; }
  bxCTransitionSoundPage& SoundPage() { return m_soundPage; }
  bxCPageHost& PageHost() { return m_host; }
  // The block's speed entries: the speed (5 fastest to 55) and whether the
  // effect has one.
  LONG GetSpeed() const { return m_block.delay; }
  BOOL HasSpeed() const { return m_block.timed != 0; }
  void SetSpeed(LONG speed, BOOL hasSpeed);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  class Host : public bxCPageHost {
   public:
    explicit Host(bxCSlideTransitionDlg* dialog) : m_pDialog(dialog) {}
    void SelectEntry(LONG index) override;
    BOOL CreatePages() override;
    void DestroyPages() override;
    void UpdateDirection(LONG index) override;

   private:
    bxCSlideTransitionDlg* m_pDialog;
  };

  const struct bxTransitionRow* RowOf(LONG index) const;
  void Preview();
  void ForgetReadSound();

  qxObject* m_pPresentation;
  qxObject* m_pSelection;
  qxObject* m_pViewPort;
  qxObject* m_pMaster = nullptr;
  Host m_host{this};
  bxCTransitionSoundPage m_soundPage;
  bxCPresetMenuButton m_direction;
  qxTransitionAttrs m_block{};
  // The copy of the pages' sound item a read hands over.
  qxObject* m_pReadSound = nullptr;
  BOOL m_bTimer = FALSE;
};
