// The outline view in the tabbed view on the real engine, headless: keys
// and clicks injected into the view, the engine read back through its
// outline walk, pictures against reviewed goldens.
#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/clipboard.h>
#include <platform/user.h>
#include <platform/display.h>
#include <platform/memory.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <qndul50/filekinds.h>
#include <qndul50/prompts.h>
#include <qndul50/settings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "outline/outline_block.h"
#include "outline/outline_view.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"
#include "shell/tests/shell_fixture.h"

namespace {

// Each test starts from a new presentation with eight paragraphs, and the numbers in the tests
// refer to them: 0 the empty first title, 1 First, 2 one, 3 two, 4 deep, 5 Second, 6 body of the
// second, 7 Third. Text that a test imports itself follows from 8 on. Edits are mostly checked
// twice, in the view's model through Shown and in the engine through InEngine.
class OutlineViewTest : public qndtest_shell::ShellTest<bxCQndApp, bxCQndDoc> {
 protected:
  void SetUp() override {
    bxUseOutlineView();
    ASSERT_NO_FATAL_FAILURE(OpenShell("outline", RECT{0, 0, 900, 700}, true));
    // The new presentation's own first slide has no text: it shows the placeholder.
    ASSERT_EQ(qxImportOutlineText(Presentation(),
                                  "First\n\tone\n\ttwo\n\t\tdeep\nSecond\n\tbody of the second\nThird\n", 0, nullptr),
              qxOK);
  }
  // The frame lets go of the view before its window is destroyed, so it is not left pointing to a
  // dead window; the tab object goes next and the shell last, since the tab is a child of the
  // shell's frame. A test that failed before Open leaves tab null.
  void TearDown() override {
    frame.SetActiveView(nullptr, FALSE);
    if (tab && tab->m_hWnd) tab->DestroyWindow();
    tab.reset();
    CloseShell();
    bxSetFixedViewClass(1, nullptr);
  }
  // A failed ASSERT in here returns from Open alone, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop before they use a null view. Tests about wrapping pass a
  // smaller width.
  void Open(int width = 640, int height = 400) {
    CCreateContext context{};
    context.m_pCurrentDoc = doc.get();
    tab = std::make_unique<bxCQndTabView>();
    ASSERT_TRUE(tab->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &frame,
                            AFX_IDW_PANE_FIRST, &context));
    frame.SetActiveView(tab.get(), FALSE);
    tab->SendMessage(WM_INITIALUPDATE);
    ASSERT_TRUE(tab->SwitchView(1, -1));
    qndtest::PumpMessages();
    view = dynamic_cast<bxCOutlineView*>(tab->GetViewAt(1));
    ASSERT_NE(view, nullptr);
    view->SetFocus();
    qndtest::PumpMessages();
  }
  // The outline as "level:text" of every paragraph, from the view and from the engine.
  std::vector<std::string> Shown() {
    // An empty title shows as "0:<>" and an empty body paragraph as "1:", so the placeholder's
    // hint cannot pass for typed text.
    std::vector<std::string> out;
    bxOutlineModel& model = view->Model();
    for (long i = 0; i < static_cast<long>(model.ParaCount()); ++i)
      out.push_back(std::to_string(model.GetLevel(model.Para(i))) + ":" +
                    (model.IsPlaceholder(model.Para(i)) ? std::string("<>") : model.Para(i)->text));
    return out;
  }
  // Sends the editor's pending typing first, then builds a second model from the engine alone.
  // Comparing it with Shown finds edits that reached one side and not the other. Because of the
  // flush, it cannot serve to test whether text was still pending.
  std::vector<std::string> InEngine() {
    view->Editor().FlushCommands();
    bxPresentationOutlineEngine engine(Presentation());
    bxOutlineModel fresh("Title Placeholder");
    EXPECT_TRUE(fresh.RebuildOutline(engine));
    std::vector<std::string> out;
    for (long i = 0; i < static_cast<long>(fresh.ParaCount()); ++i)
      out.push_back(std::to_string(fresh.GetLevel(fresh.Para(i))) + ":" +
                    (fresh.IsPlaceholder(fresh.Para(i)) ? std::string("<>") : fresh.Para(i)->text));
    return out;
  }
  // The false drops any selection; tests that need one call SetCaret twice, first with false for
  // the fixed end, then with true for the moving end.
  void At(long para, int offset) { view->SetCaret({para, 0, offset}, false); }
  void Type(const std::string& text) {
    for (char c : text) view->Char(static_cast<BYTE>(c), false, false);
  }
  // Paints the view at once, saves it under the name and compares it with the golden picture of
  // the same name. A match gives "0"; a failed save gives a text that cannot equal it, so the test
  // fails with the reason shown.
  std::string Snapshot(const char* name) {
    view->Invalidate(FALSE);
    view->UpdateWindow();
    qndtest::PumpMessages();
    const std::string snapshot = (folder / name).string();
    if (!platform::display::SaveWindowPng(view->m_hWnd, snapshot)) return "not saved";
    return qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/" + name);
  }

