// bxCImageProcessingDlg (template 844): one of 32 effects applied to a
// picture resource, with its parameters on the effect's panel and a
// preview computed on a preview-sized copy, live after a second's pause
// or on request; "&Apply" writes the effect into the resource's picture,
// "Copy to New Image &Resource" into a new picture resource, "&Close" ends
// it. The parameters are kept for the next dialog while the program runs.
#pragma once

#include <qnden50/objects.h>
#include <qndul50/dibclass.h>
#include <qndul50/displayctl.h>
#include <qndul50/uidialog.h>

#include <array>
#include <memory>
#include <string>

#include "media/image_effect_panel.h"
#include "media/image_effects.h"
#include "web/image_processing_ids.h"


class bxCImageProcessingDlg : public bxCDialog {
 public:
  // `resource` holds the picture resource; it still does afterwards.
  bxCImageProcessingDlg(qxObject* presentation, qxObject** resource, CWnd* parent);
  ~bxCImageProcessingDlg() override;

  // The parameters every new dialog starts from, back to the defaults.
  static void ForgetSharedParameters();
  const ImageEffectParams& Params() const { return m_params; }
  // Whether Apply or Copy to New Image Resource changed the presentation.
  bool Changed() const { return m_changed; }
  // The picture the preview shows.
  const bxCDib& PreviewResult() const { return m_previewResult; }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnSelectEffect();
  afx_msg void OnUpdatePreview();
  afx_msg void OnLiveUpdate();
  afx_msg void OnApply();
  afx_msg void OnCopyToNew();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnEffectChanged(WPARAM, LPARAM);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL LoadSource();
  void ShowPanel(int effect);
  int SelectedEffect();
  void StartTimer();
  void StopTimer();
  // The effect of fields 1-5 on the whole source as a new packed picture.
  HGLOBAL ProcessSource();
  BOOL SetPicture(qxObject* resource, HGLOBAL picture);

  qxObject* m_pPresentation;
  qxObject** m_ppResource;
  ImageEffectParams m_params;
  std::string m_customFile;
  std::string m_textureFolder;
  bxCDib m_source;
  bxCDib m_previewBase;
  bxCDib m_previewResult;
  bxCDisplayCtl m_preview;
  std::array<std::unique_ptr<bxCImageEffectPanel>, kImageEffectCount> m_panels;
  bxCImageEffectPanel* m_pPanel = nullptr;
  bool m_timer = false;
  bool m_changed = false;
};
