// The Tunepad in its floating pane beside the slide editor, on the real
// engine, headless, driven by injected mouse input: the tabs it enables for
// nothing, a shape and text edited in place; a colour picked in the well
// fills the selected shape with one undo record; the shadow offset dragged
// in the Offset page; a hidden Tunepad catching up when shown; and its look
// on each selector and sub-page against reviewed golden pictures.
#include "tunepad/tunepad_view.h"

#include "controls/formatted_edit.h"
#include "editor_fixture.h"
#include "tunepad/shadow_page.h"
#include "tunepad/slide_background_page.h"
#include "panes/popup_view.h"
#include "tunepad/style_selectors.h"
#include "tunepad/tunepad_engine.h"
#include "tunepad/transition_pages.h"
#include "tunepad/tunepad_page.h"
#include "controls/transitions.h"

#include <platform/display.h>
#include <qnden50/undo.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectMouse;

// The engine calls of the pages, passed on to the engine.
struct Logged {
  int entry;
  qxObject* object;
  LONG kind;
  qxStyleAttrs attrs;
};
std::vector<Logged>& Calls() {
  static std::vector<Logged> calls;
  return calls;
}
LONG LogGet(qxObject* object, qxStyleAttrs* attrs) {
  Calls().push_back({86, object, 0, *attrs});
  return qxGetObjectStyle(object, attrs);
}
LONG LogSet(qxObject* object, qxStyleAttrs* attrs) {
  Calls().push_back({87, object, 0, *attrs});
  return qxSetObjectStyle(object, attrs);
}
LONG LogUndo(qxObject* presentation, qxObject* objects, LONG kind, void* extra) {
  Calls().push_back({362, objects, kind, {}});
  return qxRecordUndo(presentation, objects, kind, extra);
}
LONG LogCreate(DWORD type, qxObject** out, qxObject* source) { return qxCreateObject(type, out, source); }
LONG LogInsert(qxObject* container, qxObject* object, const qxPlacement* placement) {
  return qxInsertObject(container, object, placement);
}
constexpr bxTunepadEngineCalls kLogging{&LogGet, &LogSet, &LogUndo, &LogCreate, &LogInsert};

int CountOf(int entry) {
  int n = 0;
  for (const Logged& call : Calls()) n += call.entry == entry;
  return n;
}

