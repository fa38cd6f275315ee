// The Purge Unused Resources dialog over the engine's unused-resource query.
#include "web/purge_resources_dlg.h"

#include <qndul50/checklist.h>

#include <array>

#include "app/qndapp.h"
#include "controls/dlg_item.h"

namespace {

// Each kind is a single bit, so one DWORD carries any set of them, and the table's order is the
// order of the list.
struct KindName {
  DWORD kind;
  UINT name;  // string id
};
constexpr std::array<KindName, 8> kKinds{{
    {kPurgeAnimations, 49001},
    {kPurgeMciScripts, 49002},
    {kPurgeMovies, 49003},
    {kPurgeImages, 49009},
    {kPurgeSounds, 49012},
    {kPurgeMasterSlides, 49046},
    {kPurgePictographs, 49048},
    {kPurgeDatasheets, 49047},
}};

}  // namespace

bxCPurgeResourcesDlg::bxCPurgeResourcesDlg(CWnd* parent) : bxCDialog(IDD_PURGE_RESOURCES, parent) {}

BOOL bxCPurgeResourcesDlg::OnInitDialog() {
  // Tested before the base class sets the dialog up: without a presentation the dialog ends with
  // -1, which no button answers.
  if (!m_pPresentation) {
    EndDialog(-1);
    return TRUE;
  }
  bxCDialog::OnInitDialog();
  m_dwKinds = 0;
  // A failed query counts as nothing unused, so the caller gets IDOK with zero kinds in both
  // cases.
  if (qxQueryUnusedResources(m_pPresentation, 0xFF, &m_dwKinds) != qxOK || m_dwKinds == 0) {
    m_dwKinds = 0;
    EndDialog(IDOK);
    return TRUE;
  }
  bxCDlgItem<bxCCheckListBox> list(this, IDC_PURGE_LIST, TRUE);
  if (bxCCheckListBox* kinds = list.Get()) {
    for (const KindName& entry : kKinds) {
      // With m_dwKinds 0x28 and m_dwExcluded 0x08, only master slides (0x20) get a row.
      if (!(m_dwKinds & entry.kind) || (m_dwExcluded & entry.kind)) continue;
      const int index = AddListBoxItem(kinds, qndLoadString(entry.name), entry.kind);
      kinds->SetCheck(index, entry.kind == kPurgeMasterSlides ? 0 : 1);
    }
  }
  return TRUE;
}

void bxCPurgeResourcesDlg::OnOK() {
  // Rebuilt from the rows alone, so an excluded kind the engine reported drops out here.
  m_dwKinds = 0;
  bxCDlgItem<bxCCheckListBox> list(this, IDC_PURGE_LIST, TRUE);
  if (bxCCheckListBox* kinds = list.Get())
    for (int i = 0; i < kinds->GetCount(); ++i)
      if (kinds->GetCheck(i) == 1) m_dwKinds |= static_cast<DWORD>(kinds->GetItemData(i));
  bxCDialog::OnOK();
}
