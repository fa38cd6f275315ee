// The tabbed view's rulers on a text being edited in the slide editor, on
// the real engine and the headless display, by injected mouse and keys:
// tab stops made, snapped, moved freely, dragged off and put back, indents
// kept inside the text, Edit Tabstop, and a ruler that ignores clicks
// while no text is edited.
#include "rulers/edit_tabstop_dlg.h"
#include "rulers/resources/rulers_ids.h"
#include "rulers/text_rulers.h"

#include <platform/afx/controls.h>
#include <platform/display.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/qndapp.h"
#include "controls/unit_edit.h"
#include "editor/tests/tools_fixture.h"

namespace qndtest_editor {
namespace {

using platform::display::Button;
using platform::display::InjectMouse;

constexpr int kUnit = 65536;
// The preference of showing the rulers.
constexpr int kPrefShowRulers = 5;

// A horizontal ruler whose Edit Tabstop runs a script once it shows.
class ScriptedRuler : public bxCHorzRulerWnd {
 public:
  using bxCHorzRulerWnd::bxCHorzRulerWnd;
  std::function<void(qndtest::ScriptedDialog<bxCEditTabstopDlg>&)> script;
  int dialogs = 0;

 protected:
  INT_PTR RunTabstopDialog(bxCEditTabstopDlg& dialog) override {
    ++dialogs;
    qndtest::ScriptedDialog<bxCEditTabstopDlg> shown(dialog.GetParent());
    shown.m_units = dialog.m_units;
    shown.m_textWidth = dialog.m_textWidth;
    shown.m_offset = dialog.m_offset;
    shown.m_kind = dialog.m_kind;
    shown.m_filler = dialog.m_filler;
    shown.body = [this](qndtest::ScriptedDialog<bxCEditTabstopDlg>& d) {
      if (script) script(d);
      else d.EndDialog(IDCANCEL);
    };
    const INT_PTR result = shown.DoModal();
    dialog.m_offset = shown.m_offset;
    dialog.m_kind = shown.m_kind;
    dialog.m_filler = shown.m_filler;
    return result;
  }
};

struct Tab {
  LONG position;  // 16.16 inches
  LONG kind;
  char leader;
  bool operator==(const Tab&) const = default;
};

class TextRulersTest : public ToolsTest {
 protected:
  void SetUp() override {
    bxCQndTabView::SetRulerFactory([](CWnd* parent, int orientation) -> std::unique_ptr<bxCTabRuler> {
      auto* owner = dynamic_cast<bxCQndTabView*>(parent);
      if (orientation == 0) {
        auto ruler = std::make_unique<ScriptedRuler>(owner);
        if (!ruler->Create(parent, BX_TABVIEW_HRULER_ID)) return nullptr;
        ruler->ShowWindow(SW_HIDE);
        return ruler;
      }
      auto ruler = std::make_unique<bxCVertRulerWnd>(owner);
      if (!ruler->Create(parent, BX_TABVIEW_VRULER_ID)) return nullptr;
      ruler->ShowWindow(SW_HIDE);
      return ruler;
    });
    ToolsTest::SetUp();
    if (HasFatalFailure()) return;
    // As the program does at start-up, for Edit Tabstop's offset.
    ASSERT_NE(RegisterUnitEditClass(), nullptr);
    app->SetPreference(kPrefShowRulers, 1);
    tab->ShowRulers(3, TRUE);
    qndtest::PumpMessages();
    ruler = dynamic_cast<ScriptedRuler*>(tab->GetRuler(0));
    ASSERT_NE(ruler, nullptr);
    ASSERT_TRUE(ruler->IsWindowVisible());
  }
  void TearDown() override {
    ToolsTest::TearDown();
    bxCQndTabView::SetRulerFactory(nullptr);
  }