  std::unique_ptr<bxCQndTabView> tab;
  // Borrowed from the tab: set in Open, not deleted here, and not to be used once TearDown has
  // destroyed the tab.
  bxCOutlineView* view = nullptr;
};

using Lines = std::vector<std::string>;

// What a command's update shows.
struct MenuState : CCmdUI {
  // Keeps what a command handler sets, so that a test can read it without a menu.
  void SetText(LPCSTR text) override { shown = text; }
  void Enable(BOOL on) override { enabled = on; }
  std::string shown;
  BOOL enabled = FALSE;
};

}  // namespace

TEST_F(OutlineViewTest, OpensOnEverySlideWithTheCaretAtTheStart) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Shown(), (Lines{"0:<>", "0:First", "1:one", "1:two", "3:deep", "0:Second", "1:body of the second", "0:Third"}));
  EXPECT_EQ(view->GetCaret().para, 0);
  EXPECT_EQ(view->GetControlBarMask(), 73);
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, TypingANewTitleAndBodyReachesTheEngine) {
  ASSERT_NO_FATAL_FAILURE(Open());
  At(0, 0);
  Type("Opening");
  view->KeyDown(VK_RETURN, false, false);
  EXPECT_EQ(Shown()[1], "0:<>") << "Enter on a title makes a slide";
  view->Char('\t', false, false);
  EXPECT_EQ(Shown()[1], "1:") << "Tab makes its title a body paragraph of the slide before";
  Type("a bullet");
  view->KeyDown(VK_RETURN, false, false);
  Type("next");
  // Tab changes the level from the paragraph's start, so Home comes first. Shift+Tab then lifts
  // "next" from 1 to 0, which makes it the title of a new slide.
  view->KeyDown(VK_HOME, false, false);
  view->Char('\t', true, false);
  EXPECT_EQ(Shown(), (Lines{"0:Opening", "1:a bullet", "0:next", "0:First", "1:one", "1:two", "3:deep", "0:Second",
                            "1:body of the second", "0:Third"}));
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, TabDemotesAtTheStartAndInsertsMidParagraph) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // At offset 0 Tab changes the level, here 1 to 2; at offset 1 the same key goes into the text.
  At(2, 0);
  view->Char('\t', false, false);
  EXPECT_EQ(Shown()[2], "2:one");
  At(2, 1);
  view->Char('\t', false, false);
  EXPECT_EQ(Shown()[2], "2:o\tne");
  // A leading tab: typed after a letter that then goes.
  At(3, 0);
  // At offset 0 the Tab would demote, so the x moves the caret to 1 first. Home and Delete then
  // take the x away, and Right steps over the tab, so that Shift+Tab finds it just before the
  // caret.
  Type("x\t");
  view->KeyDown(VK_HOME, false, false);
  view->KeyDown(VK_DELETE, false, false);
  view->KeyDown(VK_RIGHT, false, false);
  EXPECT_EQ(Shown()[3], "1:\ttwo");
  view->Char('\t', true, false);
  EXPECT_EQ(Shown()[3], "0:two") << "Shift+Tab after a leading tab deletes it and promotes";
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, BackspaceAtASecondTitleJoinsItToTheFirstSlide) {
  ASSERT_NO_FATAL_FAILURE(Open());
  At(5, 0);
  view->KeyDown(VK_BACK, false, false);
  // The joined paragraph keeps level 3 of "deep", the body of the lost slide moves under the first
  // one, and the caret lands at the seam, offset 4, the length of "deep".
  EXPECT_EQ(Shown(), (Lines{"0:<>", "0:First", "1:one", "1:two", "3:deepSecond", "1:body of the second", "0:Third"}));
  EXPECT_EQ(view->GetCaret().para, 4);
  EXPECT_EQ(view->GetCaret().offset, 4);
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, EnterAtATitleEndMakesASlideAfterItsHiddenSubpoints) {
  ASSERT_NO_FATAL_FAILURE(Open());
  At(1, 0);
  view->SendMessage(WM_COMMAND, 42096);  // Collapse
  EXPECT_NE(view->Model().Para(2)->flags & kParaHidden, 0u);
  // Offset 5 is the end of "First". Paragraphs 2 to 4 are hidden beneath it, so the new title
  // becomes paragraph 5; at 2 it would cut the slide off from its own subpoints.
  At(1, 5);
  view->KeyDown(VK_RETURN, false, false);
  EXPECT_EQ(Shown(), (Lines{"0:<>", "0:First", "1:one", "1:two", "3:deep", "0:<>", "0:Second", "1:body of the second",
                            "0:Third"}));
  EXPECT_EQ(view->GetCaret().para, 5);
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, PromoteAndDemoteAreOffAtTheFirstParagraphAndLevelSixIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Open());
  At(0, 0);
  EXPECT_FALSE(view->IsToolEnabled(42090));
  EXPECT_FALSE(view->IsToolEnabled(42091));
  At(4, 0);
  // "deep" starts at level 3, so three commands bring it to 6 and the fourth already has no
  // effect.
  for (int i = 0; i < 4; ++i) view->SendMessage(WM_COMMAND, 42091);
  EXPECT_EQ(Shown()[4], "6:deep");
  EXPECT_TRUE(view->IsToolEnabled(42091)) << "Demote stays offered at level 6";
  view->SendMessage(WM_COMMAND, 42091);
  EXPECT_EQ(Shown()[4], "6:deep");
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, ATitleMovedDownTakesItsSlide) {
  ASSERT_NO_FATAL_FAILURE(Open());
  At(5, 0);
  view->SendMessage(WM_COMMAND, 42093);  // Move Down
  // Second moves with its body past the whole of Third, so the body does not stay behind under
  // another title.
  EXPECT_EQ(Shown(), (Lines{"0:<>", "0:First", "1:one", "1:two", "3:deep", "0:Third", "0:Second", "1:body of the second"}));
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, ADoubleClickOnAWrappedSecondLineSelectsThatWord) {
  std::string text = "Long";
  for (int i = 0; i < 40; ++i) text += " word" + std::to_string(i);
  ASSERT_EQ(qxImportOutlineText(Presentation(), ("Wrapped\n\t" + text + "\n").c_str(), 0, nullptr), qxOK);
  ASSERT_NO_FATAL_FAILURE(Open(500, 400));
  const long para = static_cast<long>(view->Model().ParaCount()) - 1;
  ASSERT_TRUE(view->LayoutParagraph(para));
  const bxOutlinePara& wrapped = *view->Model().Para(para);
  ASSERT_GT(wrapped.lineCount, 2);
  // The second word of line 1, clicked in its middle.
  const int lineStart = bxLineStart(wrapped, 1);
  const int wordStart = static_cast<int>(wrapped.text.find(' ', lineStart)) + 1;
  const int x = bxCaretX(wrapped, 1, 1, wordStart + 2, 500);
  // Rows count display lines, not paragraphs: the lines of the paragraphs before, plus 1 for the
  // second line, less those scrolled off the top. Half a line height puts the click in the middle
  // of the row.
  LONG row = 0;
  for (long i = 0; i < para; ++i) row += view->Model().Para(i)->lineCount;
  const int y = static_cast<int>((row + 1 - view->GetFirstShownLine()) * view->GetLineHeight() + view->GetLineHeight() / 2);
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELONG(x, y));
  ASSERT_TRUE(view->HasSelection());
  const int wordEnd = static_cast<int>(wrapped.text.find(' ', wordStart));
  EXPECT_EQ(view->GetSelectionStart().offset, wordStart);
  EXPECT_EQ(view->GetSelectionEnd().offset, wordEnd);
}

