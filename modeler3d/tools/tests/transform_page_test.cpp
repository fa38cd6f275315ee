// The transform sheet's pages on the page base, in a modeless sheet over
// the fixture's view: applies with and without the copy box, the guard
// against a nested apply, the undo button after an apply, the feedback put
// back when the page changes, and the Stretch page driving the tool.
#include <gtest/gtest.h>
#include <platform/user.h>

#include <algorithm>
#include <map>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/selection_manager.h"
#include "tool_fixture.h"
#include "tools/rotate_tool.h"
#include "tools/selection_tool.h"
#include "tools/stretch_tool.h"
#include "tools/transform_page_ids.h"
#include "tools/transform_sheet.h"
#include "views/view_requests.h"

namespace toolstest {
namespace {

// The fixture's view as the active model view, and the settings in memory.
class SheetRequests : public views::ViewRequests {
 public:
  ZTDDBView* ActiveModelView() override { return view; }
  // A missing entry and one of another size both give false and leave the buffer untouched, so
  // callers keep their defaults.
  bool GetBinarySetting(int id, void* buffer, int size) override {
    const auto it = stored.find(id);
    if (it == stored.end() || static_cast<int>(it->second.size()) != size) return false;
    std::copy(it->second.begin(), it->second.end(), static_cast<std::uint8_t*>(buffer));
    return true;
  }
  void SetBinarySetting(int id, const void* data, int size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    stored[id].assign(bytes, bytes + size);
  }
  ZTDDBView* view = nullptr;
  std::map<int, std::vector<std::uint8_t>> stored;
};

// Opens the sheet with its Move page in front over a selected cube of size 40, which spans -20 to
// 20 in x; the expected extents below start from there.
class TransformPageTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    requests.view = view;
    // The requests have to be installed, and the cube selected, before the sheet is created,
    // because creating it already activates the first page and its tool.
    views::SetViewRequests(&requests);
    // The open-group mark is static and would carry over from one test to the next, so it is
    // cleared on both sides of each test.
    ZTTransformPage::ClearUndoGroupOpen();
    cube = Cube(0, 0, 0, 40.0f);
    Select(cube);
    sheet = std::make_unique<ZTTransformSheet>(&frame, selection, rotate, stretch);
    ASSERT_TRUE(sheet->Create(&frame));
    Pump();
  }
  void TearDown() override {
    // The sheet goes before the tools, the requests and the frame it refers to. A test may have
    // closed its window already, hence the handle check.
    if (sheet && sheet->m_hWnd) sheet->DestroyWindow();
    sheet.reset();
    CurrentTool = nullptr;
    views::SetViewRequests(nullptr);
    ZTTransformPage::ClearUndoGroupOpen();
    ToolFixture::TearDown();
  }
  // Each search returns the point lying first along its direction: looking along +x finds the
  // lowest x, looking along -x the highest. The untouched cube would give -20 and 20.
  static std::pair<float, float> ExtentX() {
    const float o[3] = {0, 0, 0}, px[3] = {1, 0, 0}, nx[3] = {-1, 0, 0};
    Vector3 low, high;
    FindSelectionExtremeAlong(&low, o, px);
    FindSelectionExtremeAlong(&high, o, nx);
    return {low.x, high.x};
  }
  static CString Text(CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
  }
  int Count(int step) const {
    const std::vector<int> steps = UndoSteps();
    return static_cast<int>(std::count(steps.begin(), steps.end(), step));
  }

  SheetRequests requests;
  SelectionTool selection;
  RotateTool rotate;
  StretchTool stretch;
  std::int16_t cube = -1;
  // Declared after the tools, so that it is destroyed before them even if TearDown did not reset
  // it.
  std::unique_ptr<ZTTransformSheet> sheet;
};

