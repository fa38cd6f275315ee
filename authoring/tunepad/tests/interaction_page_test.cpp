// The Tunepad's Interaction page over the real engine: the flow list of a
// selection whose flows differ shows nothing, a flow chosen in it is one
// undoable write to every item, and "[System Beep]" chosen in the sound
// list reaches both items; its look.
#include "tunepad/interaction_page.h"

#include "tunepad_fixture.h"

#include <qnden50/properties.h>
#include <qndul50/pagedialog.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

namespace qndtest_tunepad {
namespace {

class InteractionPageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    first = AddText(kInch, kInch, kInch, kInch);
    second = AddRectangle(3 * kInch, kInch, kInch, kInch);
    for (auto [item, flow] : {std::pair{first, 1L}, std::pair{second, 2L}}) {
      qxActionProps r{};
      r.noneState = r.triggerState = r.flowState = qxStateValid;
      r.trigger = 1;
      r.flow = flow;
      ASSERT_EQ(qxSetInteraction(item, &r), qxOK);
    }
    Select({first, second});
  }
  void Show() { ShowInTabs(&page); }
  // Chooses the entry of a list whose item data is `data`, as the user does.
  void Choose(UINT id, LONG_PTR data) {
    CWnd* list = page.GetDlgItem(id);
    const auto count = static_cast<int>(list->SendMessage(CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
      if (static_cast<LONG_PTR>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data) {
        list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        page.SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), static_cast<LPARAM>(list->m_hWnd));
        qndtest::PumpMessages();
        return;
      }
    ADD_FAILURE() << "no entry " << data;
  }
  LONG Undos() {
    LONG kinds = 0;
    for (const EngineCall& call : TakeCalls())
      if (call.entry == 362) kinds = kinds * 10 + call.kind;
    return kinds;
  }
  qxActionProps Read(qxObject* item) {
    qxActionProps r{};
    r.soundState = r.flowState = r.valueAState = qxStateValid;
    EXPECT_EQ(qxGetInteraction(item, &r), qxOK);
    return r;
  }
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  bxCTunepadInteractionPage page{&host, nullptr};
};

TEST_F(InteractionPageTest, AFlowChosenIsOneUndoableWriteToEveryItem) {
  QND_REQUIRE_PROGRAMS("compare");
  Show();
  EXPECT_EQ(page.SendDlgItemMessage(bxCTunepadInteractionPage::kFlow, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Golden(tabs.get(), "interaction_page.png"), "0");
  TakeCalls();
  Choose(bxCTunepadInteractionPage::kFlow, 27);
  EXPECT_EQ(Undos(), 9);
  EXPECT_EQ(LONG{Read(first).flow}, 27);
  EXPECT_EQ(LONG{Read(second).flow}, 27);
  Choose(bxCTunepadInteractionPage::kFlow, reinterpret_cast<LONG_PTR>(slide));
  EXPECT_EQ(LONG{Read(first).flow}, 6);
  EXPECT_EQ(LONG_PTR{Read(second).valueA}, reinterpret_cast<LONG_PTR>(slide));
  EXPECT_GE(host.focusBacks, 2);
}

TEST_F(InteractionPageTest, TheSystemBeepChosenReachesBothItems) {
  Show();
  TakeCalls();
  Choose(bxCTunepadInteractionPage::kSounds, reinterpret_cast<LONG_PTR>(bxCDlgControlPanel::SystemBeep()));
  EXPECT_EQ(Undos(), 9);
  EXPECT_EQ(LONG{Read(first).soundCode}, 1);
  EXPECT_EQ(LONG{Read(second).soundCode}, 1);
  // The flows were left as they were.
  EXPECT_EQ(LONG{Read(first).flow}, 1);
  EXPECT_EQ(LONG{Read(second).flow}, 2);
}

}  // namespace
}  // namespace qndtest_tunepad