TEST_F(OutlineViewTest, PlainTextPastesInlineForOneLineAndAsParagraphsForMore) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Emptying the clipboard drops the formats of the last call, so the view finds just this one.
  // The size takes in the terminating null, and after SetClipboardData the memory belongs to the
  // system and is not freed here.
  const auto put = [this](UINT format, const std::string& bytes) {
    ASSERT_TRUE(::OpenClipboard(view->m_hWnd));
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    std::memcpy(::GlobalLock(memory), bytes.c_str(), bytes.size() + 1);
    ::GlobalUnlock(memory);
    ::SetClipboardData(format, memory);
    ::CloseClipboard();
  };
  put(CF_TEXT, "inline");
  At(2, 3);
  view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  EXPECT_EQ(Shown()[2], "1:oneinline");
  // Both kinds of line end split the text. The x joins "two" at the caret, and y and z become
  // paragraphs at the same level 1, ahead of "deep".
  put(CF_TEXT, "x\r\ny\nz");
  At(3, 3);
  view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  EXPECT_EQ(Shown(), (Lines{"0:<>", "0:First", "1:oneinline", "1:twox", "1:y", "1:z", "3:deep", "0:Second",
                            "1:body of the second", "0:Third"}));
  EXPECT_EQ(Shown(), InEngine());
  const UINT rtf = ::RegisterClipboardFormatA("Rich Text Format");
  put(rtf, "{\\rtf1 x}");
  // Only rich text: Paste is offered but pastes nothing.
  MenuState paste;
  paste.m_nID = ID_EDIT_PASTE;
  view->OnCmdMsg(ID_EDIT_PASTE, CN_UPDATE_COMMAND_UI, &paste, nullptr);
  EXPECT_TRUE(paste.enabled);
  const Lines before = Shown();
  view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  EXPECT_EQ(Shown(), before);
}

