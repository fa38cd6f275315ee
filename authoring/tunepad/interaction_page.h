// The Tunepad's last tab, "Interaction" (template 619): the sound of the
// selected items with its volume and a Play button that previews it, and
// the flow (the slide that plays next), each written at once; "Advanced..."
// opens the Object Interaction dialog.
#pragma once

#include "slidedlg/sound_panel.h"
#include "tunepad/tunepad_interaction.h"
#include "tunepad/tunepad_page.h"

class bxCTunepadInteractionPage : public bxCTunepadPage {
 public:
  static constexpr UINT kTemplate = 619;
  static constexpr UINT kFlow = 1805;
  static constexpr UINT kSounds = 1806;
  static constexpr UINT kPlay = 1807;
  static constexpr UINT kVolume = 1809;
  static constexpr UINT kPreview = 1033;
  static constexpr UINT kAdvanced = 1008;

  bxCTunepadInteractionPage(bxCTunepadHost* view, bxCPagedDialog* parent);
  ~bxCTunepadInteractionPage() override;

  void OnRefresh() override;
  void OnResourceNotice(DWORD mask) override;
  void OnPageNotice(DWORD mask) override;
  // A flow entry chosen in the list.
  void OnFlowChosen();
  bxTunepadInteractionEdit& GetEdit() { return m_edit; }

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The sound panel, which tells the page of a sound chosen.
  class Panel : public bxCDlgControlPanel {
   public:
    explicit Panel(bxCTunepadInteractionPage* page) : bxCDlgControlPanel(TRUE, 0, TRUE), m_pPage(page) {}

   protected:
    void OnSoundChosen() override { m_pPage->OnSoundChosen(); }

   private:
    bxCTunepadInteractionPage* m_pPage;
  };

  void OnSoundChosen();
  void OnVolumeMoved();
  void FillFlows();
  void AfterPlay();

  bxTunepadInteractionEdit m_edit;
  Panel m_panel{this};
  CString m_strPlay;
};
