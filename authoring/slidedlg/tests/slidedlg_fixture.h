// A presentation of a few slides made through the engine, the dialog
// controls the program registers at start-up, and the snapshot of a
// dialog compared with its reviewed golden picture.
#pragma once

#include "controls/unit_edit.h"
#include "web/preview_ctrl.h"

#include <gtest/gtest.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

constexpr LONG kInch = 0x10000;

class SlideDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUnitEditClass();
    RegisterPreviewCtrlClass();
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
    ASSERT_NE(slide, nullptr);
  }
  void TearDown() override {
    for (auto it = detached.rbegin(); it != detached.rend(); ++it) qxDisposeObject(*it);
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
  }

  static std::string Snapshot(HWND window, const char* name) {
    qndtest::PumpMessages();
    ::RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qndtest::PumpMessages();
    const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "slidedlg";
    std::filesystem::create_directories(folder);
    const std::string shot = (folder / name).string();
    EXPECT_TRUE(platform::display::SaveWindowPng(window, shot));
    return qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);  // "0" when equal
  }

  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  std::vector<qxObject*> detached;
};