TEST_F(OutlineViewTest, DeletingEverySlideIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Open());
  view->SelectAll();
  // The selection covers the four slides, and deleting them would leave the presentation with
  // none, so the eight paragraphs have to stay.
  view->KeyDown(VK_DELETE, false, false);
  EXPECT_EQ(Shown().size(), 8u);
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, TheSixAppearancesMatchTheirPictures) {
  ASSERT_NO_FATAL_FAILURE(Open(520, 240));
  At(3, 0);
  view->SendMessage(WM_COMMAND, 42096);  // two collapsed
  // Together with the collapsed "two", a selection of characters 1 to 3 of "one" lets each picture
  // show both states.
  view->SetCaret({2, 0, 1}, false);
  view->SetCaret({2, 0, 3}, true);
  for (int index = 0; index < kOutlineAppearanceCount; ++index) {
    ASSERT_TRUE(view->ApplyAppearance(bxGetOutlineAppearance(index), TRUE));
    const std::string name = "appearance" + std::to_string(index) + ".png";
    EXPECT_EQ(Snapshot(name.c_str()), "0") << name;
  }
}

TEST_F(OutlineViewTest, UndoAfterTypingInTwoItemsUndoesOnlyTheSecond) {
  ASSERT_NO_FATAL_FAILURE(Open());
  At(2, 3);
  Type("XY");
  At(6, 4);
  Type("ZW");
  // Typing can wait in the editor; without the flush the undo state might still be that of the
  // engine before "ZW" arrived.
  view->Editor().FlushCommands();
  MenuState menu;
  menu.m_nID = ID_EDIT_UNDO;
  view->OnCmdMsg(ID_EDIT_UNDO, CN_UPDATE_COMMAND_UI, &menu, nullptr);
  EXPECT_EQ(menu.shown, "Undo Typing");
  EXPECT_TRUE(menu.enabled);
  view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  qndtest::PumpMessages();
  EXPECT_EQ(Shown()[2], "1:oneXY") << "the first item's typing stays";
  EXPECT_EQ(Shown()[6], "1:body of the second");
  EXPECT_EQ(Shown(), InEngine());
  // Asked again, the same command now offers to redo, so Undo goes one step back and does not move
  // on to "XY".
  view->OnCmdMsg(ID_EDIT_UNDO, CN_UPDATE_COMMAND_UI, &menu, nullptr);
  EXPECT_EQ(menu.shown, "Redo Typing");
}

