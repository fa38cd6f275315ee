// The layers pane's dialog headless over a stand-in for the document: the
// default set's buttons, renaming by case alone, the document's refusals,
// removing the current set, hiding by the entry's set after a removal, the
// edges the controls keep, and its look.
#include "layers/layer_dlg.h"
#include "layers/set_list.h"

#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qndul50/checklist.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// A made-up address that is only compared and handed on, not read through.
qxObject* const kPage = reinterpret_cast<qxObject*>(0x1000);

// The document's side of the pane as a table: names, visibility, current
// set, and what the pane asked and showed.
class FakeSource : public qndCLayerSource {
 public:
  // Zeroed names end the table after the last one set, and zeroed visibility shows every set.
  FakeSource() {
    names.fill('\0');
    visibility.fill(0);
  }
  // Copies at most 30 characters, so the 31st byte of the entry stays zero and ends the name.
  void Name(int index, const char* name) { std::strncpy(&names[index * kLayerSetNameBytes], name, 30); }

  qxObject* GetViewPage() override { return kPage; }
  // Clearing `editing` plays the case of an active view that is no slide editing view.
  qxObject* GetEditPage() override { return editing ? kPage : nullptr; }
  LPSTR GetNames(qxObject* page) override { return page == kPage ? names.data() : nullptr; }
  BYTE* GetVisibility(qxObject* page) override { return page == kPage ? visibility.data() : nullptr; }
  LONG GetCurrentSet(qxObject*) override { return current; }
  void SetCurrentSet(qxObject*, LONG set) override { current = set; }
  // Records the request and gives the prepared answer; the names table does not change, so a new
  // entry in the pane comes from the dialog's own update.
  LONG AddSet(qxObject*, LPCSTR name) override {
    added.emplace_back(name);
    return addAnswer;
  }
  BOOL RemoveSet(qxObject*, LPCSTR name) override {
    removed.emplace_back(name);
    return TRUE;
  }
  LONG RenameSet(qxObject*, LPCSTR oldName, LPCSTR newName) override {
    renamed.emplace_back(std::string(oldName) + ">" + newName);
    return renameAnswer;
  }
  void VisibilityChanged() override { ++visibilityNotices; }
  // Acts as a prompt closed with OK, with `typed` as the text entered.
  BOOL Prompt(UINT, UINT titleId, CString* text) override {
    titles.push_back(titleId);
    *text = typed.c_str();
    return TRUE;
  }
  int ShowMessage(UINT textId, UINT) override {
    messages.push_back(textId);
    return answer;
  }

  std::array<char, kLayerSetCount * kLayerSetNameBytes> names{};
  std::array<BYTE, 256> visibility{};
  LONG current = 0;
  BOOL editing = TRUE;
  // The index that follows the fixture's four sets, 0 to 3.
  LONG addAnswer = 4;
  LONG renameAnswer = 1;
  int answer = IDYES;
  std::string typed;
  std::vector<std::string> added, removed, renamed;
  std::vector<UINT> titles, messages;
  int visibilityNotices = 0;
};

// Gives each test a visible frame, a source with four named sets and a dialog over both. Show is
// called by the test itself, so that visibility and the current set can be prepared first.
class LayerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(bxCCheckListBox::RegisterClass(), nullptr);
    ASSERT_TRUE(frame.CreateEx(0, qndtest::FrameworkWindowClass("LayerTestFrame", true), "Sets",
                               WS_POPUP | WS_VISIBLE, RECT{0, 0, 240, 320}, nullptr, 0));
    source.Name(0, "[Default]");
    source.Name(1, "Back");
    source.Name(2, "Middle");
    source.Name(3, "Front");
  }
  // The dialog is a child of the frame and is destroyed before it.
  void TearDown() override {
    if (dialog.m_hWnd) dialog.DestroyWindow();
    if (frame.m_hWnd) frame.DestroyWindow();
  }
  void Show() {
    ASSERT_TRUE(dialog.Create(MAKEINTRESOURCEA(qndCLayerDlg::kTemplate), &frame));
    dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.ShowWindow(SW_SHOW);
    dialog.Refresh(kPage);
    qndtest::PumpMessages();
  }
  // Each entry as "name=set index", in list order, so that a wrong position and wrong item data
  // both show up.
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    bxCCheckListBox* sets = dialog.GetSetList();
    for (int i = 0; i < sets->GetCount(); ++i) {
      CString text;
      sets->GetText(i, text);
      out.emplace_back(std::string(text) + "=" + std::to_string(sets->GetItemData(i)));
    }
    return out;
  }
  LONG ChosenSet() {
    CWnd* combo = dialog.GetDlgItem(qndCLayerDlg::kCurrentSet);
    const auto at = combo->SendMessage(CB_GETCURSEL, 0, 0);
    return at < 0 ? -1 : static_cast<LONG>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  }
  // Sends a real mouse click to the middle of the entry's height. `x` picks the target: 6 hits the
  // check box, 40 or 70 the text.
  void ClickEntry(int index, int x) {
    bxCCheckListBox* sets = dialog.GetSetList();
    RECT item{};
    sets->SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    POINT at{x, (item.top + item.bottom) / 2};
    sets->ClientToScreen(&at);
    using platform::display::Button;
    platform::display::InjectMouse(at.x, at.y);
    platform::display::InjectMouse(at.x, at.y, Button::Left, true);
    platform::display::InjectMouse(at.x, at.y, Button::Left, false);
    qndtest::PumpMessages();
  }
  // Sends the command straight to the dialog, so it arrives even when the toolbar button is
  // disabled.
  void Press(UINT command) {
    dialog.SendMessage(WM_COMMAND, command, 0);
    qndtest::PumpMessages();
  }
  // The control's rectangle in the dialog's client coordinates, comparable before and after
  // sizing.
  RECT Place(UINT id) {
    RECT r{};
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
  }

  CWnd frame;
  FakeSource source;
  // Declared after the frame and the source because it takes the addresses of both.
  qndCLayerDlg dialog{&frame, &source};
};

