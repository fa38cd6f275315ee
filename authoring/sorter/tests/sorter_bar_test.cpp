// The Slide Sorter toolbar over the sorter's selection: the next-slide
// list, the transition list and the direction button, and what a choice in
// them does to the selected pages.
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/transitions.h"
#include "sorter/sorter_bar.h"
#include "sorter_fixture.h"

namespace qndtest_sorter {
namespace {

// Drives the toolbar against a live sorter window. Tests select cells with simulated clicks, call
// Refresh to fill the lists from that selection, and read the lists back. A choice is made by
// sending the sorter the command a combo box would send, and its effect is then read from the
// engine's pages, not from the toolbar. ShowWithBar has to come first, since bar is null until
// then, and Refresh has to follow a change of selection before the lists are compared with it.
class SorterBarTest : public SorterTest {
 protected:
  void ShowWithBar() {
    bar = std::make_unique<bxCSorterBar>();
    ASSERT_TRUE(bar->Create(&frame));
    ShowSorter();
  }
  // The bar goes before the base class tears down, because its parent is the fixture's frame. Both
  // checks matter: bar is null if ShowWithBar never ran, and its window may not exist.
  void TearDown() override {
    if (bar && bar->m_hWnd != 0) bar->DestroyWindow();
    bar.reset();
    SorterTest::TearDown();
  }
  void Refresh() { bar->UpdateFromSelection(Presentation(), sorter); }
  std::vector<std::string> NextSlides() {
    std::vector<std::string> entries;
    CComboBox& list = bar->GetNextSlideList();
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetLBText(i, text);
      entries.emplace_back(static_cast<LPCSTR>(text));
    }
    return entries;
  }
  std::string NextChosen() {
    CComboBox& list = bar->GetNextSlideList();
    CString text;
    if (list.GetCurSel() >= 0) list.GetLBText(list.GetCurSel(), text);
    return static_cast<LPCSTR>(text);
  }
  // Searches by item data, which holds the transition's index, so an entry's position in the list
  // does not matter.
  bool Offers(LONG index) {
    CComboBox& list = bar->GetTransitionList();
    for (int i = 0; i < list.GetCount(); ++i)
      if (static_cast<LONG>(list.GetItemData(i)) == index) return true;
    return false;
  }
  LONG ChosenTransition() {
    CComboBox& list = bar->GetTransitionList();
    return list.GetCurSel() < 0 ? -1 : static_cast<LONG>(list.GetItemData(list.GetCurSel()));
  }
  void SetTransition(int slide, LONG index) {
    qxTransitionAttrs transition{};
    SetTransitionAttributes(index, &transition);
    ASSERT_EQ(qxSetTransition(slides[slide], &transition), qxOK);
  }
  LONG_PTR NextSlideOf(int slide) {
    qxPageProps props{};
    props.nextSlideState = qxStateValid;
    qxGetObjectProperties(slides[slide], &props);
    return props.nextSlide;
  }
  // SetCurSel does not itself raise CBN_SELCHANGE, so the notification is sent by hand, and to the
  // sorter, which handles it. SendMessage returns only after the handler has run, so the pages can
  // be checked at once.
  void Choose(CComboBox& list, int entry, UINT id) {
    list.SetCurSel(entry);
    sorter->SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), static_cast<LPARAM>(list.m_hWnd));
  }

  std::unique_ptr<bxCSorterBar> bar;
};

TEST_F(SorterBarTest, OneSlideOffersEverySlideAndItsNextOneIsChosen) {
  qxPageProps props{};
  props.nextSlideState = qxStateValid;
  // The property holds the page's pointer; slides counts from 0, so slides[4] is the one listed as
  // "S5".
  props.nextSlide = reinterpret_cast<LONG_PTR>(slides[4]);
  ASSERT_EQ(qxSetObjectProperties(slides[1], &props), qxOK);
  ShowWithBar();
  Click(CentreOf(1));
  Refresh();
  const std::vector<std::string> entries = NextSlides();
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_EQ(entries[0], "[Default]");
  EXPECT_EQ(entries[1], "[Marker]");
  EXPECT_EQ(entries[2], "S1");
  EXPECT_EQ(NextChosen(), "S5");
  EXPECT_TRUE(bar->GetNextSlideList().IsWindowEnabled());
  // Choosing "[Default]" writes it to the selected page.
  Choose(bar->GetNextSlideList(), 0, kNextSlideListId);
  // The page pointed at slides[4] before, so 0 shows that the choice was written.
  EXPECT_EQ(NextSlideOf(1), 0);
}