TEST_F(OutlineViewTest, ASelectedSlideIsDeletedAfterTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(Open());
  view->SetCaret({5, 0, 0}, false);
  // The selection runs from the title to offset 3 of the body, which is enough for the slide to
  // count as selected; Delete then removes it whole, not just the marked text.
  view->SetCaret({6, 0, 3}, true);
  ASSERT_EQ(view->SelectedSlides().size(), 1u);
  // Answered Yes without showing, as once switched off.
  bxCUserRegSettings().WriteInt(BX_CONFIRMATIONS_SECTION, "SlideDelete", 0);
  view->KeyDown(VK_DELETE, false, false);
  qndtest::PumpMessages();
  EXPECT_EQ(Shown(), (Lines{"0:<>", "0:First", "1:one", "1:two", "3:deep", "0:Third"}));
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, AnOutlineOfMoreLinesThanSixteenBitsScrollsByTheThumb) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Line breaks inside a paragraph: a line each.
  At(2, 0);
  view->Editor().InsertText(2, 0, std::string(33010, '\r'));
  view->Editor().FlushCommands();
  ASSERT_TRUE(view->LayoutParagraph(2));
  view->UpdateScrollBar(TRUE);
  ASSERT_GT(view->GetTotalLines(), 33000);
  CScrollBar* bar = view->GetScrollBarCtrl(SB_VERT);
  ASSERT_NE(bar, nullptr);
  bar->SetScrollPos(32900, FALSE);
  // 32900 is above 32767: read as a signed 16-bit number it would be -32636 and the view would
  // jump to the top. A total above 33000 lines leaves room for this position.
  view->SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 32900 & 0xFFFF));
  EXPECT_EQ(view->GetFirstShownLine(), 32900);
  view->SendMessage(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(view->GetFirstShownLine(), 32899);
  view->SendMessage(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(view->GetFirstShownLine(), 0);
}

TEST_F(OutlineViewTest, ATextFileInsertedBecomesSlidesThroughTheOutlineImport) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const std::filesystem::path file = folder / "notes.txt";
  {
    std::ofstream out(file, std::ios::binary);
    out << "Imported\r\n\tfirst point\r\n\tsecond point\r\n";
  }
  bxFileProperties properties{};
  properties.kind = 49;
  const std::string name = "C:" + file.string();
  // The file name is passed in Windows form: a path such as /tmp/notes.txt becomes
  // C:\tmp\notes.txt.
  std::string windows = name;
  for (char& c : windows)
    if (c == '/') c = '\\';
  // The struct was zeroed, and copying at most one byte less than the field holds leaves a
  // terminating null; a longer path would be cut.
  std::strncpy(properties.fileName, windows.c_str(), sizeof properties.fileName - 1);
  qxLoadRequest request{};
  EXPECT_EQ(view->InsertObject(&request, &properties, FALSE, nullptr), 0);
  qndtest::PumpMessages();
  const Lines shown = Shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ((Lines{shown.end() - 3, shown.end()}), (Lines{"0:Imported", "1:first point", "1:second point"}));
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, CopiedWordsPasteInlineAndWholeParagraphsKeepTheirStyles) {
  ASSERT_EQ(qxImportOutlineText(Presentation(), "Clip\n\talpha beta\n\t\tgamma\n\tdelta\n\tomega\n", 0, nullptr), qxOK);
  ASSERT_NO_FATAL_FAILURE(Open());
  // The fixture's paragraphs take 0 to 7 and Clip is 8.
  const long alpha = 9;
  ASSERT_EQ(Shown()[alpha], "1:alpha beta");
  const UINT outline = ::RegisterClipboardFormatA("Quendar 4.0 Outline");
  // Yields nothing when the clipboard lacks the outline format. The block is parsed before the
  // unlock, since the pointer is good only while the memory is locked.
  const auto block = [&] {
    EXPECT_TRUE(::OpenClipboard(view->m_hWnd));
    HANDLE data = ::GetClipboardData(outline);
    std::optional<bxOutlineBlock> read;
    if (data != 0) {
      read = bxReadOutlineBlock(static_cast<const BYTE*>(::GlobalLock(data)), ::GlobalSize(data));
      ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return read;
  };
  // Characters 6 to 10 of "alpha beta" are "beta", a part of one paragraph, so the block is marked
  // partial and later pasted into the line.
  view->SetCaret({alpha, 0, 6}, false);
  view->SetCaret({alpha, 0, 10}, true);
  view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  auto copied = block();
  ASSERT_TRUE(copied);
  EXPECT_TRUE(copied->partial);
  EXPECT_EQ(copied->paras, (std::vector<bxOutlineBlockPara>{{5, "beta"}}));
  At(alpha + 3, 5);
  view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  EXPECT_EQ(Shown()[alpha + 3], "1:omegabeta") << "inline, no new paragraph";

  // From the start of "alpha beta" to offset 5, the end of "delta", the paragraphs are whole, so
  // partial is off. Their styles 5, 7 and 5 come back from the paste as levels 1, 3 and 1.
  view->SetCaret({alpha, 0, 0}, false);
  view->SetCaret({alpha + 2, 0, 5}, true);
  view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  copied = block();
  ASSERT_TRUE(copied);
  EXPECT_FALSE(copied->partial);
  EXPECT_EQ(copied->paras, (std::vector<bxOutlineBlockPara>{{5, "alpha beta"}, {7, "gamma"}, {5, "delta"}}));
  // Offset 9 is the end of "omegabeta", 5 + 4 characters. The first pasted paragraph runs on there
  // and the other two follow as paragraphs of their own.
  At(alpha + 3, 9);
  view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  const Lines shown = Shown();
  EXPECT_EQ((Lines{shown.begin() + alpha + 3, shown.end()}), (Lines{"1:omegabetaalpha beta", "3:gamma", "1:delta"}));
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, ASlideRangeCopiesAsSlidesAndPastesThroughTheEngine) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Starting at the title makes this a range of slides even though it stops at offset 4 of the
  // body, so Copy offers the slide format and leaves the outline format off the clipboard.
  view->SetCaret({5, 0, 0}, false);
  view->SetCaret({6, 0, 4}, true);
  view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  EXPECT_TRUE(::IsClipboardFormatAvailable(::RegisterClipboardFormatA("Quendar 4.0 Slide")));
  EXPECT_FALSE(::IsClipboardFormatAvailable(::RegisterClipboardFormatA("Quendar 4.0 Outline")));
  At(7, 0);
  view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  qndtest::PumpMessages();
  const Lines shown = Shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "0:Second"), 2) << "the slide pasted once more";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "1:body of the second"), 2);
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, ASidewaysMarkerDragChangesTheLevelButNotOfTheFirstParagraph) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const int lh = view->GetLineHeight();
  const auto drag = [&](long para, int level, int toX) {
    // The markers stand 24 pixels further right per level, so at level 1 the press is at 54 + 24 +
    // 6 = 84.
    const int x = 54 + 24 * level + 6;
    // The paragraph number serves as the row, which holds while each paragraph before it has one
    // line and the view is not scrolled.
    const int y = static_cast<int>(para) * lh + lh / 2;
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(x, y));
    // One pixel down against many sideways keeps this a change of level instead of a move to
    // another row.
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(toX, y + 1));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(toX, y + 1));
  };
  const Lines before = Shown();
  drag(0, 0, 54 + 6 + 24 * 3);
  EXPECT_EQ(Shown(), before) << "paragraph 0 keeps its level";
  // "two" dragged from level 1 to the column of level 3.
  drag(3, 1, 48 + 24 * 3 + 4);
  EXPECT_EQ(Shown()[3], "3:two");
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, ATitleDraggedUpMovesItsSlideAndTheMarksMatchTheirPictures) {
  ASSERT_NO_FATAL_FAILURE(Open(520, 240));
  const int lh = view->GetLineHeight();
  const int x = 54 + 6;
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(x, 5 * lh + lh / 2));
  // Two pixels into row 1 lies near its top, so the drop goes ahead of First. The button stays
  // down for the snapshot, as the drop line belongs to the drag.
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(x, 1 * lh + 2));
  EXPECT_EQ(Snapshot("drop_line.png"), "0");
  view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(x, 1 * lh + 2));
  EXPECT_EQ(Shown(), (Lines{"0:<>", "0:Second", "1:body of the second", "0:First", "1:one", "1:two", "3:deep", "0:Third"}));
  EXPECT_EQ(Shown(), InEngine());
  // A sideways drag of "two" shows the bar at the level it would take.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(54 + 24 + 6, 5 * lh + lh / 2));
  // After the move "two" is paragraph 5. Going from x 84 to 48 + 48 + 4 = 100, in the column of
  // level 2, the drag takes it from level 1 to 2 when the button is let go.
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(48 + 24 * 2 + 4, 5 * lh + lh / 2 + 1));
  EXPECT_EQ(Snapshot("level_bar.png"), "0");
  view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(48 + 24 * 2 + 4, 5 * lh + lh / 2 + 1));
  EXPECT_EQ(Shown()[5], "2:two");
}

