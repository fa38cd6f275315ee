// The document's Edit, Object, Lighting and Render commands in the running
// program on the sample, with two flat rectangles drawn beside it where a
// case needs flat meshes: when each command is offered, and what its steps
// record.
#include <platform/user/choosedlg.h>

#include <algorithm>
#include <vector>

#include "geometry/core_services.h"
#include "geometry/object_record.h"
#include "geometry/object_settings.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "output/output_ids.h"
#include "render/offscreen_buffer.h"
#include "render/render_state.h"
#include "render/sparkles.h"
#include "scene/light_records.h"
#include "scene/selection_filters.h"
#include "shell/document/document_galleries.h"
#include "shell/document/main_frame.h"
#include "shell/palettes/area_output_palette.h"
#include "shell/palettes/palette_ids.h"
#include "tools/area_tools.h"
#include "tools/light_aim_tools.h"
#include "tools/stretch_tool.h"
#include <platform/clipboard.h>
#include "document_commands_fixture.h"
#include "views/model_view.h"

namespace document_commands {

// Sends command ids to the running program and checks the outcome in three places: what an update
// handler reports, what the scene's records and switches hold afterwards, and which steps a
// RecordingServices has collected. A case first sets the selection with SelectOnly, then queues
// its dialog answers or installs its galleries, and then calls Command, because a modal dialog has
// to find its answer waiting. Much of the state is global (ShadowsOn, LightsVisible,
// AnimationModeFlag, DisplayMode), so several cases set a switch to a known value before they end.
// The fixture's TearDown clears AbortState and removes the galleries.
enum : UINT {
  kGroup = 32773, kUngroup = 32774, kDuplicate = 32852, kMirror = 32853, kAlignLeft = 40034,
  kJustifyLeft = 40056, kBevels = 32828, kMaterials = 32862, kAssignColor = 102, kObjectProperties = 40031,
  kLightProperties = 32845, kTransform = 40012, kLights = 40041, kDefaultLighting = 32832, kAimSpot = 32833,
  kCastHighlight = 32834, kShowLights = 32841, kShadows = 40040, kCut = 32790, kDesignate = 40006,
  kSparkleSwitch = 40089, kSparkleSettings = 40091, kRenderSequence = 40011
};

TEST_F(TorvexDocumentCommands, EachCommandIsOfferedWhereItCanAct) {
  // DrawRectangle returns the last top-level mesh, or -1 when there is none. If the second drag
  // made nothing, it would return the first handle again, which is why the two handles are
  // compared below. The letters of the text are children of a group and do not count as top-level
  // meshes.
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  ASSERT_GE(a, 0);
  ASSERT_NE(a, b);
  SelectOnly({a, b});
  Command(kGroup);
  const std::vector<std::int16_t> groups = TopLevel(kKindGroup);
  ASSERT_EQ(groups.size(), 2u) << "the text and the new group of the rectangles";
  // Relies on the order of the top-level objects: the new group comes last, while Text() takes the
  // first group. If grouping put its result in front, the two names would be swapped.
  const std::int16_t pair = groups.back(), text = Text(), light = Light();
  struct Case {
    const char* what;
    std::vector<std::int16_t> selected;
    UINT id;
    bool enabled;
  };
  // Neighbouring rows mark where an answer flips. A light alone offers Light Properties but not
  // Object Properties, and adding the text to the selection reverses both. A light can be
  // justified but not aligned.
  const Case cases[] = {
      {"a group of two meshes: Duplicate", {pair}, kDuplicate, true},
      {"a group of two meshes: Mirror", {pair}, kMirror, true},
      {"a group of two meshes: Align", {pair}, kAlignLeft, true},
      {"a group of two meshes: Ungroup", {pair}, kUngroup, true},
      {"a group of two meshes: Group", {pair}, kGroup, false},
      {"a group and the text: Group", {pair, text}, kGroup, true},
      {"a light: Align", {light}, kAlignLeft, false},
      {"a light: Justify", {light}, kJustifyLeft, true},
      {"a light: Light Properties", {light}, kLightProperties, true},
      {"a light: Object Properties", {light}, kObjectProperties, false},
      {"a light: Materials", {light}, kMaterials, false},
      {"a light: Point Spotlight (an omni light)", {light}, kAimSpot, false},
      {"a light: Cast Highlight", {light}, kCastHighlight, true},
      {"a light and the text: Light Properties", {light, text}, kLightProperties, false},
      {"a light and the text: Object Properties", {light, text}, kObjectProperties, true},
      {"a light and the text: Cast Highlight", {light, text}, kCastHighlight, false},
      {"the text: Transform", {text}, kTransform, true},
      {"nothing: Transform", {}, kTransform, false},
      {"nothing: Lights", {}, kLights, true},
      {"nothing: Render Sequence without animation", {}, kRenderSequence, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheSelectionManager().Reset();
    for (const std::int16_t h : c.selected) TheSelectionManager().Select(h, 0);
    // Enabled compares with 1, so a row expecting false accepts a handler that said off as well as
    // one that never called Enable and left the initial -1.
    EXPECT_EQ(Enabled(c.id), c.enabled);
  }
  // Assign Color colours both members of the selected group.
  SelectOnly({pair});
  // Queued before the command, since Command does not return until the colour dialog has been
  // closed.
  DriveDialogs({ChooseColour(RGB(10, 200, 30))});
  Command(kAssignColor);
  // The colour is read from the two members, whose handles stay the same inside the group. RGB(10,
  // 200, 30) has to arrive as the bytes 10, 200, 30, in the order red, green, blue.
  for (const std::int16_t h : {a, b}) {
    const std::uint8_t* colour = GetObjectRecord(h)->color;
    EXPECT_EQ(std::vector<int>(colour, colour + 3), (std::vector<int>{10, 200, 30}));
  }
}

TEST_F(TorvexDocumentCommands, WhileBusyShadowsLosesItsMarkButStaysEnabledAndTheRestIsOff) {
  SelectOnly({Text()});
  ShadowsOn = 1;
  EXPECT_EQ(Update(kShadows).checked, 1);
  // This flag alone stands for the busy state; no render is running. ShadowsOn stays at 1, so a
  // lost mark comes from the flag and not from the switch.
  Context().rendererFlag = 1;
  const UpdateState shadows = Update(kShadows);
  EXPECT_EQ(shadows.checked, 0);
  // Compared with 0 and not with 1: the handler may enable the command or leave the state at -1,
  // but it must not turn it off.
  EXPECT_NE(shadows.enabled, 0);
  // Here the handlers must say off themselves, because an untouched state would be -1 and fail the
  // comparison.
  for (const UINT id : {UINT{kDuplicate}, UINT{kAlignLeft}, UINT{kAssignColor}, UINT{kLights}, UINT{kSparkleSwitch},
                        UINT{kShowLights}})
    EXPECT_EQ(Update(id).enabled, 0) << id;
  // The flag goes down before the command is sent. ShadowsOn is still 1 from the start of the
  // case, so the command is expected to take it to 0, and the mark then follows the switch.
  Context().rendererFlag = 0;
  Command(kShadows);
  EXPECT_EQ(ShadowsOn, 0);
  EXPECT_EQ(Update(kShadows).checked, 0);
}

TEST_F(TorvexDocumentCommands, LightsDoesNothingAndShowLightsNamesWhatItWillDo) {
  // An unchanged record count together with an empty list of boxes shows that the command neither
  // added an object nor asked a question.
  const std::uint32_t count = ObjectTable.count;
  Command(kLights);
  EXPECT_EQ(ObjectTable.count, count);
  EXPECT_TRUE(boxes_.empty());
  // The opened sample, as every new scene, starts with its lights hidden.
  EXPECT_EQ(LightsVisible, 0);
  // The text names the action to come, not the present state: hidden lights (0) give Show Lights,
  // visible ones (1) give Hide Lights.
  EXPECT_STREQ(Update(kShowLights).text, "Show Lights");
  Command(kShowLights);
  EXPECT_EQ(LightsVisible, 1);
  EXPECT_STREQ(Update(kShowLights).text, "Hide Lights");
  ASSERT_NE(Doc(), nullptr);
  // Called while the lights are visible, so the 0 checked next is the new document's doing and not
  // left over from the opening.
  Doc()->OnNewDocument();
  EXPECT_EQ(LightsVisible, 0);
  EXPECT_STREQ(Update(kShowLights).text, "Show Lights");
  // Leaves the global switch at 1 in place of the 0 that the new document gave it.
  LightsVisible = 1;
}

TEST_F(TorvexDocumentCommands, ALightPlacedInANewDocumentShowsTheLightsTheCommandHides) {
  ASSERT_NE(Doc(), nullptr);
  Doc()->OnNewDocument();
  Pump();
  ASSERT_STREQ(Update(kShowLights).text, "Show Lights");
  // Counted before the click because the new scene may already hold lights; the check is for one
  // more, not for a fixed number.
  const std::size_t lights = TopLevel(kKindLight).size();
  Frame().SelectTool(137);
  ZTModelView* view = Frame().GetActiveModelView();
  // A mouse message carries y in the high word and x in the low word, so this presses at x 150, y
  // 120. Press and release at the same point make a click without a drag.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, (120 << 16) | 150);
  view->SendMessage(WM_LBUTTONUP, 0, (120 << 16) | 150);
  Pump();
  ASSERT_EQ(TopLevel(kKindLight).size(), lights + 1) << "the omni light tool placed a light";
  EXPECT_STREQ(Update(kShowLights).text, "Hide Lights");
  // What the command hides, the tool shows again with its next light.
  Command(kShowLights);
  EXPECT_STREQ(Update(kShowLights).text, "Show Lights");
  // The light tool is still current, so a second click at x 200, y 80 places another light without
  // selecting the tool again.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, (80 << 16) | 200);
  view->SendMessage(WM_LBUTTONUP, 0, (80 << 16) | 200);
  Pump();
  EXPECT_STREQ(Update(kShowLights).text, "Hide Lights");
  Frame().SelectTool(110);
  LightsVisible = 1;
}

TEST_F(TorvexDocumentCommands, AssignColorWithNothingSelectedRecordsOnlyTheDefaultColour) {
  TheSelectionManager().Reset();
  // Installs itself as the geometry services and hands the calls it notes on to the services given
  // here. Its destructor puts those back at the end of the case.
  RecordingServices recorded(Services());
  DriveDialogs({ChooseColour(RGB(1, 2, 3))});
  Command(kAssignColor);
  // 46 comes first and 47 last around the step. With nothing selected there is no 26, the action
  // recorded for a coloured object, and just 34 stands between them.
  EXPECT_EQ(Actions(recorded.undo), (std::vector<int>{46, 34, 47}));
  EXPECT_TRUE(recorded.animation.empty());
  EXPECT_EQ(recorded.lastCommand, 1047);
  // The mask drops the top byte, which the scene's value may use while a COLORREF made by RGB has
  // 0 there. RGB(1, 2, 3) is 0x030201, with red in the lowest byte.
  EXPECT_EQ(SceneColorValue & 0xFFFFFF, RGB(1, 2, 3));
  EXPECT_EQ(Frame().GetMainToolBar().GetColorButton().GetColor(), RGB(1, 2, 3));
}

TEST_F(TorvexDocumentCommands, AssignColorOnTwoObjectsRecordsEachAndEscStopsTheLoopWithTheStepClosed) {
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  SelectOnly({a, b});
  {
    // The enclosing block ends this recorder before the second one is built. Its destructor puts
    // the earlier services back, and the later recorder starts with empty lists.
    RecordingServices recorded(Services());
    DriveDialogs({ChooseColour(RGB(200, 10, 10))});
    Command(kAssignColor);
    using Step = RecordingServices::Step;
    // Steps that belong to no object carry the handle -1. Each rectangle adds one 26 between the
    // opening 46 and the closing 47, in the order of selection.
    EXPECT_EQ(recorded.undo, (std::vector<Step>{{46, -1}, {26, a}, {26, b}, {34, -1}, {47, -1}}));
    // The animation hears of each object three times, as 42, 43 and 44, and all three come for one
    // object before the next begins. The default colour adds nothing here.
    EXPECT_EQ(recorded.animation,
              (std::vector<Step>{{42, a}, {43, a}, {44, a}, {42, b}, {43, b}, {44, b}}));
    EXPECT_EQ(recorded.lastCommand, 1047);
  }
  EXPECT_EQ(GetObjectRecord(b)->color[0], 200);
  // Esc during the first object: the second keeps its colour, the step is closed.
  RecordingServices recorded(Services());
  // The recorder posts the Esc key when it sees the first 26, so the key is waiting in the queue
  // once the first rectangle has been coloured and before the second is reached.
  recorded.escapeOnFirstColour = true;
  DriveDialogs({ChooseColour(RGB(5, 5, 250))});
  Command(kAssignColor);
  // One 26 instead of two shows where the loop stopped. 34 and 47 still follow, so the step is
  // closed and Undo can treat it as a whole.
  EXPECT_EQ(Actions(recorded.undo), (std::vector<int>{46, 26, 34, 47}));
  EXPECT_EQ(GetObjectRecord(a)->color[2], 250);
  // The 10 is the blue of RGB(200, 10, 10) from the first half of the case; the second rectangle
  // never received the 250.
  EXPECT_EQ(GetObjectRecord(b)->color[2], 10);
  // Cleared so that a stop left set cannot reach the Undo command below.
  AbortState = 0;
  // One Undo takes back what was done.
  Command(57643);
  // Blue returns from 250 to the 10 of the earlier colouring. A single Undo therefore took back
  // the interrupted step and left the completed one before it alone.
  EXPECT_EQ(GetObjectRecord(a)->color[2], 10);
}

TEST_F(TorvexDocumentCommands, UngroupOfAGroupWithAMotionIsRefused) {
  const std::int16_t text = Text();
  // Setting this flag on the record is enough for the command to see a motion; no motion data is
  // created.
  GetObjectRecord(text)->flags |= kObjectAnimState27;
  SelectOnly({text});
  Command(kUngroup);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            "A selected group has a motion assigned. The ungroup operation may only be performed on a group "
            "without motion information.");
  // The same handle is still the one top-level group, so the refusal came before anything was
  // taken apart.
  EXPECT_EQ(TopLevel(kKindGroup), std::vector<std::int16_t>{text});
}

TEST_F(TorvexDocumentCommands, BevelsGalleryRefusesSolidsAndBevelsFlatObjectsOnOk) {
  AnsweringGalleries galleries;
  // This is the style the gallery writes over the caller's before it returns true, which the
  // command takes as OK.
  galleries.bevel.bevel_outlinePt[0] = {-1.5708f, 6.0f};
  galleries.bevel.bevel_numLayers = 1;
  galleries.bevel.partMode = 1;
  galleries.bevel.bevelSize = 1.0f;
  galleries.bevel.depth = 6.0f;
  galleries.bevel.invertSideColor = 1;
  InstallDocumentGalleries(&galleries);
  const std::int16_t flat = DrawRectangle(60, 300);
  const std::int16_t letter = GetObjectRecord(Text())->firstChild;
  ASSERT_EQ(IsFlatMeshObject(GetObjectRecord(flat)), 1);
  ASSERT_EQ(IsFlatMeshObject(GetObjectRecord(letter)), 0);
  SelectOnly({flat});
  // The letter lies inside the text group and is added with 1 as the second argument, where
  // SelectOnly passes 0. The selection now mixes a flat object with a solid one.
  TheSelectionManager().Select(letter, 1);
  Command(kBevels);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            "Some of the selected objects are already 3D objects and cannot be beveled.  Please select only flat "
            "objects when using Apply Bevel.");
  // The refusal comes before the gallery opens, and the flat rectangle in the same selection is
  // not bevelled on its own.
  EXPECT_TRUE(galleries.opened.empty());
  EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(flat)), 1);

  // The same rectangle without the letter: the command now reaches the gallery, whose answer turns
  // the flat mesh into a solid.
  SelectOnly({flat});
  Command(kBevels);
  EXPECT_EQ(galleries.opened, std::vector<std::string>{"Bevel Dialog"});
  EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(flat)), 0);
  // Undo takes the bevel back.
  Command(57643);
  EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(flat)), 1);
}

