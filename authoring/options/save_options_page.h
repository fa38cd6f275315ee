// The Save page of the Options sheet (template 653): how presentations are
// saved. The program-wide settings and the open presentation's embedding
// switches come from the presentation's settings record when the page is
// made and go back to it when the sheet's OK applies.
#pragma once

#include <qnden50/files.h>

#include "options/options_page.h"

class bxCSaveOptionsPage : public bxCOptionsPage {
 public:
  // Without a presentation, or when its record cannot be read, the page
  // shows everything off, one minute and no preview.
  explicit bxCSaveOptionsPage(qxObject* presentation, CWnd* parent = nullptr);

  BOOL m_bBackup = FALSE;
  BOOL m_bCompress = FALSE;
  BOOL m_bPurgeUnused = FALSE;
  BOOL m_bPromptProperties = FALSE;
  BOOL m_bEmbedResources = FALSE;
  BOOL m_bEmbedFonts = FALSE;
  BOOL m_bTextAsBitmaps = FALSE;
  BOOL m_bTextureBitmaps = FALSE;
  BOOL m_bAutoSave = FALSE;
  LONG m_nAutoSaveMinutes = 1;
  int m_nPreview = 0;  // 0 none, 1 the first slide only, 2 every slide

  BOOL OnInitDialog() override;
  BOOL ValidateOptions() override;
  // Writes the record back (the fields the page does not show as read).
  void ApplyOptions() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnAutoSave();
  DECLARE_MESSAGE_MAP()

 private:
  void EnableControls();

  qxObject* m_pPresentation;
  qxPresentationSettings m_settings{};
};