// Covers the disabled buttons as well as the handlers' own checks, then compares a picture of the
// pane with the stored one.
TEST_F(LayerDlgTest, TheDefaultSetCanBeNeitherRemovedNorRenamed) {
  QND_REQUIRE_PROGRAMS("compare");
  source.visibility[2] = 1;
  source.current = 3;
  Show();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"[Default]=0", "Back=1", "Middle=2", "Front=3"}));
  // Visibility 1 for set 2 leaves its entry unchecked, while the untouched set 3 is checked.
  EXPECT_EQ(dialog.GetSetList()->GetCheck(2), 0);
  EXPECT_EQ(dialog.GetSetList()->GetCheck(3), 1);
  EXPECT_EQ(ChosenSet(), 3);

  ClickEntry(0, 40);
  EXPECT_FALSE(dialog.GetToolBar().IsButtonEnabled(qndCLayerDlg::kRemoveSet));
  EXPECT_FALSE(dialog.GetToolBar().IsButtonEnabled(qndCLayerDlg::kRenameSet));
  // ShowMessage answers IDYES by default, so it is the test for set 0 that stops the removal.
  Press(qndCLayerDlg::kRemoveSet);
  Press(qndCLayerDlg::kRenameSet);
  EXPECT_TRUE(source.removed.empty());
  EXPECT_TRUE(source.renamed.empty());

  ClickEntry(1, 40);
  EXPECT_TRUE(dialog.GetToolBar().IsButtonEnabled(qndCLayerDlg::kRemoveSet));
  EXPECT_TRUE(dialog.GetToolBar().IsButtonEnabled(qndCLayerDlg::kRenameSet));

  // Paints everything now, so the picture does not catch a half-drawn pane.
  dialog.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  qndtest::PumpMessages();
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "layers";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / "layer_dlg.png").string();
  ASSERT_TRUE(platform::display::SaveWindowPng(dialog.m_hWnd, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/layer_dlg.png"), "0");
}

TEST_F(LayerDlgTest, RenamingByCaseAloneAsksTheDocumentNothing) {
  Show();
  ClickEntry(2, 40);
  // Differs from "Middle" only in case, so RenameSet must not be reached.
  source.typed = "MIDDLE";
  Press(qndCLayerDlg::kRenameSet);
  EXPECT_TRUE(source.renamed.empty());

  source.typed = "Centre";
  source.current = 2;
  // Refilling leaves the last entry selected, so entry 2 has to be clicked again. It also makes
  // set 2 the drop-down's choice.
  dialog.Refresh(kPage);
  // Away from the first click, so that it is no double click.
  ClickEntry(2, 70);
  Press(qndCLayerDlg::kRenameSet);
  EXPECT_EQ(source.renamed, std::vector<std::string>{"Middle>Centre"});
  EXPECT_EQ(Entries()[2], "Centre=2");
  // The choice must survive the replacing of its drop-down entry.
  EXPECT_EQ(ChosenSet(), 2);

  // With -1 the name counts as taken: message 40054 appears and the entry keeps "Centre".
  source.renameAnswer = -1;
  source.typed = "Front";
  Press(qndCLayerDlg::kRenameSet);
  EXPECT_EQ(source.messages, std::vector<UINT>{40054});
  EXPECT_EQ(Entries()[2], "Centre=2");
}

// Runs both refusals, then a success, then a press without a page to edit.
TEST_F(LayerDlgTest, TheDocumentsRefusalsOfANewSetShowTheirMessages) {
  Show();
  source.typed = "Extra";
  struct Case {
    LONG answer;
    UINT message;
  } cases[] = {{-2, 40054}, {-1, 40055}};
  for (const Case& c : cases) {
    source.messages.clear();
    source.addAnswer = c.answer;
    Press(qndCLayerDlg::kInsertSet);
    EXPECT_EQ(source.messages, std::vector<UINT>{c.message}) << c.answer;
    // A refused set must not reach the list, which stays at four entries.
    EXPECT_EQ(Entries().size(), 4u) << c.answer;
  }
  source.addAnswer = 4;
  Press(qndCLayerDlg::kInsertSet);
  EXPECT_EQ(Entries().back(), "Extra=4");
  // A new set arrives checked and, as the next line shows, becomes the document's current set.
  EXPECT_EQ(dialog.GetSetList()->GetCheck(4), 1);
  EXPECT_EQ(source.current, 4);
  EXPECT_EQ(source.titles.back(), 40049u);

  // Outside a slide editing view the commands do nothing.
  source.editing = FALSE;
  source.added.clear();
  Press(qndCLayerDlg::kInsertSet);
  EXPECT_TRUE(source.added.empty());
}

// Answers No first, which must remove nothing, then Yes. As set 2 was the current one, the
// drop-down and the document both fall back to set 0.
TEST_F(LayerDlgTest, RemovingTheCurrentSetMakesTheDefaultSetCurrent) {
  source.current = 2;
  Show();
  ClickEntry(2, 40);
  source.answer = IDNO;
  Press(qndCLayerDlg::kRemoveSet);
  EXPECT_TRUE(source.removed.empty());
  source.answer = IDYES;
  Press(qndCLayerDlg::kRemoveSet);
  EXPECT_EQ(source.removed, std::vector<std::string>{"Middle"});
  EXPECT_EQ(Entries(), (std::vector<std::string>{"[Default]=0", "Back=1", "Front=3"}));
  EXPECT_EQ(ChosenSet(), 0);
  EXPECT_EQ(source.current, 0);
}

// Removing set 1 moves "Front" up to position 2 while its item data stays 3. A click there must
// change byte 3 of the visibility and leave byte 2 alone.
TEST_F(LayerDlgTest, AfterARemovalACheckHidesTheSetOfTheEntry) {
  Show();
  ClickEntry(1, 40);
  Press(qndCLayerDlg::kRemoveSet);
  ASSERT_EQ(Entries()[2], "Front=3");
  // A click on the check box of the entry now at position 2 (set 3).
  ClickEntry(2, 6);
  EXPECT_EQ(dialog.GetSetList()->GetCheck(2), 0);
  EXPECT_EQ(source.visibility[3], 1);
  EXPECT_EQ(source.visibility[2], 0);
  EXPECT_EQ(source.visibilityNotices, 1);
  // A second click checks the entry again and clears the byte.
  ClickEntry(2, 6);
  EXPECT_EQ(source.visibility[3], 0);
}

// Makes the dialog 20 wider and 30 higher. The list must grow by both amounts, while the drop-down
// moves down by 30 and widens by 20.
TEST_F(LayerDlgTest, SizingKeepsTheControlsToTheEdges) {
  Show();
  RECT client{};
  dialog.GetClientRect(&client);
  const RECT list = Place(qndCLayerDlg::kSetList), combo = Place(qndCLayerDlg::kCurrentSet);
  dialog.SetWindowPos(nullptr, 0, 0, client.right + 20, client.bottom + 30, SWP_NOMOVE | SWP_NOZORDER);
  qndtest::PumpMessages();
  const RECT grownList = Place(qndCLayerDlg::kSetList), movedCombo = Place(qndCLayerDlg::kCurrentSet);
  EXPECT_EQ(grownList.right - grownList.left, list.right - list.left + 20);
  EXPECT_EQ(grownList.bottom - grownList.top, list.bottom - list.top + 30);
  EXPECT_EQ(movedCombo.top, combo.top + 30);
  EXPECT_EQ(movedCombo.right - movedCombo.left, combo.right - combo.left + 20);
}

}  // namespace