TEST_F(TorvexDocumentCommands, MaterialsGalleryAppliesTheChosenMaterialAsOneStepAndCancelChangesNothing) {
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  SelectOnly({a, b});
  RecordingGalleries cancelling;
  InstallDocumentGalleries(&cancelling);
  {
    RecordingServices recorded(Services());
    Command(kMaterials);
    EXPECT_EQ(cancelling.opened, std::vector<std::string>{"Material Lite Dialog"});
    // Cancelling leaves no trace in the journal, not even a 46 and 47 with nothing between them.
    EXPECT_TRUE(recorded.undo.empty());
  }
  AnsweringGalleries galleries;
  galleries.material.red = 20;
  galleries.material.green = 40;
  galleries.material.blue = 60;
  // The mask names the parts of the settings that count as changed, here the three colours and no
  // other setting.
  galleries.material.changeMask = kSettingRed | kSettingGreen | kSettingBlue;
  InstallDocumentGalleries(&galleries);
  RecordingServices recorded(Services());
  Command(kMaterials);
  for (const std::int16_t h : {a, b}) {
    const std::uint8_t* colour = GetObjectRecord(h)->color;
    EXPECT_EQ(std::vector<int>(colour, colour + 3), (std::vector<int>{20, 40, 60}));
  }
  // How many entries lie between the ends is left open. What must hold is that 46 comes first and
  // 47 last, and that a single 46 covers both rectangles, so one Undo would serve for the two.
  const std::vector<int> actions = Actions(recorded.undo);
  ASSERT_GE(actions.size(), 2u);
  EXPECT_EQ(actions.front(), 46);
  EXPECT_EQ(actions.back(), 47);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), 46), 1) << "one step";
  EXPECT_EQ(recorded.lastCommand, 1048);
  // The selection is as it was.
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 2);
}

