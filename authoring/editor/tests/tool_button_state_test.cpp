// The rule the Tools bar's buttons follow: which tools apply to the page
// kind and the selection, and that only the current tool is checked.
#include "editor/tool_button_state.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. A row may leave out the last members of view, which then take their
// defaults; the third tells whether the selection can take a path, the fourth whether the 3D
// program is there.
struct Case {
  const char* what;
  int tool;
  bxToolViewFacts view;
  // Enabled comes first, then checked. With bxToolText current, the select button's row expects
  // {true, false}: usable but not pressed in.
  bxToolButtonState expected;
};

// A tool limited by page kind has rows on both sides of its limit: chart is expected on kSlides
// and refused on kMasters and kPrint, while the print-master templates are expected on kPrint
// alone.
constexpr int kSlides = BX_EDIT_SLIDES;
constexpr int kPrint = BX_EDIT_PRINT_MASTERS;
constexpr int kMasters = BX_EDIT_MASTERS;

TEST(ToolButtonStateTest, EachToolAppliesWhereItsTableSays) {
  const Case cases[] = {
      {"select on a slide, current", bxToolSelect, {kSlides, bxToolSelect}, {true, true}},
      {"select on a print master", bxToolSelect, {kPrint, bxToolText}, {true, false}},
      {"path without a selection", bxToolPath, {kSlides, bxToolSelect, false}, {false, false}},
      {"path on a selection that takes it", bxToolPath, {kSlides, bxToolSelect, true}, {true, false}},
      {"path on a master slide", bxToolPath, {kMasters, bxToolSelect, true}, {true, false}},
      {"path on a print master", bxToolPath, {kPrint, bxToolSelect, true}, {false, false}},
      {"path current", bxToolPath, {kSlides, bxToolPath, true}, {true, true}},
      {"text current", bxToolText, {kSlides, bxToolText}, {true, true}},
      {"text on a print master", bxToolText, {kPrint, bxToolSelect}, {true, false}},
      {"bezier", bxToolBezier, {kPrint, bxToolSelect}, {true, false}},
      {"shape current on a master", bxToolShape, {kMasters, bxToolShape}, {true, true}},
      {"button", bxToolButton, {kPrint, bxToolSelect}, {true, false}},
      {"chart on a slide", bxToolChart, {kSlides, bxToolSelect}, {true, false}},
      {"chart on a master slide", bxToolChart, {kMasters, bxToolSelect}, {false, false}},
      {"chart on a print master", bxToolChart, {kPrint, bxToolSelect}, {false, false}},
      {"picture", bxToolPicture, {kPrint, bxToolSelect}, {true, false}},
      {"animation current", bxToolAnimation, {kSlides, bxToolAnimation}, {true, true}},
      {"sound on a master slide", bxToolSound, {kMasters, bxToolSelect}, {true, false}},
      {"sound on a print master", bxToolSound, {kPrint, bxToolSelect}, {false, false}},
      {"movie on a print master", bxToolMovie, {kPrint, bxToolSelect}, {true, false}},
      {"print-master templates on a slide", bxToolPrintMaster, {kSlides, bxToolSelect}, {false, false}},
      {"print-master templates on a master", bxToolPrintMaster, {kMasters, bxToolSelect}, {false, false}},
      {"print-master templates on a print master", bxToolPrintMaster, {kPrint, bxToolSelect}, {true, false}},
      {"tool 12", 12, {kPrint, bxToolSelect}, {true, false}},
      {"component tool current", bxToolPlacement, {kSlides, bxToolPlacement}, {true, true}},
      {"3D text without the 3D program", bxTool3DText, {kSlides, bxToolSelect, false, false}, {false, false}},
      {"3D text with the 3D program", bxTool3DText, {kPrint, bxToolSelect, false, true}, {true, false}},
      {"tool 15", 15, {kSlides, bxToolSelect}, {true, false}},
  };
  for (const Case& c : cases) {
    // All rows share the same two checks, so the row's text is what tells a failure's reader which
    // one broke.
    SCOPED_TRACE(c.what);
    // The answer comes from the tool and the facts passed in, so a row needs no window or
    // document.
    const bxToolButtonState state = bxToolButtonStateOf(c.tool, c.view);
    // Both flags use EXPECT, so a wrong row is reported and the rows after it still run.
    EXPECT_EQ(state.enabled, c.expected.enabled);
    EXPECT_EQ(state.checked, c.expected.checked);
  }
}

}  // namespace