TEST_F(TransformPageTest, TheFirstPageHostsItsToolAsTheCurrentOne) {
  EXPECT_EQ(sheet->GetActiveIndex(), 0);
  EXPECT_EQ(CurrentTool, &selection);
  EXPECT_EQ(sheet->move.active, 1);
  ASSERT_TRUE(sheet->SetActivePage(&sheet->stretch));
  EXPECT_EQ(CurrentTool, &stretch);
  // Switching pages must hand over both the current tool and the active mark, leaving the page
  // that was left at 0.
  EXPECT_EQ(stretch.hosted, 1);
  EXPECT_EQ(sheet->move.active, 0);
  CString caption;
  sheet->GetWindowText(caption);
  EXPECT_STREQ(caption, "Transform Selection");
}

TEST_F(TransformPageTest, TwoAppliesWithTheCopyBoxMakeTwoCopiesInOneGroupAndKeepTheValues) {
  MoveTransformPage& page = sheet->move;
  page.SetDlgItemText(IDC_TRANSFORM_X, "10");
  page.SetButtonCheck(IDC_TRANSFORM_COPY, BST_CHECKED);
  const std::uint32_t before = ObjectTable.count;
  services.Clear();
  page.OnOK();
  page.OnOK();
  // Each apply adds one object and keeps the 10 in the box, so pressing again carries on the
  // series.
  EXPECT_EQ(ObjectTable.count, before + 2);
  EXPECT_STREQ(Text(page, IDC_TRANSFORM_X), "10");
  // One group for the series, opened by the first apply and closed by the sheet.
  EXPECT_EQ(UndoSteps().front(), 46);
  EXPECT_TRUE(ZTTransformPage::IsUndoGroupOpen());
  // Counting before Finish shows that closing the sheet adds exactly one 47 and no further 46,
  // after which the two are balanced.
  const int opened = Count(46), closed = Count(47);
  sheet->Finish();
  EXPECT_FALSE(ZTTransformPage::IsUndoGroupOpen());
  EXPECT_EQ(Count(47), closed + 1);
  EXPECT_EQ(Count(46), opened);
  EXPECT_EQ(Count(46), Count(47));
  // The original stayed where it was.
  EXPECT_EQ(GetObjectRecordRaw(cube)->transform.m[3], 0.0f);
}

TEST_F(TransformPageTest, WithoutTheCopyBoxTheValuesReturnToNeutralAndANestedApplyDoesNothing) {
  MoveTransformPage& page = sheet->move;
  page.SetDlgItemText(IDC_TRANSFORM_X, "10");
  const std::uint32_t before = ObjectTable.count;
  page.OnOK();
  EXPECT_EQ(ObjectTable.count, before);
  EXPECT_STREQ(Text(page, IDC_TRANSFORM_X), "0.00");
  const auto [low, high] = ExtentX();
  // The cube itself moves by 10, from -20..20 to -10..30, and the unchanged object count shows
  // that no copy was made.
  EXPECT_NEAR(low, -10.0f, 1e-3);
  EXPECT_NEAR(high, 30.0f, 1e-3);

  page.SetDlgItemText(IDC_TRANSFORM_X, "10");
  const std::vector<std::uint8_t> scene = SceneBytes();
  // Setting the guard by hand imitates an apply that is still running; a second one must then
  // leave every scene byte as it was.
  page.applyGuard = 1;
  page.OnOK();
  EXPECT_EQ(SceneBytes(), scene);
  page.applyGuard = 0;
}

