// The tool option palettes on the headless screen: where they open, their
// sizes and choices, what they write into their tools, and that they hand
// the keyboard back to the main window and forget themselves when closed.
#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>

#include <map>
#include <string>
#include <vector>

#include "shell/palettes/area_output_palette.h"
#include "shell/palettes/palette_ids.h"
#include "shell/palettes/segment_type_palette.h"
#include "shell/palettes/sides_palettes.h"
#include "shell/palettes/text_tools_palette.h"

namespace {

void Pump() { qndtest::PumpMessages(); }

// Logs the writes and commands as strings, so a test can compare their order and values at once.
// SetFloat does not change `fields`; GetFloat returns what the test put there, or 0 for a field
// not set.
class RecordingTool : public PaletteTool {
 public:
  double GetFloat(int field) override { return fields[field]; }
  void SetFloat(int field, double value) override {
    // The cast keeps the text short: 12.0 for field 6 is logged as "SetFloat 6 12".
    calls.push_back("SetFloat " + std::to_string(field) + " " + std::to_string(static_cast<int>(value)));
  }
  void SetInt(int field, int value) override {
    calls.push_back("SetInt " + std::to_string(field) + " " + std::to_string(value));
  }
  void DeleteLastSegment() override { calls.push_back("DeleteLastSegment"); }
  void SaveToDisk() override { calls.push_back("SaveToDisk"); }
  void SaveToClipboard() override { calls.push_back("SaveToClipboard"); }
  void ForgetPalette() override {
    calls.push_back("ForgetPalette");
    // Keeps TearDown from destroying a palette whose window is already gone.
    palette = nullptr;
  }

  std::map<int, double> fields;
  std::vector<std::string> calls;
  ToolOptionsPalette* palette = nullptr;
};

class RecordingFrame : public PaletteFrame {
 public:
  // An empty rectangle stands for a button that is not on the tool palette. The count() test keeps
  // the lookup from adding an entry for an unknown id.
  CRect ToolButtonScreenRect(UINT id) override { return buttons.count(id) ? buttons[id] : CRect(); }
  BOOL SelectTool(UINT id) override {
    selected.push_back(id);
    return TRUE;
  }
  std::map<UINT, CRect> buttons;
  std::vector<UINT> selected;
};

// The main window, which records the commands sent to it.
class MainWindow : public CFrameWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word is the command id. The message still goes on to the frame's own handling.
    commands.push_back(LOWORD(wParam));
    return CFrameWnd::OnCommand(wParam, lParam);
  }
  std::vector<UINT> commands;
};

// A palette that keeps the size its window was made at.
template <class P>
class Watched : public P {
 public:
  using P::P;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Read before the palette's own WM_CREATE handling, where OnCreate sizes the window to its
    // client. For the star palette this keeps 120 x 90, although the client ends up 60 x 20.
    if (message == WM_CREATE) {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      created = CSize(cs->cx, cs->cy);
    }
    return P::WindowProc(message, wParam, lParam);
  }
  CSize created;
};

// A palette whose window fails in its creation.
class Failing : public SegmentTypePalette {
 public:
  using SegmentTypePalette::SegmentTypePalette;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Answers before the base class sees the message, so SegmentTypePalette::OnCreate does not run
    // and no button is made.
    if (message == WM_CREATE) return -1;
    return SegmentTypePalette::WindowProc(message, wParam, lParam);
  }
};

