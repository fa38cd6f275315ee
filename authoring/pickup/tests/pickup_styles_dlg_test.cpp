// The Pick Up Styles dialog run modally with scripted clicks: the boxes the
// picked source offers are enabled and start unchecked, OK makes the checked
// ones the record's choice and Cancel leaves the choice alone.
#include "pickup/pickup_ids.h"
#include "pickup/pickup_styles_dlg.h"

#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

using ScriptedPickUp = qndtest::ScriptedDialog<bxCPickUpStylesDlg>;

class PickUpStylesDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
    ASSERT_EQ(qxCreateObject(qxTypeObjectList, &selection, nullptr), qxOK);
  }
  void TearDown() override {
    qxDisposeObject(selection);
    qxDisposeObject(presentation);
  }
  void Select(std::initializer_list<qxItemKind> kinds) {
    qxPlacement end{};
    end.kind = qxPlaceLast;
    for (qxItemKind kind : kinds) {
      qxObject* item = nullptr;
      ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(kind), &item), qxOK);
      ASSERT_EQ(qxInsertObject(selection, item, &end), qxOK);
    }
    styles.PickUp(selection);
  }
  // Runs the dialog: records each box's enabling and check, clicks `clicks`,
  // then presses `button`.
  INT_PTR Run(std::initializer_list<int> clicks, int button) {
    ScriptedPickUp dialog(styles, nullptr);
    dialog.body = [&](ScriptedPickUp& d) {
      for (const auto& box : bxCPickUpStylesDlg::kBoxes) {
        HWND control = ::GetDlgItem(d.m_hWnd, box.id);
        enabled[box.id] = ::IsWindowEnabled(control) != FALSE;
        checked[box.id] = ::IsDlgButtonChecked(d.m_hWnd, box.id) == BST_CHECKED;
      }
      for (int id : clicks) ::SendMessageA(::GetDlgItem(d.m_hWnd, id), BM_CLICK, 0, 0);
      ::SendMessageA(::GetDlgItem(d.m_hWnd, button), BM_CLICK, 0, 0);
    };
    return dialog.DoModal();
  }

  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  qxObject* selection = nullptr;
  bxCPickedStyles styles{[this] { return presentation; }};
  std::map<int, bool> enabled;
  std::map<int, bool> checked;
};

TEST_F(PickUpStylesDlgTest, TheOfferedPartsAreEnabledAndOkTakesTheCheckedOnes) {
  Select({qxKindRectangle});
  ASSERT_EQ(Run({IDC_PICKUP_BORDER, IDC_PICKUP_EXIT, IDC_PICKUP_TIMELINE, IDC_PICKUP_GENERAL}, IDOK), IDOK);
  for (const auto& box : bxCPickUpStylesDlg::kBoxes) {
    SCOPED_TRACE(box.id);
    EXPECT_EQ(enabled[box.id], styles.IsAvailable(box.kind, box.bit) != FALSE);
    EXPECT_FALSE(checked[box.id]);
  }
  EXPECT_TRUE(enabled[IDC_PICKUP_FILL]);
  EXPECT_FALSE(enabled[IDC_PICKUP_FONT]);
  EXPECT_EQ(styles.GetChosen(bxPickDrawing), 2u);
  EXPECT_EQ(styles.GetChosen(bxPickText), 0u);
  EXPECT_EQ(styles.GetChosen(bxPickTransition), 6u);
  EXPECT_EQ(styles.GetChosen(bxPickInteraction), 0u);
  EXPECT_EQ(styles.GetChosen(bxPickGeneral), 1u);
}

TEST_F(PickUpStylesDlgTest, CancelKeepsTheChoice) {
  Select({qxKindRectangle});
  styles.ChoosePart(bxPickDrawing, 1);
  ASSERT_EQ(Run({IDC_PICKUP_BORDER, IDC_PICKUP_SHADOW}, IDCANCEL), IDCANCEL);
  EXPECT_EQ(styles.GetChosen(bxPickDrawing), 1u);
}

TEST_F(PickUpStylesDlgTest, TwoSelectedItemsDisableEveryBox) {
  Select({qxKindRectangle, qxKindEllipse});
  ASSERT_EQ(Run({IDC_PICKUP_FILL}, IDOK), IDOK);
  for (const auto& box : bxCPickUpStylesDlg::kBoxes) EXPECT_FALSE(enabled[box.id]) << box.id;
  for (int kind = 0; kind < bxPickKindCount; ++kind) EXPECT_EQ(styles.GetChosen(kind), 0u);
}

TEST_F(PickUpStylesDlgTest, TheDialogLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  Select({qxKindText});
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "pickup_styles";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / "pickup_styles.png").string();
  ScriptedPickUp dialog(styles, nullptr);
  dialog.body = [&](ScriptedPickUp& d) {
    ::SendMessageA(::GetDlgItem(d.m_hWnd, IDC_PICKUP_FILL), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(d.m_hWnd, IDC_PICKUP_FONT), BM_CLICK, 0, 0);
    qndtest::PumpMessages();
    ::UpdateWindow(d.m_hWnd);
    EXPECT_TRUE(platform::display::SaveWindowPng(d.m_hWnd, shot));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/pickup_styles.png"), "0");
}

}  // namespace