TEST_F(TorvexDocumentCommands, TransformRunsTheSheetAndLeavesTheCurrentToolCurrent) {
  SelectOnly({Text()});
  // A tool other than the usual 110 is made current, so that a return to a default tool would show
  // up below.
  Frame().SelectTool(112);
  std::string caption;
  DriveDialogs({[&caption](HWND sheet) {
    char text[64] = {};
    ::GetWindowTextA(sheet, text, sizeof text);
    // The caption is copied while the sheet still exists; the cancel on the next line closes it.
    caption = text;
    SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
  }});
  Command(kTransform);
  EXPECT_EQ(caption, "Transform Selection");
  EXPECT_EQ(Frame().CurrentToolId(), 112u);
  // The frame's tool id alone would not prove this, as the sheet's pages can make their own tools
  // current without changing it. The pointer is asserted before the next line reads its view.
  ASSERT_EQ(CurrentTool, &TheStretchTool()) << "the pages' tools gave way";
  EXPECT_EQ(CurrentTool->view, Frame().GetActiveModelView()) << "activated again on the view";
}

TEST_F(TorvexDocumentCommands, CastHighlightHandsTheToolTheLightWhichAClickOnTheTextMoves) {
  const std::int16_t light = Light();
  SelectOnly({light});
  Command(kCastHighlight);
  ASSERT_EQ(Frame().CurrentToolId(), 188u);
  ASSERT_EQ(TheCastHighlightTool().Light(), light);
  // Copied by value because the click changes the record; the later matrix is a reference to the
  // record itself.
  const Matrix4 before = GetObjectRecord(light)->transform;
  // The first letter is measured and not the group, so that the middle of the rectangle falls on
  // one letter and not in a gap between two. A rectangle from 100 to 140 would be clicked at 120.
  const WindowRect text = TheSelectionManager().GetObjectScreenRect(GetObjectRecord(Text())->firstChild, 0);
  const int x = (text.left + text.right) / 2, y = (text.top + text.bottom) / 2;
  ZTModelView* view = Frame().GetActiveModelView();
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, (y << 16) | x);
  view->SendMessage(WM_LBUTTONUP, 0, (y << 16) | x);
  const Matrix4& after = GetObjectRecord(light)->transform;
  EXPECT_FALSE(std::equal(before.m, before.m + 16, after.m)) << "the light moved";
}