class TunepadViewTest : public qndtest_editor::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    Calls().clear();
    logging = std::make_unique<bxScopedTunepadEngine>(kLogging);
    rectangle = AddRectangle(slide1, kInch, kInch, 2 * kInch, kInch, RGB(0, 0, 255));
    ellipse = AddItem(slide1, qxItemType(qxKindEllipse), 4 * kInch, kInch, 2 * kInch, kInch);
    text = AddItem(slide1, qxItemType(qxKindText), kInch, 4 * kInch, 4 * kInch, kInch);
    CCreateContext context{};
    context.m_pCurrentDoc = doc.get();
    pane = std::make_unique<bxCQndPopupView>(RUNTIME_CLASS(bxCTunepadView));
    ASSERT_TRUE(pane->Create("Tunepad", RECT{700, 40, 900, 300}, &frame, &context,
                             WS_POPUP | WS_CAPTION | WS_SYSMENU));
    pane->SetNotifier(&app->m_notifier);
    view = dynamic_cast<bxCTunepadView*>(pane->GetView());
    ASSERT_NE(view, nullptr);
    auto tabs = std::make_unique<qndtest_editor::TabViewWithPane>(2, view);
    ASSERT_TRUE(tabs->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 640, 480}, &frame,
                             AFX_IDW_PANE_FIRST, &context));
    tab = std::move(tabs);
    frame.SetActiveView(tab.get(), FALSE);
    tab->SendMessage(WM_INITIALUPDATE);
    view->SendMessage(WM_INITIALUPDATE);
    qndtest::PumpMessages();
    editor = Editor(BX_VIEW_SLIDE);
    ASSERT_NE(editor, nullptr);
  }
  void TearDown() override {
    if (pane && pane->m_hWnd) pane->DestroyWindow();
    pane.reset();
    logging.reset();
    EditorTest::TearDown();
  }
  void ShowTunepad() {
    pane->Show(TRUE);
    qndtest::PumpMessages();
  }
  // The slide editor's selection becomes these items.
  void Select(std::initializer_list<qxObject*> items) {
    qxSelect(editor->GetPort(), slide1, nullptr, 3);
    LONG mode = 0;
    for (qxObject* item : items) {
      qxSelect(editor->GetPort(), slide1, item, mode);
      mode = 1;
    }
    qndtest::PumpMessages();
  }
  std::array<bool, 6> Enabled() {
    std::array<bool, 6> on{};
    for (int slot = 0; slot < 6; ++slot) on[slot] = view->GetTabDialog()->IsPageEnabled(slot) != FALSE;
    return on;
  }
  int ActiveSlot() { return view->GetTabDialog()->m_nCurrent; }
  void ClickAt(CWnd* window, POINT client) {
    window->ClientToScreen(&client);
    InjectMouse(client.x, client.y);
    InjectMouse(client.x, client.y, Button::Left, true);
    InjectMouse(client.x, client.y, Button::Left, false);
    qndtest::PumpMessages();
  }
  // The centre of a control of a window.
  static POINT CentreOf(CWnd* parent, UINT id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)), &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ScreenToClient(parent->m_hWnd, &p);
    return p;
  }
  std::string Golden(const char* name) { return Golden(view, name); }
  std::string Golden(CWnd* window, const char* name) {
    window->RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qndtest::PumpMessages();
    const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "tunepad_view";
    std::filesystem::create_directories(folder);
    const std::string shot = (folder / name).string();
    if (!platform::display::SaveWindowPng(window->m_hWnd, shot)) return "no snapshot";
    return qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);
  }
  DWORD FillColorOf(qxObject* item) {
    qxStyleAttrs read{};
    read.fillKindState = read.fillColor1State = qxStateValid;
    EXPECT_EQ(qxGetObjectStyle(item, &read), qxOK);
    return read.fillColor1 & 0x00FFFFFF;
  }

  std::unique_ptr<bxScopedTunepadEngine> logging;
  std::unique_ptr<bxCQndPopupView> pane;
  bxCTunepadView* view = nullptr;
  bxCSlideEditView* editor = nullptr;
  qxObject* rectangle = nullptr;
  qxObject* ellipse = nullptr;
  qxObject* text = nullptr;
};

using Slots = std::array<bool, 6>;

TEST_F(TunepadViewTest, TabsFollowTheSelectionAndTheEditedText) {
  ShowTunepad();
  EXPECT_EQ(Enabled(), (Slots{true, true, true, false, false, false}));
  EXPECT_EQ(ActiveSlot(), 0);
  EXPECT_EQ(Golden("tunepad_fill_solid.png"), "0");

  Select({rectangle});
  EXPECT_EQ(view->GetSelectionKind(), qxItemType(qxKindRectangle));
  EXPECT_EQ(Enabled(), (Slots{true, true, true, true, true, true}));
  // Misc. stays active while it is enabled, and moves on when it is not.
  view->GetTabDialog()->SetActivePage(3, nullptr, FALSE);
  Select({});
  EXPECT_EQ(ActiveSlot(), 0);

  // A shape and a text differ: the selection has no kind.
  Select({rectangle, text});
  EXPECT_EQ(view->GetSelectionKind(), 0);

  // Text edited in place: Fill shows Solid, the other kinds' buttons are
  // disabled, not hidden.
  Select({text});
  const Slots textSelected = Enabled();
  const int transition = view->GetTransitionSlot();
  EXPECT_EQ(view->GetTabDialog()->GetPage(transition), view->GetTextTransitionPage());
  app->m_notifier.Notify(editor, bxNotifyTextEditBegin, reinterpret_cast<DWORD_PTR>(text), bxNotifyAtOnce);
  qndtest::PumpMessages();
  EXPECT_TRUE(view->IsTextEditing());
  const Slots editing = Enabled();
  EXPECT_TRUE(editing[0]);
  EXPECT_FALSE(editing[1] || editing[2] || editing[3] || editing[4]);
  EXPECT_EQ(ActiveSlot(), 0);
  bxCTunepadFillSelector* fill = view->GetFillSelector();
  EXPECT_EQ(fill->m_nCurrent, 0);
  CToolBarCtrl& bar = fill->GetToolBar();
  EXPECT_TRUE(bar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST));
  for (int i = 1; i < 6; ++i) {
    EXPECT_FALSE(bar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST + i)) << i;
    EXPECT_EQ(bar.SendMessage(TB_ISBUTTONHIDDEN, BX_ID_TOOLPAGE_FIRST + i), 0) << i;
  }
  app->m_notifier.Notify(editor, bxNotifyTextEditEnd, reinterpret_cast<DWORD_PTR>(text), bxNotifyAtOnce);
  qndtest::PumpMessages();
  EXPECT_FALSE(view->IsTextEditing());
  EXPECT_EQ(Enabled(), textSelected);

  // A shape again: the transition slot's page changes back, the tab stays.
  view->GetTabDialog()->SetActivePage(1, nullptr, FALSE);
  Select({ellipse});
  EXPECT_EQ(view->GetTabDialog()->GetPage(transition), view->GetTransitionPage());
  EXPECT_EQ(ActiveSlot(), 1);
}