  // A text item four inches wide at (2, 2) inches, opened for typing.
  qxObject* EditText(const char* body = "Tab") {
    qxObject* item = AddItem(slide1, qxItemType(qxKindText), 2 * kInch, 2 * kInch, 4 * kInch, kInch);
    qxObject* text = nullptr;
    EXPECT_EQ(qxGetTextObject(item, &text), qxOK);
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    name.name = body;
    EXPECT_EQ(qxSetObjectName(text, &name), qxOK);
    DoubleClick(ClientAt(3 * kInch, 2 * kInch + kInch / 2));
    EXPECT_EQ(host->GetEditedObject(), item);
    EXPECT_EQ(ruler->GetAttachedText(), item);
    return item;
  }
  // The ruler's pixel of a distance from the text's left edge in inches.
  int At(LONG inches) { return ruler->UnitsToPixels(bxMeasureToRulerValue(ruler->GetUnitIndex(), {qxUnitInches, inches})); }
  POINT Screen(POINT p) {
    ruler->ClientToScreen(&p);
    return p;
  }
  void RulerMove(POINT p) {
    const POINT s = Screen(p);
    InjectMouse(s.x, s.y);
    qndtest::PumpMessages();
  }
  void RulerPress(POINT p) {
    clock->advance(1000);
    RulerMove(p);
    const POINT s = Screen(p);
    InjectMouse(s.x, s.y, Button::Left, true);
    qndtest::PumpMessages();
  }
  void RulerRelease(POINT p) {
    const POINT s = Screen(p);
    InjectMouse(s.x, s.y, Button::Left, false);
    qndtest::PumpMessages();
  }
  void RulerClick(POINT p) {
    RulerPress(p);
    RulerRelease(p);
  }
  void RulerDrag(POINT from, POINT to) {
    RulerPress(from);
    RulerMove(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    RulerMove(to);
    RulerRelease(to);
  }
  // The text's tab stops as the engine keeps them.
  std::vector<Tab> EngineTabs(qxObject* item) {
    qxObject* instance = nullptr;
    EXPECT_EQ(qxGetLinkedObject(item, 1031, &instance), qxOK);
    qxRulerProps props;
    static_cast<qxRulerFields&>(props) = {};
    props.all = 1;
    EXPECT_EQ(qxGetObjectProperties(instance, &props), qxOK);
    std::vector<Tab> tabs;
    for (POSITION at = props.entries.GetHeadPosition(); at != nullptr;) {
      auto* entry = static_cast<qxRulerEntry*>(props.entries.GetNext(at));
      if (entry->kind >= 1 && entry->kind <= 4)
        tabs.push_back({entry->position.value, entry->kind, entry->leader.IsEmpty() ? '\0' : entry->leader[0]});
      delete entry;
    }
    return tabs;
  }
  // The ruler's marker of a kind, as a distance in 16.16 inches.
  std::vector<LONG> MarkerPositions(LONG kind) {
    std::vector<LONG> positions;
    const qxRulerProps& markers = ruler->GetMarkers();
    for (POSITION at = markers.entries.GetHeadPosition(); at != nullptr;) {
      const auto* entry = static_cast<const qxRulerEntry*>(markers.entries.GetNext(at));
      qxMeasure inches{};
      qxConvertMeasure(&entry->position, qxUnitInches, 0, &inches);
      if (entry->kind == kind) positions.push_back(inches.value);
    }
    return positions;
  }
  int Middle() {
    CRect client;
    ruler->GetClientRect(&client);
    return client.Height() / 2 + 3;
  }

  ScriptedRuler* ruler = nullptr;
};

TEST_F(TextRulersTest, RulerValuesOfInchesMillimetresAndPixels) {
  struct Case {
    int unitIndex;
    qxMeasure length;
    int value;
  };
  const Case cases[] = {
      {bxCRulerWnd::kInches, {qxUnitInches, 3 * kUnit / 2}, 3 * kUnit / 2},
      {bxCRulerWnd::kInches, {qxUnitTwips, 720}, kUnit / 2},
      {bxCRulerWnd::kMillimetres, {qxUnitInches, kUnit}, 254 * kUnit / 10},
      {bxCRulerWnd::kMillimetres, {qxUnitInches, 5 * kUnit}, 127 * kUnit},
      {bxCRulerWnd::kPixels, {qxUnitInches, kUnit}, 96 * kUnit},
      {bxCRulerWnd::kPixels, {qxUnitInches, kUnit / 4}, 24 * kUnit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unitIndex << " value " << c.value);
    EXPECT_NEAR(bxMeasureToRulerValue(c.unitIndex, c.length), c.value, 1);
    qxMeasure back = bxRulerValueToMeasure(c.unitIndex, c.value);
    qxMeasure inches{};
    qxConvertMeasure(&back, qxUnitInches, 0, &inches);
    qxMeasure expected{};
    qxConvertMeasure(&c.length, qxUnitInches, 0, &expected);
    EXPECT_NEAR(inches.value, expected.value, 2);
  }
}

TEST_F(TextRulersTest, AClickMakesATabStopOfTheCornerBoxKindAtTheNearestTick) {
  struct Case {
    LONG units;
    LONG clicked;  // 16.16 inches from the text's left edge
    LONG snapped;
  };
  // At 50 %: quarter inches in inches, 5 mm in millimetres, 25 pixels in pixels.
  const Case cases[] = {
      {1, kUnit + kUnit / 20, kUnit},                            // 1.05 inch to 1
      {5, MulDiv(26 * kUnit, 10, 254), MulDiv(25 * kUnit, 10, 254)},  // 26 mm to 25
      {3, MulDiv(54 * kUnit, 1, 96), MulDiv(50 * kUnit, 1, 96)},      // 54 pixels to 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "units " << c.units);
    tab->SendMessage(WM_COMMAND, BX_ID_UNITS_FIRST + (c.units == 1 ? 0 : c.units == 5 ? 1 : 2));
    qxObject* item = EditText();
    tab->SetTabMarkerKind(3);
    RulerClick(POINT{At(c.clicked), Middle()});
    const std::vector<Tab> tabs = EngineTabs(item);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_NEAR(tabs[0].position, c.snapped, 2);
    EXPECT_EQ(tabs[0].kind, 3);
    EXPECT_EQ(ruler->GetDraggedMarker(), -1);
    EXPECT_EQ(::GetCapture(), HWND{0});
    Key(VK_ESCAPE);
    EXPECT_EQ(ruler->GetAttachedText(), nullptr);
  }
}

TEST_F(TextRulersTest, ADragSnapsToTheTickStepAndMovesFreelyWithCtrl) {
  qxObject* item = EditText();
  RulerClick(POINT{At(kUnit), Middle()});
  ASSERT_EQ(EngineTabs(item).size(), 1u);
  // A quarter inch is 12 pixels at 50 %: 1 inch + 5 pixels snaps back to
  // 1 inch, + 7 pixels on to 1.25.
  RulerDrag(POINT{At(kUnit), Middle()}, POINT{At(kUnit) + 5, Middle()});
  EXPECT_EQ(EngineTabs(item)[0].position, kUnit);
  RulerDrag(POINT{At(kUnit), Middle()}, POINT{At(kUnit) + 7, Middle()});
  EXPECT_EQ(EngineTabs(item)[0].position, kUnit + kUnit / 4);
  // With Ctrl held, pixel by pixel: 5 pixels past 1.25 inch.
  KeyDown(VK_CONTROL);
  const int from = At(kUnit + kUnit / 4);
  RulerDrag(POINT{from, Middle()}, POINT{from + 5, Middle()});
  KeyUp(VK_CONTROL);
  EXPECT_NEAR(EngineTabs(item)[0].position, kUnit + kUnit / 4 + 5 * kUnit / 48, kUnit / 96);
}

TEST_F(TextRulersTest, IndentsStayWithinTheText) {
  EditText();
  ASSERT_EQ(MarkerPositions(kRulerRightIndent), std::vector<LONG>{4 * kUnit});
  ASSERT_EQ(MarkerPositions(kRulerLeftIndent), std::vector<LONG>{0});
  // The right indent pulled two inches past the text's right edge stops there.
  RulerDrag(POINT{At(4 * kUnit) - 2, Middle()}, POINT{At(6 * kUnit), Middle()});
  EXPECT_EQ(MarkerPositions(kRulerRightIndent), std::vector<LONG>{4 * kUnit});
  // Pulled in by half an inch it stays there, and so does the text's format.
  RulerDrag(POINT{At(4 * kUnit) - 2, Middle()}, POINT{At(4 * kUnit - kUnit / 2) - 2, Middle()});
  EXPECT_EQ(MarkerPositions(kRulerRightIndent), std::vector<LONG>{4 * kUnit - kUnit / 2});
  qxTextFormat format{};
  format.all = 1;
  ASSERT_EQ(qxGetTextFormat(host->GetEditedObject(), &format), qxOK);
  qxMeasure right{};
  qxConvertMeasure(&format.rightIndent, qxUnitInches, 0, &right);
  EXPECT_EQ(right.value, kUnit / 2);
  // The left indent pushed left of the text stops at its left edge.
  RulerDrag(POINT{At(0) + 2, Middle() + 3}, POINT{At(-kUnit), Middle() + 3});
  EXPECT_EQ(MarkerPositions(kRulerLeftIndent), std::vector<LONG>{0});
}

TEST_F(TextRulersTest, ATabStopDraggedOffTheRulerGoes) {
  qxObject* item = EditText();
  RulerClick(POINT{At(2 * kUnit), Middle()});
  ASSERT_EQ(EngineTabs(item).size(), 1u);
  RulerDrag(POINT{At(2 * kUnit), Middle()}, POINT{At(2 * kUnit), Middle() + 60});
  EXPECT_TRUE(EngineTabs(item).empty());
  EXPECT_TRUE(MarkerPositions(1).empty());
  // Dragged past the text's right end it goes as well.
  RulerClick(POINT{At(kUnit), Middle()});
  RulerDrag(POINT{At(kUnit), Middle()}, POINT{At(5 * kUnit), Middle()});
  EXPECT_TRUE(EngineTabs(item).empty());
}

TEST_F(TextRulersTest, EscapePutsTheMarkerBackAndWritesNothing) {
  qxObject* item = EditText();
  RulerClick(POINT{At(kUnit), Middle()});
  ASSERT_EQ(EngineTabs(item), (std::vector<Tab>{{kUnit, 1, ' '}}));
  RulerPress(POINT{At(kUnit), Middle()});
  RulerMove(POINT{At(3 * kUnit), Middle()});
  EXPECT_EQ(ruler->GetDraggedMarker(), 3);
  Key(VK_ESCAPE);
  EXPECT_EQ(ruler->GetDraggedMarker(), -1);
  RulerRelease(POINT{At(3 * kUnit), Middle()});
  EXPECT_EQ(EngineTabs(item), (std::vector<Tab>{{kUnit, 1, ' '}}));
  EXPECT_EQ(MarkerPositions(1), std::vector<LONG>{kUnit});
  // The text is still being edited.
  EXPECT_EQ(host->GetEditedObject(), item);
  // A new tab stop given up with Escape does not stay behind.
  RulerPress(POINT{At(2 * kUnit), Middle()});
  RulerMove(POINT{At(2 * kUnit) + 20, Middle()});
  Key(VK_ESCAPE);
  RulerRelease(POINT{At(2 * kUnit) + 20, Middle()});
  EXPECT_EQ(MarkerPositions(1), std::vector<LONG>{kUnit});
  EXPECT_EQ(EngineTabs(item).size(), 1u);
}

// The program's pre-translation switch rests while a marker is dragged and
// is put back as the drag found it, however the drag ends.
TEST_F(TextRulersTest, ADragTurnsThePreTranslationSwitchOffAndPutsItBack) {
  EditText();
  RulerClick(POINT{At(kUnit), Middle()});
  const BOOL found = g_qndPreTranslate;
  struct Ending {
    const char* how;
    std::function<void(POINT)> end;
  };
  const std::vector<Ending> endings = {
      {"release", [&](POINT p) { RulerRelease(p); }},
      {"Escape", [&](POINT p) {
         Key(VK_ESCAPE);
         RulerRelease(p);
       }},
      {"right click", [&](POINT p) {
         const POINT s = Screen(p);
         InjectMouse(s.x, s.y, Button::Right, true);
         qndtest::PumpMessages();
         InjectMouse(s.x, s.y, Button::Right, false);
         qndtest::PumpMessages();
         RulerRelease(p);
       }},
  };
  for (const BOOL before : {TRUE, FALSE}) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(testing::Message() << ending.how << (before ? ", switch on" : ", switch off"));
      g_qndPreTranslate = before;
      RulerPress(POINT{At(kUnit), Middle()});
      ASSERT_EQ(ruler->GetDraggedMarker(), 3);
      EXPECT_EQ(g_qndPreTranslate, FALSE);
      // A step shorter than half a tick: the marker stays where it is.
      const POINT to{At(kUnit) + 2, Middle()};
      RulerMove(to);
      EXPECT_EQ(g_qndPreTranslate, FALSE);
      ending.end(to);
      EXPECT_EQ(ruler->GetDraggedMarker(), -1);
      EXPECT_EQ(g_qndPreTranslate, before);
    }
  }
  g_qndPreTranslate = found;
}

TEST_F(TextRulersTest, ADoubleClickEditsTheTabStopInEditTabstop) {
  qxObject* item = EditText();
  tab->SetTabMarkerKind(2);
  RulerClick(POINT{At(kUnit + kUnit / 2), Middle()});
  ASSERT_EQ(EngineTabs(item), (std::vector<Tab>{{kUnit + kUnit / 2, 2, ' '}}));
  std::string offsetShown;
  DWORD_PTR kindShown = 0, fillerShown = 0;
  ruler->script = [&](qndtest::ScriptedDialog<bxCEditTabstopDlg>& d) {
    CString text;
    d.GetDlgItemText(IDC_TABSTOP_OFFSET, text);
    offsetShown = static_cast<LPCSTR>(text);
    kindShown = d.GetComboSelData(IDC_TABSTOP_KIND);
    fillerShown = d.GetComboSelData(IDC_TABSTOP_FILLER);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_TABSTOP_KIND, CB_GETCOUNT), 4);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_TABSTOP_FILLER, CB_GETCOUNT), 126 - 32 + 1);
    d.SetDlgItemText(IDC_TABSTOP_OFFSET, "2.5");
    d.SelectComboItemData(IDC_TABSTOP_KIND, 4);
    d.SelectComboItemData(IDC_TABSTOP_FILLER, '.');
    d.SendMessage(WM_COMMAND, IDOK);
  };
  const POINT at{At(kUnit + kUnit / 2) - 2, Middle()};
  RulerClick(at);
  const POINT s = Screen(at);
  clock->advance(10);
  InjectMouse(s.x, s.y, Button::Left, true);
  InjectMouse(s.x, s.y, Button::Left, false);
  qndtest::PumpMessages();
  EXPECT_EQ(ruler->dialogs, 1);
  EXPECT_EQ(offsetShown, "1.5\"");
  EXPECT_EQ(kindShown, 2u);
  EXPECT_EQ(fillerShown, static_cast<DWORD_PTR>(' '));
  EXPECT_EQ(EngineTabs(item), (std::vector<Tab>{{kUnit * 5 / 2, 4, '.'}}));
  // Cancelled, nothing changes; editing went on throughout.
  ruler->script = nullptr;
  const POINT again{At(kUnit * 5 / 2), Middle()};
  RulerClick(again);
  const POINT s2 = Screen(again);
  clock->advance(10);
  InjectMouse(s2.x, s2.y, Button::Left, true);
  InjectMouse(s2.x, s2.y, Button::Left, false);
  qndtest::PumpMessages();
  EXPECT_EQ(ruler->dialogs, 2);
  EXPECT_EQ(EngineTabs(item), (std::vector<Tab>{{kUnit * 5 / 2, 4, '.'}}));
  EXPECT_EQ(host->GetEditedObject(), item);
}