TEST_F(OutlineViewTest, AMegabyteOfPlainTextKeepsEveryLine) {
  ASSERT_NO_FATAL_FAILURE(Open());
  std::string text;
  int lines = 0;
  for (; text.size() < (1u << 20); ++lines) text += "line " + std::to_string(lines) + " of the pasted text, long enough\r\n";
  ASSERT_TRUE(::OpenClipboard(view->m_hWnd));
  ::EmptyClipboard();
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
  ::GlobalUnlock(memory);
  ::SetClipboardData(CF_TEXT, memory);
  ::CloseClipboard();
  At(6, 19);
  view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  const Lines shown = Shown();
  ASSERT_EQ(shown.size(), 8u + lines - 1) << "the first line joins the caret's paragraph";
  EXPECT_EQ(shown[6], "1:body of the secondline 0 of the pasted text, long enough");
  EXPECT_EQ(shown[6 + lines - 1], "1:line " + std::to_string(lines - 1) + " of the pasted text, long enough");
  EXPECT_EQ(shown[6 + lines], "0:Third");
  EXPECT_EQ(Shown(), InEngine());
}

TEST_F(OutlineViewTest, TheRightButtonOffersTheEditMenuAndItsChoiceReachesTheView) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const UINT outline = ::RegisterClipboardFormatA("Quendar 4.0 Outline");
  ASSERT_TRUE(::OpenClipboard(view->m_hWnd));
  ::EmptyClipboard();
  ::CloseClipboard();
  view->SetCaret({6, 0, 0}, false);
  view->SetCaret({6, 0, 4}, true);
  const int lh = view->GetLineHeight();
  const POINT at{150, 6 * lh + lh / 2};
  POINT screen = at;
  view->ClientToScreen(&screen);
  struct Case {
    UINT command;
    bool copied;   // the selection went to the clipboard
    bool whole;    // everything is selected afterwards
  };
  // Select all comes last because it replaces the selection of "body" that the other cases expect
  // to find; the middle case, 0, chooses nothing.
  for (const Case& c : {Case{ID_EDIT_COPY, true, false}, Case{0, false, false}, Case{ID_EDIT_SELECT_ALL, false, true}}) {
    SCOPED_TRACE(c.command);
    // A copy made by an earlier case would otherwise still be there and pass for one made by this
    // case.
    if (!c.copied) {
      ASSERT_TRUE(::OpenClipboard(view->m_hWnd));
      ::EmptyClipboard();
      ::CloseClipboard();
    }
    // The choice is set ahead of the click, since the menu is tracked while the button messages
    // are handled and nobody is there to pick an item.
    platform::user::SetMenuTrackCommand(c.command);
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(at.x, at.y));
    view->SendMessage(WM_RBUTTONUP, 0, MAKELONG(at.x, at.y));
    qndtest::PumpMessages();
    const auto popup = platform::user::TakeTrackedPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->owner, frame.m_hWnd) << "commands go to the main window";
    EXPECT_EQ(popup->at.x, screen.x);
    EXPECT_EQ(popup->at.y, screen.y);
    EXPECT_NE(popup->flags & TPM_RIGHTBUTTON, 0u);
    std::vector<std::pair<std::string, UINT>> items;
    for (const auto& item : popup->items) items.emplace_back(item.text, item.id);
    EXPECT_EQ(items, (std::vector<std::pair<std::string, UINT>>{
                         {"Cu&t", ID_EDIT_CUT}, {"&Copy", ID_EDIT_COPY}, {"&Paste", ID_EDIT_PASTE}, {"", 0},
                         {"Select &all", ID_EDIT_SELECT_ALL}}));
    ASSERT_EQ(popup->items.size(), 5u);
    EXPECT_EQ(popup->items[1].state & MF_GRAYED, 0u) << "Copy is offered for the selection";
    if (c.command == 0) {
      EXPECT_NE(popup->items[2].state & MF_GRAYED, 0u) << "nothing to paste";
    }
    EXPECT_EQ(::IsClipboardFormatAvailable(outline) != 0, c.copied);
    EXPECT_TRUE(view->HasSelection());
    EXPECT_EQ(view->GetSelectionStart().para == 0 && view->GetSelectionEnd().para == 7, c.whole);
  }
}

