// bxCMappedTabPage: a page of a paged dialog whose controls are served by a
// shared control map instead of by code of its own. The page binds its
// control ids to the map when it is made, lets the map validate and refresh
// them when it is initialised, and hands every message to the map after its
// own handling.
#pragma once

#include <qndul50/dlgctlmap.h>
#include <qndul50/pagedialog.h>

class bxCMappedTabPage : public bxCTabPage {
 public:
  // `ids` ends with 0 and must outlive the page; the map is not owned.
  bxCMappedTabPage(UINT templateId, bxCDlgControlMap* map, const UINT* ids, LPCSTR title);

  // Unbinds the page: the map never keeps a page that is gone.
  ~bxCMappedTabPage() override;

  BOOL OnInitDialog() override;

  bxCDlgControlMap* GetControlMap() const { return m_pControlMap; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bxCDlgControlMap* m_pControlMap;
};