TEST_F(TransformPageTest, TheUndoButtonComesBackAfterAnApplyAndTakesItBack) {
  MoveTransformPage& page = sheet->move;
  CWnd* undo = page.GetDlgItem(IDC_TRANSFORM_UNDO);
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->IsWindowEnabled());
  page.SetDlgItemText(IDC_TRANSFORM_X, "10");
  page.SetButtonCheck(IDC_TRANSFORM_COPY, BST_CHECKED);
  page.OnOK();
  EXPECT_TRUE(undo->IsWindowEnabled());
  // Disabling the button by hand lets the test see the page's timer bring it back.
  undo->EnableWindow(FALSE);
  Pump();
  EXPECT_FALSE(undo->IsWindowEnabled()) << "not before 50 ms";
  // The test moves the virtual clock itself, so the 50 ms pass without real waiting; the pump then
  // delivers the timer message.
  clock->advance(50);
  Pump();
  EXPECT_TRUE(undo->IsWindowEnabled());
  // A button's click message carries the notification code in the high word, the control id in the
  // low word and the control's handle in the other parameter.
  page.SendMessage(WM_COMMAND, (BN_CLICKED << 16) | IDC_TRANSFORM_UNDO, static_cast<LPARAM>(undo->m_hWnd));
  EXPECT_FALSE(undo->IsWindowEnabled());
  EXPECT_STREQ(Text(page, IDC_TRANSFORM_X), "0.00");
}

// EndPreview hides the gizmo and marks the feedback as not idle. Leaving the page must reverse
// both before another tool takes over, or the stretch tool would keep its hidden state.
TEST_F(TransformPageTest, SwitchingPagesDuringAPreviewRestoresTheFeedback) {
  ASSERT_TRUE(sheet->SetActivePage(&sheet->stretch));
  ASSERT_EQ(stretch.gizmoShown, 1);
  sheet->stretch.EndPreview();
  EXPECT_EQ(stretch.gizmoShown, 0);
  EXPECT_EQ(sheet->stretch.feedbackIdle, 0);
  // The page's leaving, as the sheet starts a switch.
  EXPECT_TRUE(sheet->stretch.OnKillActive());
  EXPECT_EQ(sheet->stretch.feedbackIdle, 1);
  EXPECT_EQ(stretch.gizmoShown, 1);
  ASSERT_TRUE(sheet->SetActivePage(&sheet->rotate));
  EXPECT_EQ(CurrentTool, &rotate);
}

// Stretching to 200 percent from the side keeps x = -20 fixed and doubles the width from 40 to 80,
// so the far side moves from 20 to 60. The tool receives the percentage as the factor 2.0.
TEST_F(TransformPageTest, TheStretchPageStretchesThroughTheToolInsideTheSheetsGroup) {
  ASSERT_TRUE(sheet->SetActivePage(&sheet->stretch));
  StretchTransformPage& page = sheet->stretch;
  EXPECT_STREQ(Text(page, IDC_TRANSFORM_PERCENT), "100.00");
  page.SetDlgItemText(IDC_TRANSFORM_PERCENT, "200");
  page.SetButtonCheck(IDC_TRANSFORM_AXIS_X, BST_CHECKED);
  page.SetButtonCheck(IDC_TRANSFORM_FROM_SIDE, BST_CHECKED);
  services.Clear();
  page.OnOK();
  const auto [low, high] = ExtentX();
  EXPECT_NEAR(low, -20.0f, 1e-3);
  EXPECT_NEAR(high, 60.0f, 1e-3);
  EXPECT_EQ(stretch.GetFieldInt(kStretchAxisField), 1);
  EXPECT_DOUBLE_EQ(stretch.GetFieldFloat(kStretchFactorField), 2.0);
  // Final flag 0: the stretch opens no group of its own and names nothing.
  EXPECT_EQ(Count(46), 1);
  EXPECT_EQ(Count(47), 0);
  EXPECT_EQ(stretch.hosted, 1);
  EXPECT_EQ(CurrentTool, &stretch);
  // Its axis and mode stay for the next time.
  const std::vector<std::uint8_t>& stored = requests.stored.at(IDD_TRANSFORM_STRETCH);
  // The size is asserted before the bytes are copied into the structure, so a setting of another
  // size cannot write past its end.
  ASSERT_EQ(stored.size(), sizeof(StretchPageSetting));
  StretchPageSetting setting;
  std::copy(stored.begin(), stored.end(), reinterpret_cast<std::uint8_t*>(&setting));
  EXPECT_EQ(setting.axis, 1);
  EXPECT_EQ(setting.mode, kStretchFromSide);
}

}  // namespace
}  // namespace toolstest