// Sets up a main window with a child view, a tool that records and a frame with known button
// places. The palettes are opened with the view as parent, as a tool working in a view would do.
class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 800, 600}));
    // Makes `main` the window AfxGetMainWnd returns, which Select by Name needs to send its
    // command.
    app.m_pMainWnd = &main;
    ASSERT_TRUE(view.Create(qndtest::FrameworkWindowClass("PaletteTestView"), "view", WS_CHILD | WS_VISIBLE,
                            RECT{60, 60, 700, 500}, &main, 0xE900));
    // The tool palette's buttons, 23 x 22, one column down the left.
    const UINT ids[] = {110, 112, 113, 40077, 127, 120, 125, 140};
    // Id 127 is at index 4, so its top is 80 + 22 * 4 = 168 and its rectangle is (2, 168, 25,
    // 190).
    for (int i = 0; i < 8; ++i) frame.buttons[ids[i]] = CRect(2, 80 + 22 * i, 25, 102 + 22 * i);
    InstallPaletteFrame(&frame);
  }
  void TearDown() override {
    // The palette goes first, while the tool it reports to and the main window still exist. The
    // pointer is null when the test closed the palette itself.
    if (tool.palette) tool.palette->DestroyWindow();
    InstallPaletteFrame(nullptr);
    app.m_pMainWnd = nullptr;
    // A test may have destroyed the main window already.
    if (main.m_hWnd) main.DestroyWindow();
  }
  template <class P, class... Args>
  P* Open(Args&&... args) {
    P* palette = OpenPalette<P>(tool, std::forward<Args>(args)...);
    // Plays the part of the owning tool, which holds one palette at a time. A null result is
    // stored too, so TearDown has nothing to destroy after a failed opening.
    tool.palette = palette;
    return palette;
  }
  static CSize ClientSize(CWnd* window) {
    CRect client;
    window->GetClientRect(&client);
    return client.Size();
  }
  static CPoint WindowOrigin(CWnd* window) {
    CRect r;
    window->GetWindowRect(&r);
    return r.TopLeft();
  }
  static void Click(CButton& button) {
    // BM_CLICK makes the button act as if pressed and released, so it changes its own check state
    // and notifies the palette.
    button.SendMessage(BM_CLICK);
    Pump();
  }

  CWinApp app;
  MainWindow main;
  CWnd view;
  RecordingTool tool;
  RecordingFrame frame;
};

TEST_F(PaletteTest, PalettesOpenTwoButtonWidthsRightOfTheirButtonAtTheirClientSizes) {
  struct Case {
    const char* name;
    UINT button;
    CSize creation;
    CSize client;
  };
  // Name, tool button id, window size at creation and client size after OnCreate.
  const Case cases[] = {{"segment", 127, {120, 110}, {80, 82}},
                        {"star", 140, {120, 90}, {60, 20}},
                        {"polygon", 125, {140, 110}, {60, 20}},
                        {"text", 40077, {120, 40}, {80, 40}},
                        {"selection", 110, {120, 40}, {80, 40}}};
  for (const Case& c : cases) {
    ToolOptionsPalette* palette = nullptr;
    CSize created;
    const std::string name = c.name;
    // A template lambda, because `created` belongs to the Watched type and can't be reached
    // through the common ToolOptionsPalette pointer.
    auto open = [&]<class P>(P* made) {
      palette = made;
      tool.palette = made;
      if (made) created = made->created;
    };
    if (name == "segment") open(OpenPalette<Watched<SegmentTypePalette>>(tool, &view, IDS_SEGMENT_TYPE));
    if (name == "star") open(OpenPalette<Watched<StarPointsPalette>>(tool, &view, IDS_SIDES));
    if (name == "polygon") open(OpenPalette<Watched<PolygonSidesPalette>>(tool, &view, IDS_SIDES));
    if (name == "text") open(OpenPalette<Watched<TextToolsPalette>>(tool, &view, IDS_TEXT_TOOLS, c.button));
    if (name == "selection")
      open(OpenPalette<Watched<SelectionToolsPalette>>(tool, &view, IDS_SELECTION_TOOLS, c.button));
    ASSERT_TRUE(palette) << c.name;
    const CRect button = frame.buttons[c.button];
    EXPECT_EQ(created, c.creation) << c.name;
    // Button 125 is at index 6: left 2, top 80 + 22 * 6 = 212, width 23. Its palette therefore
    // opens at (2 + 2 * 23, 212) = (48, 212).
    EXPECT_EQ(WindowOrigin(palette), CPoint(button.left + 2 * button.Width(), button.top)) << c.name;
    EXPECT_EQ(ClientSize(palette), c.client) << c.name;
    // The view was passed in, yet the palette belongs to the main window.
    EXPECT_EQ(palette->GetParent(), &main) << c.name;
    EXPECT_EQ(palette->GetStyle() & (MFS_4THICKFRAME | MFS_MOVEFRAME), 0u) << c.name;
    EXPECT_TRUE(palette->GetStyle() & WS_CAPTION) << c.name;
    palette->DestroyWindow();
    // Destroying the window makes the palette call ForgetPalette, which clears the pointer before
    // the next case opens.
    EXPECT_EQ(tool.palette, nullptr) << c.name;
  }
  // Not in the table because this palette opens at a given point and looks up no button.
  auto* area = Open<Watched<AreaOutputPalette>>(&view, IDS_AREA_OUTPUT, POINT{300, 200});
  ASSERT_TRUE(area);
  EXPECT_EQ(area->created, CSize(150, 80));
  EXPECT_EQ(WindowOrigin(area), CPoint(300, 200));
  EXPECT_EQ(ClientSize(area), CSize(110, 40));
  CString caption;
  area->GetWindowText(caption);
  EXPECT_STREQ(caption, "Area Output");
}