TEST_F(TunepadViewTest, AWellClickFillsTheSelectionWithOneUndoRecord) {
  ShowTunepad();
  Select({rectangle, ellipse});
  Calls().clear();
  bxCTunepadStylePage* solid = view->GetFillSelector()->GetSubPage(0);
  ASSERT_NE(solid, nullptr);
  ASSERT_NE(solid->m_hWnd, 0u);
  // The well's cells are 4 by 4: the third cell of the third row is scheme
  // colour 10.
  RECT well{};
  ::GetClientRect(::GetDlgItem(solid->m_hWnd, 1001), &well);
  CWnd* wellWindow = solid->GetDlgItem(1001);
  ClickAt(wellWindow, POINT{well.right * 5 / 8, well.bottom * 5 / 8});
  EXPECT_EQ(CountOf(362), 1);
  EXPECT_EQ(CountOf(87), 1);
  EXPECT_EQ(FillColorOf(rectangle), FillColorOf(ellipse));
  EXPECT_NE(FillColorOf(rectangle), RGB(0, 0, 255));
}

TEST_F(TunepadViewTest, TheShadowOffsetIsDraggedOntoTheSelection) {
  ShowTunepad();
  Select({ellipse, rectangle});
  view->SelectStyleSubPage(2, 2);
  qndtest::PumpMessages();
  auto* offset = dynamic_cast<bxCShadowPage*>(view->GetShadowSelector()->GetSubPage(2));
  ASSERT_NE(offset, nullptr);
  ASSERT_NE(offset->m_hWnd, 0u);
  EXPECT_EQ(Golden("tunepad_shadow_offset.png"), "0");
  Calls().clear();
  bxCShadowOffsetCtrl& box = offset->GetOffsetBox();
  RECT client{};
  box.GetClientRect(&client);
  const RECT square = bxShadowOffsetGeometry::ShapeSquare(client.right, client.bottom);
  const POINT centre{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
  POINT from = centre, to{centre.x + 10, centre.y + 10};
  box.ClientToScreen(&from);
  box.ClientToScreen(&to);
  // Ctrl held: the picture follows, the selection waits for the release.
  platform::display::InjectKey(VK_CONTROL, true);
  InjectMouse(from.x, from.y);
  InjectMouse(from.x, from.y, Button::Left, true);
  InjectMouse(to.x, to.y);
  qndtest::PumpMessages();
  EXPECT_EQ(CountOf(87), 0);
  InjectMouse(to.x, to.y, Button::Left, false);
  platform::display::InjectKey(VK_CONTROL, false);
  qndtest::PumpMessages();
  EXPECT_EQ(CountOf(362), 1);
  EXPECT_EQ(CountOf(87), 1);
  for (qxObject* shape : {ellipse, rectangle}) {
    qxStyleAttrs read{};
    read.shadowKindState = read.shadowOffsetXState = read.shadowOffsetYState = qxStateValid;
    ASSERT_EQ(qxGetObjectStyle(shape, &read), qxOK);
    // The shapes had no shadow: the offset switched it on.
    EXPECT_EQ(read.shadowKindState, qxStateValid);
    EXPECT_EQ(read.shadowKind, 1);
    qxMeasure pixels{};
    qxConvertMeasure(&read.shadowOffsetX, 3, 1000, &pixels);
    EXPECT_EQ(static_cast<SHORT>(pixels.value & 0xFFFF), 10);
    qxConvertMeasure(&read.shadowOffsetY, 3, 1000, &pixels);
    EXPECT_EQ(static_cast<SHORT>(pixels.value & 0xFFFF), 10);
  }
  EXPECT_EQ(::GetDlgItemInt(offset->m_hWnd, bxCShadowPage::kHorizontal, nullptr, TRUE), 10u);
  // Typed: "-2" and "-20" apply as they come; "80" is refused, the edit
  // holding its limit 75, and 80 never reaches the selection.
  const HWND horizontal = ::GetDlgItem(offset->m_hWnd, bxCShadowPage::kHorizontal);
  auto type = [&](const char* keys) {
    ::SendMessageA(horizontal, EM_SETSEL, 0, -1);
    ::SendMessageA(horizontal, WM_CHAR, VK_BACK, 0);
    for (const char* c = keys; *c; ++c) ::SendMessageA(horizontal, WM_CHAR, static_cast<unsigned char>(*c), 0);
    qndtest::PumpMessages();
  };
  auto lastX = [&] {
    for (auto call = Calls().rbegin(); call != Calls().rend(); ++call) {
      if (call->entry != 87) continue;
      qxMeasure px{};
      qxConvertMeasure(&call->attrs.shadowOffsetX, 3, 1000, &px);
      return static_cast<int>(static_cast<SHORT>(px.value & 0xFFFF));
    }
    return -1000;
  };
  Calls().clear();
  type("-20");
  EXPECT_EQ(lastX(), -20);
  type("80");
  for (const Logged& call : Calls()) {
    if (call.entry != 87) continue;
    qxMeasure px{};
    qxConvertMeasure(&call.attrs.shadowOffsetX, 3, 1000, &px);
    EXPECT_LE(static_cast<SHORT>(px.value & 0xFFFF), 75);
  }
  char shown[16] = {};
  ::GetWindowTextA(horizontal, shown, sizeof shown);
  EXPECT_STREQ(shown, "75");
}

TEST_F(TunepadViewTest, NoneSwitchesTheKindOffAndBackgroundFillShowsOnlyForFills) {
  ShowTunepad();
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    Select({rectangle});
    bxCTunepadStyleSelector* selector = view->GetStyleSelector(kind);
    const int none = kind == 0 ? 5 : kind == 1 ? 4 : 3;
    view->SelectStyleSubPage(kind, none);
    qndtest::PumpMessages();
    bxCTunepadStylePage* page = selector->GetSubPage(none);
    ASSERT_NE(page->m_hWnd, 0u);
    EXPECT_EQ(::IsWindowVisible(::GetDlgItem(page->m_hWnd, 1956)) != FALSE, kind == 0);
    ClickAt(page, CentreOf(page, 1955));
    EXPECT_EQ(page->IsDlgButtonChecked(1955), BST_CHECKED);
  }
  qxStyleAttrs read{};
  read.fillKindState = read.lineKindState = read.shadowKindState = qxStateValid;
  ASSERT_EQ(qxGetObjectStyle(rectangle, &read), qxOK);
  EXPECT_EQ(read.fillKind, 0);
  EXPECT_EQ(read.lineKind, 0);
  EXPECT_EQ(read.shadowKindState, qxStateValid);
  EXPECT_EQ(read.shadowKind, 0);
  EXPECT_EQ(CountOf(362), 3);
  // The fill's None page now reads as the selection's kind.
  Select({rectangle});
  view->SelectStyleSubPage(0, -1);
  EXPECT_EQ(view->GetFillSelector()->m_nCurrent, 5);
}