TEST_F(TorvexDocumentCommands, ApplyMapOpensItsWindowOverTheDisabledMainWindowWhichItsCloseEnablesAgain) {
  SelectOnly({Text()});
  Command(40032);
  // Command returns while this window is still open, so it is looked up by its caption and needs
  // no queued dialog answer.
  const HWND map = ::FindWindowA(nullptr, "Apply Map");
  ASSERT_NE(map, static_cast<HWND>(0));
  EXPECT_TRUE(::IsWindowVisible(map));
  EXPECT_FALSE(::IsWindowEnabled(Frame().m_hWnd));
  ::SendMessageA(map, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(::IsWindowEnabled(Frame().m_hWnd));
  // The window has to be destroyed and not merely hidden, which the visible state alone would not
  // tell.
  EXPECT_FALSE(::IsWindow(map));
}

TEST_F(TorvexDocumentCommands, DefaultLightingCancelledChangesNothing) {
  const std::vector<std::int16_t> lights = TopLevel(kKindLight);
  // Queued for the next message box, so the question is answered with Cancel when it comes up.
  answers_ = {IDCANCEL};
  Command(kDefaultLighting);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Replace the current lighting with the default lighting?"});
  // Compares handles and their order, so lights replaced by the same number of new ones would be
  // noticed.
  EXPECT_EQ(TopLevel(kKindLight), lights);
}

TEST_F(TorvexDocumentCommands, CutAndDesignateAreRefusedInAnimationMode) {
  AnimationModeFlag = 1;
  for (const UINT id : {UINT{kCut}, UINT{kDesignate}}) {
    // Emptied for each command, so the comparison below sees the one box that this command put up.
    boxes_.clear();
    Command(id);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cut polygon does not work when an animation has been "
                                                   "assigned.  Please delete animations before cutting polygons."})
        << id;
  }
  EXPECT_NE(Frame().CurrentToolId(), static_cast<UINT>(kCut));
  AnimationModeFlag = 0;
  // The same command with the flag down selects the tool, which shows that the refusals came from
  // the animation mode. The command's id is also the tool's id.
  Command(kCut);
  EXPECT_EQ(Frame().CurrentToolId(), static_cast<UINT>(kCut));
}