TEST_F(OutlineViewTest, FindHitsAreReadAsParagraphsShownReplacedAndForgotten) {
  ASSERT_NO_FATAL_FAILURE(Open());
  bxOutlineModel& model = view->Model();
  qxObject* body = model.Para(2)->item->item;  // "one", "two", "deep"
  qxObject* first = model.Para(1)->item->slide->slide;
  qxObject* second = model.Para(5)->item->slide->slide;
  // Positions as a find in the item's text (its name) gives them.
  qxObject* text = nullptr;
  ASSERT_EQ(qxGetLinkedObject(body, 1031, &text), qxOK);
  qxNameAttrs name{};
  name.all = 1;
  ASSERT_EQ(qxGetObjectName(text, &name), qxOK);
  const std::string searched(static_cast<LPCSTR>(name.name));
  struct Position {
    LONG at;
    BOOL found;
    LONG paragraph, offset;
  };
  // The position just past the last character is valid and gives paragraph 2, offset 4, where
  // "deep" ends; one further, or -1, is refused.
  const LONG end = static_cast<LONG>(searched.size());
  for (const Position& c : {Position{static_cast<LONG>(searched.find("ne")), TRUE, 0, 1},
                            Position{static_cast<LONG>(searched.find("wo")), TRUE, 1, 1},
                            Position{static_cast<LONG>(searched.find("eep")), TRUE, 2, 1}, Position{end, TRUE, 2, 4},
                            Position{end + 1, FALSE, 0, 0}, Position{-1, FALSE, 0, 0}}) {
    LONG paragraph = -1, offset = -1;
    EXPECT_EQ(bxCOutlineView::TextPosToParagraph(body, c.at, &paragraph, &offset), c.found) << c.at;
    if (c.found) {
      EXPECT_EQ(std::make_pair(paragraph, offset), std::make_pair(c.paragraph, c.offset)) << c.at;
    }
  }

  // Refused: past the paragraph's text, another slide's item, a paragraph the item lacks.
  EXPECT_FALSE(view->ShowTextHit(first, body, 1, 2, 2));
  EXPECT_FALSE(view->ShowTextHit(second, body, 1, 0, 1));
  EXPECT_FALSE(view->ShowTextHit(first, body, 3, 0, 1));
  EXPECT_FALSE(view->HasSelection());
  // "deep" under collapsed "two" opens to show its hit.
  At(3, 0);
  view->SendMessage(WM_COMMAND, 42096);  // Collapse
  ASSERT_NE(model.Para(4)->flags & kParaHidden, 0u);
  // The paragraph is counted within the item, so 2 here is paragraph 4 of the outline, as "one" is
  // 2 there. Offset 1 and length 2 mark "ee", from 1 to 3.
  ASSERT_TRUE(view->ShowTextHit(first, body, 2, 1, 2));
  EXPECT_EQ(model.Para(4)->flags & kParaHidden, 0u);
  EXPECT_EQ(view->GetSelectionStart().para, 4);
  EXPECT_EQ(view->GetSelectionStart().offset, 1);
  EXPECT_EQ(view->GetSelectionEnd().offset, 3);

  view->ReplaceTextHit("ee");
  EXPECT_EQ(model.Para(4)->text, "deep") << "the same text changes nothing";
  // The hit is still there after the replacement by the same text. With "rape" between d and p the
  // text becomes "drapep", and the selection now ends at 1 + 4 = 5.
  view->ReplaceTextHit("rape");
  EXPECT_EQ(model.Para(4)->text, "drapep");
  EXPECT_EQ(view->GetSelectionEnd().offset, 5) << "the new text selected";
  // Forgotten: the next replacement does nothing; the slide is the port's alone.
  EXPECT_EQ(view->ClearTextHit(second), qxOK);
  view->ReplaceTextHit("x");
  EXPECT_EQ(model.Para(4)->text, "drapep");
  EXPECT_EQ(view->GetCurrentPage(), second);
}

