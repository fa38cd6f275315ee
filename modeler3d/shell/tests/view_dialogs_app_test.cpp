// The model view's dialogs and dropped files in the program: a damaged
// project and a damaged picture dropped on the view each show their box and
// leave the scene as it was, Working Area's size with its undo step and
// the zoom box following the zoom the new size leaves, and
// Object Properties: what a selection of two rectangles and a
// light costs, a selected group counted as one object whose members add up,
// and the names OK takes or refuses.
#include <gtest/gtest.h>
#include <platform/shell.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/object_statistics.h"
#include "dialogs/view_dialog_ids.h"
#include "document_commands_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "output/output_ids.h"
#include "render/offscreen_buffer.h"
#include "scene/scene_system.h"
#include "views/image_frame.h"
#include "views/model_view.h"

namespace document_commands {
namespace {

constexpr UINT kObjectProperties = 40031;
constexpr UINT kGroup = 32773;

std::string ItemText(HWND dialog, int id) {
  char text[128] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The length is bounded by the field itself, so a name that fills it with no terminating zero is
// still read correctly.
std::string NameOf(std::int16_t handle) {
  const ObjectRecord* record = GetObjectRecord(handle);
  return std::string(record->name, strnlen(record->name, sizeof record->name));
}

using ObjectProperties = TorvexDocumentCommands;
using WorkingArea = TorvexDocumentCommands;
using DroppedFiles = TorvexDocumentCommands;

// Every object record's bytes.
std::vector<std::uint8_t> SceneBytes() {
  // An added or removed record changes the length and an edited one changes the bytes, so
  // comparing two of these snapshots catches both. Only object records are copied, not the models
  // they point to.
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto* record = reinterpret_cast<const std::uint8_t*>(GetObjectRecordRaw(static_cast<std::int16_t>(h)));
    bytes.insert(bytes.end(), record, record + sizeof(ObjectRecord));
  }
  return bytes;
}

// One snapshot taken before the first drop serves both cases, so the second case also fails if the
// first drop changed anything late.
TEST_F(DroppedFiles, ADamagedProjectAndADamagedPictureShowTheirBoxAndLeaveTheScene) {
  Write(folder_ / "Broken.3dt", std::string(3000, '\x9c'));
  Write(folder_ / "Broken.tga", "not a picture");
  const std::vector<std::uint8_t> before = SceneBytes();
  ZTModelView* view = Frame().GetActiveModelView();
  struct Case {
    const char* file;
    std::string box;
  };
  const Case cases[] = {{"Broken.3dt", "'" + In("Broken.3dt") + "' is not a valid project or model file."},
                        {"Broken.tga", "The specified image could not be loaded."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Boxes from the previous case are dropped, so the comparison below proves that this file
    // raised exactly one box.
    boxes_.clear();
    view->SendMessage(WM_DROPFILES, platform::MakeDropFiles({In(c.file)}, POINT{20, 20}), 0);
    Pump();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
    EXPECT_TRUE(SceneBytes() == before);
    // A picture that fails to load must not leave an image frame attached to the document either.
    EXPECT_EQ(Doc()->GetImageFrame(), nullptr);
  }
}

// The width is committed by a focus-loss notice, the height is not, so OK itself has to read the
// field still being edited.
TEST_F(WorkingArea, OkSetsTheSizeAsOneUndoStepNamedOnTheUndoItem) {
  // The height typed and confirmed with OK without leaving the field.
  DriveDialogs({[](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_OUTPUT_X, "320");
    // Setting the text does not move the focus, so the notice is sent by hand: control id in the
    // low word, notification code in the high word.
    SendMessageA(dialog, WM_COMMAND, MAKELONG(IDC_OUTPUT_X, EN_KILLFOCUS), 0);
    SetFocus(GetDlgItem(dialog, IDC_OUTPUT_Y));
    SetDlgItemTextA(dialog, IDC_OUTPUT_Y, "200");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  }});
  // The dialog steps are handed over before the command, because the dialog opens and closes while
  // the command runs; the results are read once it returns.
  Command(40053);
  EXPECT_EQ(OutputWidth, 320);
  EXPECT_EQ(OutputHeight, 200);
  EXPECT_EQ(Context().Scene().Journal().GetLastCommandId(), 1063);
  // The item's text is obtained by routing an update request through the view, as a menu does when
  // it refreshes its items. FALSE keeps the item from being disabled if no handler is found.
  UpdateState undo;
  undo.m_nID = 57643;
  undo.DoUpdate(Frame().GetActiveModelView(), FALSE);
  EXPECT_EQ(undo.text, "Und&o Working Area\tCtrl+Z");
}

TEST_F(WorkingArea, TheZoomBoxFollowsTheZoomTheRelayoutLeaves) {
  ZTModelView* view = Frame().GetActiveModelView();
  CWnd& box = Frame().GetMainToolBar().GetZoomBox();
  ASSERT_TRUE(box.GetSafeHwnd());
  struct Case {
    const char* width;
    const char* height;
    bool zoomChanges;  // the new area does not fit the window at the fitted zoom
  };
  // The order matters, since each case starts from the area the one before it left. After 2000 x
  // 1500 is fitted, 1000 x 750 is half as large and still fits at that zoom, and 100 x 75 is
  // smaller again, so only the first case must lower the zoom.
  const Case cases[] = {{"2000", "1500", true}, {"1000", "750", false}, {"100", "75", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Fitting again for each case makes the zoom noted next the fitted one for the current area,
    // not what the last relayout left.
    view->ZoomToFit();
    const double before = GetViewZoom();
    DriveDialogs({[&](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_OUTPUT_X, c.width);
      SendMessageA(dialog, WM_COMMAND, MAKELONG(IDC_OUTPUT_X, EN_KILLFOCUS), 0);
      SetDlgItemTextA(dialog, IDC_OUTPUT_Y, c.height);
      SendMessageA(dialog, WM_COMMAND, MAKELONG(IDC_OUTPUT_Y, EN_KILLFOCUS), 0);
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    }});
    Command(40053);
    Pump();
    // Stops here if the size was not taken, because the zoom checks would then say nothing about
    // the new area.
    ASSERT_EQ(OutputWidth, std::atoi(c.width));
    EXPECT_EQ(GetViewZoom() < before, c.zoomChanges) << before << " -> " << GetViewZoom();
    CString text;
    box.GetWindowText(text);
    // The percentage is cut off, not rounded: a zoom of 0.457 is shown as 45%.
    EXPECT_EQ(std::string(text), std::to_string(static_cast<int>(GetViewZoom() * 100)) + "%");
  }
}

TEST_F(ObjectProperties, AGroupCountsAsOneObjectWhoseMembersAddUpAndALightAddsNothing) {
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  // The model records are copied by value, so the expected sums come from the state before
  // grouping and do not depend on what the command does to the store.
  const ModelRecord modelA = *GetModelRecord(GetObjectRecord(a)->dataIndex);
  const ModelRecord modelB = *GetModelRecord(GetObjectRecord(b)->dataIndex);
  // A rectangle: one polygon of four edges and four corners, no maps.
  EXPECT_EQ(ModelMemoryBytes(modelA), 264 + 20 * modelA.polygonCount + 24 * modelA.edgeCount + 12 * modelA.vertexCount);
  SelectOnly({a, b});
  Command(kGroup);
  const std::int16_t pair = TopLevel(kKindGroup).back();
  // The light is selected beside the group to show that it adds no memory, polygons or corners:
  // the totals below are those of the two rectangles alone.
  SelectOnly({pair, Light()});
  const SelectionCost cost = CostOfSelection();
  // With one polygon, four edges and four corners, a rectangle takes 264 + 20 + 96 + 48 = 428
  // bytes, so the pair costs 856 / 1024 = 0.8359 kilobytes.
  EXPECT_DOUBLE_EQ(cost.memoryKilobytes, (ModelMemoryBytes(modelA) + ModelMemoryBytes(modelB)) / 1024.0);
  EXPECT_EQ(cost.polygons, modelA.polygonCount + modelB.polygonCount);
  EXPECT_EQ(cost.vertices, modelA.vertexCount + modelB.vertexCount);
  EXPECT_EQ(cost.pictures, 0);

  SelectOnly({pair});
  std::vector<std::string> shown;
  DriveDialogs({[&shown](HWND dialog) {
    // The ids are read in the order of the expected list below; the enabled state of the name box
    // is appended last.
    for (int id : {IDC_PROPERTIES_SELECTED, IDC_PROPERTIES_NAME, IDC_PROPERTIES_MEMORY, IDC_PROPERTIES_IMAGES,
                   IDC_PROPERTIES_IMAGE_SIZE, IDC_PROPERTIES_POLYGONS, IDC_PROPERTIES_VERTICES})
      shown.push_back(ItemText(dialog, id));
    shown.push_back(IsWindowEnabled(GetDlgItem(dialog, IDC_PROPERTIES_NAME)) ? "enabled" : "disabled");
    // Cancel closes the dialog without applying anything, so this part only reads.
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  Command(kObjectProperties);
  char memory[64];
  // The same format as the dialog's text is used, so the 856 bytes of two rectangles become "0.84
  // Kilobytes".
  std::snprintf(memory, sizeof memory, "%.2f Kilobytes",
                (ModelMemoryBytes(modelA) + ModelMemoryBytes(modelB)) / 1024.0);
  EXPECT_EQ(shown, (std::vector<std::string>{"1 Object(s) Selected", NameOf(pair), memory,
                                             "0 image(s) used for a total of", "0.00 Kilobytes",
                                             std::to_string(modelA.polygonCount + modelB.polygonCount),
                                             std::to_string(modelA.vertexCount + modelB.vertexCount), "enabled"}));
}

TEST_F(ObjectProperties, OkTakesEightCharactersItsOwnOrAnEmptyNameAndRefusesTooLongOrTakenOnes) {
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  const std::string other = NameOf(b);
  // A record no longer in use keeps its name.
  const std::int16_t gone = DrawRectangle(300, 100);
  std::strcpy(GetObjectRecord(gone)->name, "Gone");
  // Clearing the flag leaves the record and its name in the table. The "Gone" case then shows that
  // such a name still counts as taken.
  GetObjectRecord(gone)->flags &= ~kObjectInUse;
  struct Case {
    std::string typed;
    std::vector<std::string> boxes;
    std::string kept;  // the name afterwards
  };
  // Read before the first case runs. The refused names come first in the table, so the object
  // still bears this name when they are checked; the accepted ones after them rename it.
  const std::string own = NameOf(a);
  const Case cases[] = {
      {"ABCDEFGHI", {"Object names cannot be more than 8 characters long."}, own},
      {other, {"The name entered is already in use.  Please try another name."}, own},
      {"Gone", {"The name entered is already in use.  Please try another name."}, own},
      {own, {}, own},
      {"ABCDEFGH", {}, "ABCDEFGH"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SelectOnly({a});
    boxes_.clear();
    // Cleared for each case, so that the final check sees only what this dialog did.
    DocumentModifiedFlag = 0;
    const std::string typed = c.typed;
    // A refused name keeps the dialog open; the next step cancels it.
    DriveDialogs({[typed](HWND dialog) {
                    SetDlgItemTextA(dialog, IDC_PROPERTIES_NAME, typed.c_str());
                    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                  },
                  [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }});
    Command(kObjectProperties);
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(NameOf(a), c.kept);
    // An accepted name marks the document as modified even when it is the object's own, unchanged
    // name; a refused one leaves the flag at 0.
    EXPECT_EQ(DocumentModifiedFlag, c.boxes.empty() ? 1 : 0);
  }
}

}  // namespace
}  // namespace document_commands
