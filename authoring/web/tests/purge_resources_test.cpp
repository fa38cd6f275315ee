// Purge Unused Resources on a presentation with unused resources: the kinds
// the engine reports listed and checked, master slides unchecked and left
// out when the caller excludes them; unchecking everything purges nothing;
// a presentation with nothing unused never shows the dialog.
#include "web/purge_resources_dlg.h"

#include <platform/user.h>
#include <qndul50/checklist.h>
#include <qndul50/dlgutils.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/dlg_item.h"
#include "media/tests/media_fixture.h"
#include "web/web_services.h"

namespace {

using PurgeDialog = qndtest::ScriptedDialog<bxCPurgeResourcesDlg>;

class PurgeResources : public qndtest_media::MediaTest {
 protected:
  void SetUp() override {
    for (MSG left{}; PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    MediaTest::SetUp();
    bxRegisterControlClasses();
  }
  // The dialog run with `body` once shown (the body ends it); the entries
  // it listed with their check states, and its answer.
  INT_PTR Run(DWORD excluded, const std::function<void(PurgeDialog&, bxCCheckListBox&)>& body) {
    PurgeDialog dialog(nullptr);
    dialog.m_pPresentation = Presentation();
    dialog.m_dwExcluded = excluded;
    shown = false;
    dialog.body = [&](PurgeDialog& d) {
      shown = true;
      bxCDlgItem<bxCCheckListBox> list(&d, IDC_PURGE_LIST, TRUE);
      entries.clear();
      for (int i = 0; i < list.Get()->GetCount(); ++i) {
        CString text;
        list.Get()->GetText(i, text);
        entries.push_back(std::string(static_cast<LPCSTR>(text)) + (list.Get()->GetCheck(i) == 1 ? " [x]" : " [ ]"));
      }
      body(d, *list.Get());
    };
    const INT_PTR answer = dialog.DoModal();
    kinds = dialog.m_dwKinds;
    return answer;
  }
  static void Purge(PurgeDialog& d) { d.SendMessage(WM_COMMAND, IDOK); }
  // An unused sound, an unused picture and an unused master slide.
  void AddUnused() {
    AddResource(0x0403, "Unused picture");
    AddSound("unused.wav", 1);
    AddPage(qxTypeMaster);
  }

  bool shown = false;
  std::vector<std::string> entries;
  DWORD kinds = 0;
};

TEST_F(PurgeResources, TheUnusedKindsAreListedCheckedButMasterSlides) {
  AddUnused();
  DWORD reported = 0;
  ASSERT_EQ(qxQueryUnusedResources(Presentation(), 0xFF, &reported), qxOK);
  ASSERT_NE(reported & kPurgeMasterSlides, 0u) << "the fixture's master is unused";
  EXPECT_EQ(Run(0, [](PurgeDialog& d, bxCCheckListBox&) { Purge(d); }), IDOK);
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Sound [x]"), entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Master Slides [ ]"), entries.end());
  EXPECT_EQ(kinds, reported & ~DWORD{kPurgeMasterSlides}) << "masters only when checked";
}

TEST_F(PurgeResources, FromTheMasterViewMasterSlidesAreNeverOffered) {
  AddUnused();
  Run(kPurgeMasterSlides, [](PurgeDialog& d, bxCCheckListBox& list) {
    for (int i = 0; i < list.GetCount(); ++i) list.SetCheck(i, 1);
    Purge(d);
  });
  EXPECT_EQ(std::find(entries.begin(), entries.end(), "Master Slides [ ]"), entries.end());
  EXPECT_EQ(kinds & kPurgeMasterSlides, 0u);
}

TEST_F(PurgeResources, NothingCheckedPurgesNothingAndNothingUnusedShowsNothing) {
  AddUnused();
  EXPECT_EQ(Run(0,
                [](PurgeDialog& d, bxCCheckListBox& list) {
                  for (int i = 0; i < list.GetCount(); ++i) list.SetCheck(i, 0);
                  Purge(d);
                }),
            IDOK);
  EXPECT_EQ(kinds, 0u);

  // Through the program's services, once everything unused is gone.
  ASSERT_EQ(qxPurgeUnusedResources(Presentation(), 0xFF), qxOK);
  bxCWebServices services;
  DWORD chosen = 99;
  EXPECT_EQ(services.RunPurgeResourcesDialog(nullptr, Presentation(), 0, &chosen), IDOK);
  EXPECT_EQ(chosen, 0u);
}

TEST_F(PurgeResources, WithoutAPresentationTheDialogEnds) {
  PurgeDialog dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), -1);
}

}  // namespace