TEST_F(TunepadViewTest, AHiddenTunepadCatchesUpWhenShown) {
  ShowTunepad();
  Select({rectangle});
  EXPECT_EQ(Enabled(), (Slots{true, true, true, true, true, true}));
  // Hidden: selection notices leave it as it was.
  pane->Show(FALSE);
  qndtest::PumpMessages();
  Select({});
  EXPECT_TRUE(Enabled()[3]);
  ShowTunepad();
  EXPECT_EQ(Enabled(), (Slots{true, true, true, false, false, false}));
}

TEST_F(TunepadViewTest, EachSelectorAndSubPageLooksAsReviewed) {
  ShowTunepad();
  Select({rectangle});
  struct Case {
    int kind, index;
    const char* golden;
  };
  const Case cases[] = {
      {0, 0, "tunepad_fill_solid_selected.png"}, {0, 1, "tunepad_fill_pattern.png"},
      {0, 5, "tunepad_fill_none.png"},           {1, 0, "tunepad_border_solid.png"},
      {1, 4, "tunepad_border_none.png"},         {2, 0, "tunepad_shadow_solid.png"},
      {2, 3, "tunepad_shadow_none.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // The kind's button, as the user chooses it.
    bxCTunepadStyleSelector* selector = view->GetStyleSelector(c.kind);
    view->SelectStyleSubPage(c.kind, -1);
    qndtest::PumpMessages();
    RECT button{};
    ASSERT_TRUE(selector->GetToolBar().SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(c.index),
                                                  reinterpret_cast<LPARAM>(&button)));
    ClickAt(&selector->GetToolBar(), POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    EXPECT_EQ(selector->m_nCurrent, c.index);
    EXPECT_EQ(Golden(c.golden), "0");
  }
}

// The pages and the tab dialog go with the view that owns them, whether
// its window was ever made or not (the leak checker sees what stays; a
// page deleted twice or used after its owner would stop the run).
TEST_F(TunepadViewTest, TheTunepadDeletesItsTabDialogAndPagesByOwnership) {
  {
    bxCTunepadView unmade;
    EXPECT_EQ(unmade.GetTabDialog()->GetPageCount(), 6);
    EXPECT_NE(unmade.GetTransitionPage(), nullptr);
    // Its pane keeps only its place, under "TunepadPos", and shows in the
    // slide views alone.
    int restore = -1;
    LPCSTR key = nullptr;
    ASSERT_TRUE(unmade.GetFloatPosKey(&restore, &key));
    EXPECT_EQ(restore, 0);
    EXPECT_STREQ(key, "TunepadPos");
    EXPECT_TRUE(unmade.IsFreeOfInPlaceItem(0, 0));
    EXPECT_FALSE(unmade.IsFreeOfInPlaceItem(1, 0));
  }
  ShowTunepad();
  Select({rectangle});
  // Every tab's window made, then the whole pane closed.
  for (int slot = 0; slot < 6; ++slot) {
    view->GetTabDialog()->SetActivePage(slot, nullptr, FALSE);
    qndtest::PumpMessages();
  }
  pane->DestroyWindow();
  pane.reset();
  qndtest::PumpMessages();
  SUCCEED();
}

using ScriptedBackground = qndtest::ScriptedDialog<bxCSlideBackgroundPage>;

TEST_F(TunepadViewTest, TheSlideBackgroundDialogWritesTheSlidesBackgroundWithOneUndoStep) {
  DWORD before = 0;
  {
    qxStyleAttrs read{};
    read.fillKindState = read.fillColor1State = qxStateValid;
    ASSERT_EQ(qxGetObjectStyle(editor->GetPageSelection(), &read), qxOK);
    before = read.fillColor1 & 0x00FFFFFF;
  }
  ScriptedBackground dialog(editor, &frame);
  EXPECT_EQ(dialog.GetReadStatus(), qxOK);
  std::string caption;
  dialog.body = [&](ScriptedBackground& d) {
    char text[64] = {};
    ::GetWindowTextA(d.m_hWnd, text, sizeof text);
    caption = text;
    // A slide without a fill of its own opens on None.
    EXPECT_EQ(d.m_nCurrent, 5);
    EXPECT_EQ(Golden(&d, "slide_background_none.png"), "0");
    RECT button{};
    d.GetToolBar().SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    ClickAt(&d.GetToolBar(), POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    bxCTunepadStylePage* solid = d.GetSubPage(0);
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(solid->m_hWnd, 0u);
    RECT well{};
    ::GetClientRect(::GetDlgItem(solid->m_hWnd, 1001), &well);
    Calls().clear();
    // The first cell of the third row: scheme colour 8.
    ClickAt(solid->GetDlgItem(1001), POINT{well.right / 8, well.bottom * 5 / 8});
    // Nothing is written before OK.
    EXPECT_EQ(CountOf(87), 0);
    EXPECT_EQ(Golden(&d, "slide_background_solid.png"), "0");
    d.PostMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Slide Background");
  ASSERT_EQ(CountOf(362), 1);
  for (const Logged& call : Calls())
    if (call.entry == 362) {
      EXPECT_EQ(call.kind, bxCSlideBackgroundPage::kUndoPageStyle);
    }
  EXPECT_EQ(CountOf(87), 1);
  qxStyleAttrs after{};
  after.fillKindState = after.fillColor1State = qxStateValid;
  ASSERT_EQ(qxGetObjectStyle(editor->GetPageSelection(), &after), qxOK);
  EXPECT_NE(after.fillColor1 & 0x00FFFFFF, before);
}

// The transition tab: the Slow-Fast slider over an item's timeline.
TEST_F(TunepadViewTest, TheSpeedSliderSetsTheEntryLengthAndMovesAnExitStartItPasses) {
  ShowTunepad();
  Select({ellipse});
  auto* page = dynamic_cast<bxCTunepadTransitionPage*>(view->GetTransitionPage());
  ASSERT_NE(page, nullptr);
  view->GetTabDialog()->SetActivePage(view->GetTabDialog()->FindPageSlot(page), nullptr, FALSE);
  qndtest::PumpMessages();
  ASSERT_NE(page->m_hWnd, 0u);
  auto timing = [&] {
    qxTimingAttrs read{};
    read.all = 1;
    EXPECT_EQ(qxGetObjectTiming(ellipse, &read), qxOK);
    return std::array<SHORT, 4>{read.entryStart, read.entryEnd, read.exitStart, read.exitEnd};
  };
  page->OnSpeed(9);
  EXPECT_EQ(timing()[1], 4000) << "Fast: an eighth of 0..32000";
  page->OnSpeed(0);
  EXPECT_EQ(timing()[1], 10666) << "Slow: a third";
  qxTimingAttrs early{};
  early.exitStartState = qxStateValid;
  early.exitStart = 5000;
  ASSERT_EQ(qxSetObjectTiming(ellipse, &early), qxOK);
  page->Refresh();
  page->OnSpeed(0);
  EXPECT_EQ(timing()[2], 10666) << "an exit start before the entry end moves with it";
}

// The text transition tab: effect 0 goes out as the text effect, and a text
// that appears in place has no bounce.
TEST_F(TunepadViewTest, TextTransitionsWriteTheTextEffectAndInPlaceTextHasNoBounce) {
  ShowTunepad();
  Select({text});
  auto* page = dynamic_cast<bxCTunepadTextTransitionPage*>(view->GetTextTransitionPage());
  ASSERT_NE(page, nullptr);
  view->GetTabDialog()->SetActivePage(view->GetTabDialog()->FindPageSlot(page), nullptr, FALSE);
  qndtest::PumpMessages();
  ASSERT_NE(page->m_hWnd, 0u);
  page->SelectComboItemData(2595, 9);
  page->OnChange(2595);
  EXPECT_FALSE(page->GetDlgItem(2596)->IsWindowEnabled()) << "Appears In Place";
  // The record goes out with the text effect in place of effect 0, and
  // keeps a chosen effect.
  qxTransitionAttrs none{};
  SetTransitionAttributes(kTransitionNone, &none);
  const qxTransitionAttrs written = TextTransitionToWrite(none);
  EXPECT_EQ(GetTransitionIndex(&written), 1);
  qxTransitionAttrs block{};
  SetTransitionAttributes(kTransitionBlock, &block);
  const qxTransitionAttrs kept = TextTransitionToWrite(block);
  EXPECT_EQ(GetTransitionIndex(&kept), kTransitionBlock);
  qxTransitionAttrs unknown{};
  EXPECT_EQ(StateOf(TextTransitionToWrite(unknown), bxTransition::kKind), 0) << "an effect not given stays so";
  page->SelectComboItemData(2595, 1);
  page->OnChange(2595);
  EXPECT_TRUE(page->GetDlgItem(2596)->IsWindowEnabled()) << "Animate From Top Left";
}

}  // namespace