TEST_F(TorvexDocumentCommands, LeavingTheCutToolPutsBackTheDisplayTheCutCommandFound) {
  ZTModelView* view = Frame().GetActiveModelView();
  struct Case {
    int atCut;  // the display switch when Cut starts
    int after;  // once the tool is left, the switch having been 2 meanwhile
  };
  // A switch of 0 keeps nothing to put back.
  for (const Case c : {Case{1, 1}, Case{0, 2}}) {
    SCOPED_TRACE(c.atCut);
    // Set before the command, because the value found when Cut starts is the one that may be put
    // back.
    DisplayMode = c.atCut;
    Command(kCut);
    ASSERT_EQ(Frame().CurrentToolId(), static_cast<UINT>(kCut));
    DisplayMode = 2;
    // A redraw while cutting leaves the switch alone.
    view->Invalidate(FALSE);
    // Paints at once instead of waiting for the message queue, so the switch is checked after a
    // real redraw.
    view->UpdateWindow();
    EXPECT_EQ(DisplayMode, 2);
    Frame().SelectTool(110);
    EXPECT_EQ(DisplayMode, c.after);
    Pump();
  }
  DisplayMode = 1;
}

TEST_F(TorvexDocumentCommands, SparkleSettingsStoresTheFiveValuesOnOkOnly) {
  int before[6];
  GetSparkleSettings(&before[0], &before[1], &before[2], &before[3], &before[4], &before[5]);
  // Typed values, the rotation past its range.
  const auto type = [](HWND dialog) {
    // As the values read back below show, the five fields are rays, rotation, spacing, size and
    // threshold, in this order.
    SetDlgItemInt(dialog, 5087, 12, TRUE);
    SetDlgItemInt(dialog, 122, 400, TRUE);
    SetDlgItemInt(dialog, 120, 30, TRUE);
    SetDlgItemInt(dialog, 1026, 70, TRUE);
    SetDlgItemInt(dialog, 5090, 80, TRUE);
  };
  DriveDialogs({[&](HWND dialog) {
    // The values are typed before Cancel as well, so that there is something to discard.
    type(dialog);
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  Command(kSparkleSettings);
  int after[6];
  GetSparkleSettings(&after[0], &after[1], &after[2], &after[3], &after[4], &after[5]);
  EXPECT_TRUE(std::equal(before, before + 6, after)) << "Cancel changes nothing";
  DriveDialogs({[&](HWND dialog) {
    type(dialog);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  }});
  Command(kSparkleSettings);
  GetSparkleSettings(&after[0], &after[1], &after[2], &after[3], &after[4], &after[5]);
  // size, rotation, threshold, rays, switch, spacing
  EXPECT_EQ((std::vector<int>(after, after + 6)), (std::vector<int>{70, 180, 80, 12, before[4], 30}));
  // The switch is the Render menu's check mark.
  Command(kSparkleSwitch);
  EXPECT_EQ(Update(kSparkleSwitch).checked, before[4] ? 0 : 1);
  // The second command turns the switch back to the state it had before the case.
  Command(kSparkleSwitch);
}

TEST_F(TorvexDocumentCommands, RenderAreaToDiskOffersTheDraggedAreaInItsPaletteAndClosingItGivesTheToolBack) {
  ASSERT_EQ(Frame().CurrentToolId(), 110u);
  Command(40025);
  ASSERT_EQ(Frame().CurrentToolId(), 115u);
  ZTModelView* view = Frame().GetActiveModelView();
  // Drags from (120, 100) to (220, 160), which makes an area 100 wide and 60 high.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, (100 << 16) | 120);
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, (160 << 16) | 220);
  view->SendMessage(WM_LBUTTONUP, 0, (160 << 16) | 220);
  Pump();
  AreaOutputPalette* palette = TheAreaSaveTool().Palette();
  ASSERT_NE(palette, nullptr);
  CRect place;
  palette->GetWindowRect(&place);
  // The area ends at (220, 160), so 5 more each way gives (225, 165) in the view. GetWindowRect
  // answers in screen coordinates, hence the conversion before the two are compared.
  CPoint corner(225, 165);
  view->ClientToScreen(&corner);
  EXPECT_EQ(place.TopLeft(), corner) << "5 pixels right of and below the area";
  char caption[32] = {};
  ::GetWindowTextA(palette->m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Area Output");

  palette->SendMessage(WM_COMMAND, IDC_SAVE_TO_CLIPBOARD, 0);
  ASSERT_TRUE(OpenClipboard(0));
  // The clipboard owns this bitmap, so its size is read while the clipboard is open and the handle
  // is not deleted here.
  const auto picture = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP size{};
  const bool held = picture && GetObjectA(picture, sizeof size, &size) != 0;
  CloseClipboard();
  // Asserted after the clipboard is closed, because a failed assertion leaves the case at once and
  // would keep the clipboard open.
  ASSERT_TRUE(held);
  EXPECT_EQ(size.bmWidth, 100);
  EXPECT_EQ(size.bmHeight, 60);

  palette->SendMessage(WM_CLOSE);
  Pump();
  EXPECT_EQ(TheAreaSaveTool().Palette(), nullptr);
  EXPECT_EQ(Frame().CurrentToolId(), 110u);
}

TEST_F(TorvexDocumentCommands, TheAreaToolsOpenSaveImageAndMakeMovieAtTheDraggedAreasSize) {
  struct Case {
    UINT command;
    int width, height;  // the size fields of the dialog
  };
  for (const Case c : {Case{40025, IDC_OUTPUT_X, IDC_OUTPUT_Y}, Case{40055, IDC_MOVIE_X, IDC_MOVIE_Y}}) {
    SCOPED_TRACE(c.command);
    std::string shown;
    // Queued before the command and the drag, as the dialog may open as soon as the mouse button
    // is released. If none opens, the text stays empty and the comparison fails.
    DriveDialogs({[&](HWND dialog) {
      char width[16] = {}, height[16] = {};
      GetDlgItemTextA(dialog, c.width, width, sizeof width);
      GetDlgItemTextA(dialog, c.height, height, sizeof height);
      shown = std::string(width) + "x" + height + (IsWindowEnabled(GetDlgItem(dialog, c.width)) ? " free" : " held");
      // Posted and not sent, so this function returns before the dialog acts on the cancel.
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }});
    Command(c.command);
    ZTModelView* view = Frame().GetActiveModelView();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, (100 << 16) | 120);
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, (160 << 16) | 220);
    view->SendMessage(WM_LBUTTONUP, 0, (160 << 16) | 220);
    Pump();
    // When the drag brings up the palette, the dialog is reached through its Save to Disk button.
    // Without a palette the dialog must have come from the drag itself.
    if (AreaOutputPalette* palette = TheAreaSaveTool().Palette()) {
      palette->SendMessage(WM_COMMAND, IDC_SAVE_TO_DISK, 0);
      Pump();
      palette->SendMessage(WM_CLOSE);
      Pump();
    }
    EXPECT_EQ(shown, "100x60 held");
    Frame().SelectTool(110);
  }
}

}  // namespace document_commands
