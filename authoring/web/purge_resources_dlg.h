// bxCPurgeResourcesDlg (template 630, "Purge Unused Resources"): the kinds
// of unused resources the engine finds in the presentation, checked (master
// slides unchecked) in a check list; "&Purge" answers the kinds left
// checked. A presentation with nothing unused ends the dialog at once with
// IDOK and no kinds.
#pragma once

#include <qnden50/objects.h>
#include <qndul50/uidialog.h>

#include "web/purge_resources_ids.h"

// The kinds in list order; master slides are offered unchecked.
enum PurgeKind : DWORD {
  kPurgeAnimations = 0x01,
  kPurgeMciScripts = 0x02,
  kPurgeMovies = 0x04,
  kPurgeImages = 0x08,
  kPurgeSounds = 0x10,
  kPurgeMasterSlides = 0x20,
  kPurgePictographs = 0x40,
  kPurgeDatasheets = 0x80,
};

class bxCPurgeResourcesDlg : public bxCDialog {
 public:
  explicit bxCPurgeResourcesDlg(CWnd* parent);

  qxObject* m_pPresentation = nullptr;
  // After the dialog starts, the unused kinds the engine reports; after
  // "&Purge", the kinds to purge.
  DWORD m_dwKinds = 0;
  // Kinds the caller does not offer.
  DWORD m_dwExcluded = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