TEST_F(TextRulersTest, TheRulersFollowTheEditorsZoomScrollingAndMouse) {
  auto* vertical = dynamic_cast<bxCVertRulerWnd*>(tab->GetRuler(1));
  ASSERT_NE(vertical, nullptr);
  // The page's corner in each ruler's own pixels.
  const auto pageEdges = [&] {
    POINT across = ClientAt(0, 0), down = across;
    ::MapWindowPoints(view->m_hWnd, ruler->m_hWnd, &across, 1);
    ::MapWindowPoints(view->m_hWnd, vertical->m_hWnd, &down, 1);
    return std::pair{across.x, down.y};
  };
  // Value 0 at the page's top-left corner, at the editor's zoom.
  EXPECT_EQ(ruler->GetZoom(), 500);
  EXPECT_EQ((std::pair{ruler->UnitsToPixels(0), vertical->UnitsToPixels(0)}), pageEdges());
  ASSERT_EQ(view->SetZoom(2000), 1);
  qndtest::PumpMessages();
  EXPECT_EQ(ruler->GetZoom(), 2000);
  EXPECT_EQ(vertical->GetZoom(), 2000);
  EXPECT_EQ((std::pair{ruler->UnitsToPixels(0), vertical->UnitsToPixels(0)}), pageEdges());
  // Scrolled a line each way, the rulers move with the page.
  view->SendMessage(WM_HSCROLL, SB_LINEDOWN);
  view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
  qndtest::PumpMessages();
  EXPECT_EQ((std::pair{ruler->UnitsToPixels(0), vertical->UnitsToPixels(0)}), pageEdges());
  // The mouse over the editor is marked on both rulers, in line with it.
  POINT mouse{300, 200};
  MoveTo(mouse);
  ::MapWindowPoints(view->m_hWnd, ruler->m_hWnd, &mouse, 1);
  EXPECT_EQ(ruler->GetMarkPos(), mouse.x);
  mouse = POINT{300, 200};
  ::MapWindowPoints(view->m_hWnd, vertical->m_hWnd, &mouse, 1);
  EXPECT_EQ(vertical->GetMarkPos(), mouse.y);
  // While a text is edited the horizontal ruler's 0 is the text's left edge.
  ASSERT_EQ(view->SetZoom(500), 1);
  qxObject* item = EditText();
  POINT textLeft = TopLeft(item);
  ::MapWindowPoints(view->m_hWnd, ruler->m_hWnd, &textLeft, 1);
  EXPECT_EQ(ruler->UnitsToPixels(0), textLeft.x);
  EXPECT_EQ(vertical->UnitsToPixels(0), pageEdges().second);
  int low = 0, high = 0;
  ruler->GetPageRange(&low, &high);
  EXPECT_EQ(high, 4 * kUnit);
}

TEST_F(TextRulersTest, ClicksWhileNoTextIsEditedDoNothing) {
  qxObject* item = EditText();
  Key(VK_ESCAPE);
  ASSERT_EQ(ruler->GetAttachedText(), nullptr);
  EXPECT_EQ(ruler->GetMarkCount(), 0);
  RulerClick(POINT{At(kUnit), Middle()});
  RulerDrag(POINT{At(kUnit), Middle()}, POINT{At(2 * kUnit), Middle()});
  EXPECT_EQ(ruler->GetMarkCount(), 0);
  EXPECT_EQ(ruler->GetDraggedMarker(), -1);
  EXPECT_EQ(::GetCapture(), HWND{0});
  EXPECT_TRUE(EngineTabs(item).empty());
  // The corner box shows nothing and its kind is back to left tabs.
  EXPECT_EQ(tab->GetTabMarkerKind(), 1);
}

}  // namespace
}  // namespace qndtest_editor