TEST_F(SorterBarTest, TwoPagesOrMastersMakeTheNextSlideNotApplicable) {
  ShowWithBar();
  Click(CentreOf(1));
  KeyDown(VK_CONTROL);
  Click(CentreOf(2));
  KeyUp(VK_CONTROL);
  Refresh();
  EXPECT_EQ(NextSlides(), std::vector<std::string>{"[Not Applicable]"});
  EXPECT_FALSE(bar->GetNextSlideList().IsWindowEnabled());
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SORTER, BX_LAYER_TEMPLATE));
  Click(CentreOf(0));
  Refresh();
  EXPECT_EQ(NextSlides(), std::vector<std::string>{"[Not Applicable]"});
}

TEST_F(SorterBarTest, TheMarkerWithTwoPagesChangesNothing) {
  ShowWithBar();
  Click(CentreOf(1));
  Refresh();
  // No Refresh follows this second click: it would leave only "[Not Applicable]", and there would
  // be no "[Marker]" at entry 1 to choose.
  KeyDown(VK_CONTROL);
  Click(CentreOf(2));
  KeyUp(VK_CONTROL);
  // The list as it was for one page, its "[Marker]" chosen for two.
  Choose(bar->GetNextSlideList(), 1, kNextSlideListId);
  EXPECT_EQ(NextSlideOf(1), 0);
  EXPECT_EQ(NextSlideOf(2), 0);
}

TEST_F(SorterBarTest, TheCommonTransitionIsChosenAndDifferentOnesChooseNone) {
  SetTransition(1, 5);
  SetTransition(2, 5);
  SetTransition(3, 2);
  ShowWithBar();
  Click(CentreOf(1));
  KeyDown(VK_CONTROL);
  Click(CentreOf(2));
  KeyUp(VK_CONTROL);
  Refresh();
  EXPECT_EQ(ChosenTransition(), 5);
  KeyDown(VK_CONTROL);
  Click(CentreOf(3));
  KeyUp(VK_CONTROL);
  Refresh();
  EXPECT_EQ(ChosenTransition(), -1);
  // A choice goes to every selected page.
  CComboBox& list = bar->GetTransitionList();
  // Makes sure the search below stops on a real entry instead of running to the end of the list.
  ASSERT_TRUE(Offers(5));
  int entry = 0;
  while (entry < list.GetCount() && static_cast<LONG>(list.GetItemData(entry)) != 5) ++entry;
  Choose(list, entry, kTransitionListId);
  // Slides 1 and 2 had transition 5 already; slide 3 changes from 2 to 5.
  for (int slide : {1, 2, 3}) {
    qxTransitionAttrs read{};
    read.all = 1;
    ASSERT_EQ(qxGetTransition(slides[slide], &read), qxOK);
    EXPECT_EQ(GetTransitionIndex(&read), 5) << slide;
  }
}

TEST_F(SorterBarTest, ASlideWithoutAMasterIsNotOfferedTheMasterTransition) {
  ShowWithBar();
  Click(CentreOf(1));
  Refresh();
  qxObject* master = nullptr;
  const bool hasMaster = qxGetLinkedObject(slides[1], kSorterMasterRelation, &master) == qxOK && master != nullptr;
  EXPECT_EQ(Offers(12), hasMaster);
  ASSERT_EQ(qxReapplyMaster(slides[1]), qxOK);
  // Cleared so that the pointer from the first query cannot pass for a master still linked.
  master = nullptr;
  ASSERT_FALSE(qxGetLinkedObject(slides[1], kSorterMasterRelation, &master) == qxOK && master != nullptr);
  Refresh();
  EXPECT_FALSE(Offers(12));
  // Shows that the list is still filled and lacks only the master's entry of the two checked.
  EXPECT_TRUE(Offers(5));
}

}  // namespace
}  // namespace qndtest_sorter