TEST_F(PaletteTest, WithoutItsButtonOnTheToolPaletteNoPaletteIsMade) {
  // The frame now answers with an empty rectangle for the Freeform Polygon button.
  frame.buttons.erase(127);
  EXPECT_EQ(Open<SegmentTypePalette>(&view, IDS_SEGMENT_TYPE), nullptr);
  // No ForgetPalette either: the tool was never given a palette to forget.
  EXPECT_TRUE(tool.calls.empty());
  // A caption without a text makes no window either, nor does a window
  // that fails in its creation.
  EXPECT_EQ(Open<TextToolsPalette>(&view, 999u, 40077u), nullptr);
  // Puts the button back, so that the next failure can come only from WM_CREATE. The place differs
  // from SetUp's, which doesn't matter here; it just must not be empty.
  frame.buttons[127] = CRect(2, 80, 25, 102);
  EXPECT_EQ(Open<Failing>(&view, IDS_SEGMENT_TYPE), nullptr);
  EXPECT_TRUE(tool.calls.empty());
}

TEST_F(PaletteTest, KeyboardActivationGoesBackToTheMainWindowAClickStays) {
  auto* palette = Open<TextToolsPalette>(&view, IDS_TEXT_TOOLS, 40077u);
  ASSERT_TRUE(palette);
  palette->ShowWindow(SW_SHOWNORMAL);
  // Activation by code stands for the keyboard here, as no mouse button is involved.
  palette->SetActiveWindow();
  Pump();
  EXPECT_EQ(CWnd::GetActiveWindow(), &main);

  // A click on the palette activates it; it stays active and the click
  // acts.
  CRect button;
  palette->second().GetWindowRect(&button);
  // Real mouse input and not BM_CLICK, because activation by the mouse is what is tested. Press
  // and release are pumped separately so the palette handles the activation before the click
  // completes.
  platform::display::InjectMouse(button.left + 5, button.top + 5, platform::display::Button::Left, true);
  Pump();
  platform::display::InjectMouse(button.left + 5, button.top + 5, platform::display::Button::Left, false);
  Pump();
  EXPECT_EQ(CWnd::GetActiveWindow(), palette);
  EXPECT_EQ(frame.selected, (std::vector<UINT>{ID_TOOL_TEXT_WIZARD}));
  // The second choice stays pressed; only ResetButtons would release it.
  EXPECT_EQ(palette->second().GetCheck(), BST_CHECKED);
}

TEST_F(PaletteTest, SegmentTypeSetsKindsZeroTwoThreeAndKeepsItsChoiceAcrossHiding) {
  auto* palette = Open<SegmentTypePalette>(&view, IDS_SEGMENT_TYPE);
  ASSERT_TRUE(palette);
  palette->ShowWindow(SW_SHOWNORMAL);
  Pump();
  // Showing the palette already writes the kind of the checked button, here Lines, before anything
  // is clicked.
  EXPECT_EQ(tool.calls, (std::vector<std::string>{"SetInt 0 0"}));
  EXPECT_EQ(palette->lines().GetCheck(), BST_CHECKED);

  tool.calls.clear();
  // Moves the focus away from the main window first, so that finding it there after the clicks
  // proves the palette handed it over.
  view.SetFocus();
  Click(palette->splines());
  Click(palette->lines());
  Click(palette->arcs());
  Click(palette->undo());
  // Each click gives one call. Undo leaves the kind alone.
  EXPECT_EQ(tool.calls, (std::vector<std::string>{"SetInt 0 3", "SetInt 0 0", "SetInt 0 2", "DeleteLastSegment"}));
  EXPECT_EQ(CWnd::GetFocus(), &main);

  tool.calls.clear();
  palette->ShowWindow(SW_HIDE);
  palette->ShowWindow(SW_SHOWNORMAL);
  Pump();
  EXPECT_EQ(palette->arcs().GetCheck(), BST_CHECKED);
  EXPECT_EQ(palette->lines().GetCheck(), BST_UNCHECKED);
  // One write from hiding and one from showing, both with the kind of Arcs.
  EXPECT_EQ(tool.calls, (std::vector<std::string>{"SetInt 0 2", "SetInt 0 2"}));
}