TEST_F(OutlineViewTest, TheSpellingCommandsKeepTheCheckToTheSelectionsItemsOrSlides) {
  ASSERT_NO_FATAL_FAILURE(Open());
  bxOutlineModel& model = view->Model();
  qxObject* firstBody = model.Para(2)->item->item;
  qxObject* secondBody = model.Para(6)->item->item;
  qxObject* first = model.Para(1)->item->slide->slide;
  qxObject* second = model.Para(5)->item->slide->slide;
  qxObject* firstTitle = model.Para(1)->item->item;
  struct Case {
    UINT command;
    bool inFirstBody, inFirstTitle, inSecond;  // hits the check may show
  };
  // The selection lies inside the first slide's body: 40700 keeps the check to that item, 40701 to
  // its slide with the title, and 40702 lets it reach the second slide too.
  for (const Case& c : {Case{40700, true, false, false}, Case{40701, true, true, false}, Case{40702, true, true, true}}) {
    SCOPED_TRACE(c.command);
    std::vector<BOOL> shown;
    int mode = -1;
    std::string engineText;
    // Takes the place of the spelling check and runs while the command is handled, when the scope
    // is set. It holds references to this round's variables, so the next round replaces it and the
    // end of the test clears it.
    bxCOutlineView::SetSpellingCheck([&](bxCOutlineView& checked, int asked) {
      mode = asked;
      // The engine is read directly because InEngine would flush the typing itself and hide a
      // command that had not done so.
      bxPresentationOutlineEngine engine(Presentation());
      bxOutlineModel fresh("Title Placeholder");
      if (fresh.RebuildOutline(engine)) engineText = fresh.Para(3)->text;
      shown = {checked.ShowTextHit(first, firstBody, 1, 0, 3), checked.ShowTextHit(first, firstTitle, 0, 0, 5),
               checked.ShowTextHit(second, secondBody, 0, 0, 4)};
    });
    // Typed but not yet sent: the check meets the engine's text as shown.
    At(3, 3);
    Type("s");
    view->SetCaret({2, 0, 1}, false);
    view->SetCaret({3, 0, 2}, true);
    MenuState state;
    state.m_nID = c.command;
    view->OnCmdMsg(c.command, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_TRUE(state.enabled);
    view->SendMessage(WM_COMMAND, c.command);
    EXPECT_EQ(mode, 2);
    // Each round types another s at offset 3, giving "twos", then "twoss" and "twosss", so just
    // the first four characters are compared.
    EXPECT_EQ(engineText.substr(0, 4), "twos");
    EXPECT_EQ(shown, (std::vector<BOOL>{c.inFirstBody, c.inFirstTitle, c.inSecond}));
    EXPECT_FALSE(view->HasSpellingScope()) << "the scope lasts for the check only";
    EXPECT_EQ(Shown(), InEngine());
  }
  bxCOutlineView::SetSpellingCheck(nullptr);
}

TEST_F(OutlineViewTest, TheLineTotalStaysTrueAsParagraphsAreFirstLaidOutWhileScrolling) {
  std::string outline;
  for (int s = 0; s < 40; ++s) {
    outline += "Slide " + std::to_string(s) + "\n";
    std::string body = "\tbody";
    // This adds (s % 7) * 9 words, 0 to 54 in steps of 9, so the paragraphs differ in their number
    // of lines.
    for (int w = 0; w < s % 7 * 9; ++w) body += " wrapping";
    outline += body + "\n";
  }
  ASSERT_EQ(qxImportOutlineText(Presentation(), outline.c_str(), 0, nullptr), qxOK);
  ASSERT_NO_FATAL_FAILURE(Open(420, 200));
  // Pages down until the first shown line no longer moves, which is the end; the start at -1 lets
  // the loop run at least once.
  for (LONG previous = -1; view->GetFirstShownLine() != previous;) {
    previous = view->GetFirstShownLine();
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    // Painting at once lays out paragraphs that come into view, which can change their line
    // counts. The total kept along the way must then equal the one after UpdateScrollBar(TRUE).
    view->UpdateWindow();
    const LONG total = view->GetTotalLines();
    view->UpdateScrollBar(TRUE);
    ASSERT_EQ(total, view->GetTotalLines()) << "at line " << previous;
  }
  CScrollBar* bar = view->GetScrollBarCtrl(SB_VERT);
  ASSERT_NE(bar, nullptr);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  ASSERT_TRUE(bar->GetScrollInfo(&info, info.fMask));
  EXPECT_EQ(info.nMax, view->GetTotalLines());
  EXPECT_EQ(info.nPos, view->GetFirstShownLine());
}