TEST_F(PaletteTest, TheListsPreselectTheToolsTruncatedCount) {
  const struct {
    double value;
    // The entry expected to be selected, or null for none. 7.9 is cut to 7. SelectString matches
    // the start of an entry, so 2 finds "20", the first one beginning with it. No entry begins
    // with 30.
    const char* selected;
  } cases[] = {{7.9, "7"}, {2.0, "20"}, {30.0, nullptr}, {3.0, "3"}, {25.0, "25"}};
  for (const auto& c : cases) {
    // Field 6 must be set before opening, because the list reads it once, in OnCreate.
    tool.fields[6] = c.value;
    auto* palette = Open<StarPointsPalette>(&view, IDS_SIDES);
    ASSERT_TRUE(palette);
    // 3 to 25 inclusive makes 23 entries.
    ASSERT_EQ(palette->list().GetCount(), 23);
    const int selected = palette->list().GetCurSel();
    if (!c.selected) {
      EXPECT_EQ(selected, CB_ERR) << c.value;
    } else {
      CString text;
      palette->list().GetLBText(selected, text);
      EXPECT_STREQ(text, c.selected) << c.value;
    }
    // Clears tool.palette, so the next value gets a new palette that reads the field again.
    palette->DestroyWindow();
  }
}

TEST_F(PaletteTest, TheStarPaletteWritesPointsThePolygonPaletteSides) {
  const struct {
    bool star;
    UINT list;
    // Both palettes pick the same count, 12, so the calls differ only in the field number.
    const char* call;
  } cases[] = {{true, IDC_STAR_POINTS, "SetFloat 6 12"}, {false, IDC_POLYGON_SIDES, "SetFloat 5 12"}};
  for (const auto& c : cases) {
    tool.calls.clear();
    SidesPalette* palette = c.star ? static_cast<SidesPalette*>(Open<StarPointsPalette>(&view, IDS_SIDES))
                                   : Open<PolygonSidesPalette>(&view, IDS_SIDES);
    ASSERT_TRUE(palette);
    CString caption;
    palette->GetWindowText(caption);
    // Both palettes were opened with the same caption id, so the Star palette's title says Sides
    // too.
    EXPECT_STREQ(caption, "Sides");
    palette->list().SetCurSel(palette->list().FindStringExact(-1, "12"));
    // SetCurSel changes the selection without notifying the parent, so the notification a user's
    // choice would cause is sent by hand.
    palette->SendMessage(WM_COMMAND, MAKELONG(c.list, CBN_SELCHANGE), static_cast<LPARAM>(palette->list().m_hWnd));
    EXPECT_EQ(tool.calls, (std::vector<std::string>{c.call}));
    palette->DestroyWindow();
  }
}

TEST_F(PaletteTest, TheAreaPaletteSavesTheAreaToDiskOrClipboard) {
  auto* palette = Open<AreaOutputPalette>(&view, IDS_AREA_OUTPUT, POINT{100, 100});
  ASSERT_TRUE(palette);
  // Sent to the palette directly, without a click on the button: this checks the message map's ids
  // and the calls into the tool.
  palette->SendMessage(WM_COMMAND, MAKELONG(IDC_SAVE_TO_DISK, BN_CLICKED), 0);
  palette->SendMessage(WM_COMMAND, MAKELONG(IDC_SAVE_TO_CLIPBOARD, BN_CLICKED), 0);
  EXPECT_EQ(tool.calls, (std::vector<std::string>{"SaveToDisk", "SaveToClipboard"}));
}

TEST_F(PaletteTest, TheLaunchersSecondChoicesStartTheWizardOrSelectByName) {
  auto* text = Open<TextToolsPalette>(&view, IDS_TEXT_TOOLS, 40077u);
  ASSERT_TRUE(text);
  // Pressed by OnCreate, before the palette is shown or clicked.
  EXPECT_EQ(text->first().GetCheck(), BST_CHECKED);
  Click(text->second());
  EXPECT_EQ(frame.selected, (std::vector<UINT>{ID_TOOL_TEXT_WIZARD}));
  // The text palette doesn't reset itself after starting the wizard, so the choice stays until
  // ResetButtons is called.
  EXPECT_EQ(text->second().GetCheck(), BST_CHECKED);
  text->ResetButtons();
  EXPECT_EQ(text->first().GetCheck(), BST_CHECKED);
  EXPECT_EQ(text->second().GetCheck(), BST_UNCHECKED);
  // The fixture tracks one palette, so this one must go before the next is opened.
  text->DestroyWindow();

  auto* selection = Open<SelectionToolsPalette>(&view, IDS_SELECTION_TOOLS, 110u);
  ASSERT_TRUE(selection);
  CString label;
  selection->second().GetWindowText(label);
  EXPECT_STREQ(label, "Select by Name");
  Click(selection->second());
  // The command is sent, not posted, so it has been recorded by the time the click returns. It
  // goes to the main window and not to the frame's SelectTool.
  EXPECT_EQ(main.commands, (std::vector<UINT>{ID_SELECT_BY_NAME}));
  // Unlike the text palette, this one goes back to its first choice by itself.
  EXPECT_EQ(selection->first().GetCheck(), BST_CHECKED);
  EXPECT_EQ(selection->second().GetCheck(), BST_UNCHECKED);
}

TEST_F(PaletteTest, AClosedPaletteIsGoneAndItsToolForgetsIt) {
  auto* palette = Open<PolygonSidesPalette>(&view, IDS_SIDES);
  ASSERT_TRUE(palette);
  // The message the caption's close button leads to.
  palette->SendMessage(WM_CLOSE);
  Pump();
  EXPECT_EQ(tool.palette, nullptr);
  // Exactly one call: closing tells the tool once and writes no field.
  EXPECT_EQ(tool.calls, (std::vector<std::string>{"ForgetPalette"}));
  // A palette still open goes with the main window.
  ASSERT_TRUE(Open<SegmentTypePalette>(&view, IDS_SEGMENT_TYPE));
  // The palette is owned by the main window and destroyed along with it. TearDown then finds
  // neither window and skips both.
  main.DestroyWindow();
  EXPECT_EQ(tool.palette, nullptr);
}

TEST_F(PaletteTest, ThePalettesMatchTheirGolden) {
  QND_REQUIRE_PROGRAMS("compare", "convert");
  // The palettes side by side on an empty screen, each saved and joined.
  view.ShowWindow(SW_HIDE);
  main.ShowWindow(SW_HIDE);
  // Fixed counts, so the two lists show the same text in each run: 5 for the star and 8 for the
  // polygon.
  tool.fields[6] = 5;
  tool.fields[5] = 8;
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string dir = std::string(tmp ? tmp : "/tmp") + "/";
  // Calls OpenPalette directly because all six are open together and tool.palette can hold only
  // one. They are therefore destroyed at the end of the test.
  std::vector<ToolOptionsPalette*> palettes = {
      OpenPalette<SegmentTypePalette>(tool, &view, IDS_SEGMENT_TYPE),
      OpenPalette<StarPointsPalette>(tool, &view, IDS_SIDES),
      OpenPalette<PolygonSidesPalette>(tool, &view, IDS_SIDES),
      OpenPalette<AreaOutputPalette>(tool, &view, IDS_AREA_OUTPUT, POINT{400, 100}),
      OpenPalette<TextToolsPalette>(tool, &view, IDS_TEXT_TOOLS, 40077u),
      OpenPalette<SelectionToolsPalette>(tool, &view, IDS_SELECTION_TOOLS, 110u)};
  std::string files;
  for (size_t i = 0; i < palettes.size(); ++i) {
    ASSERT_TRUE(palettes[i]) << i;
    // Shown without being activated, so no palette takes the activation from another while the
    // pictures are made.
    palettes[i]->ShowWindow(SW_SHOWNOACTIVATE);
    Pump();
    // Repaints the window and its buttons at once, so the saved picture does not depend on paint
    // messages still waiting.
    palettes[i]->RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const std::string path = dir + "torvex_palette" + std::to_string(i) + ".png";
    ASSERT_TRUE(platform::display::SaveWindowPng(palettes[i]->m_hWnd, path));
    // The leading space separates the names on the command line below.
    files += " " + path;
  }
  const std::string joined = dir + "torvex_palettes.png";
  // +append joins the pictures from left to right, and north gravity lines up their tops, as their
  // heights differ. Empty output means convert had nothing to report.
  ASSERT_EQ(qndtest::CommandOutput("convert" + files + " -background white -gravity north +append " + joined), "");
  EXPECT_EQ(qndtest::GoldenDifference(joined, std::string(PALETTES_GOLDEN_DIR) + "/palettes.png"), "0");
  for (ToolOptionsPalette* palette : palettes) palette->DestroyWindow();
}

}  // namespace
