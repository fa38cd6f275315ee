/*
 * Builds what the chart tests work on and compares the windows they open with stored pictures.
 * SetUp prepares the control classes and the engine; after that the helpers add charts and
 * pictographs to the open presentation and read or write single chart fields through the engine's
 * attribute blocks, where a state entry marks which value is meant. The picture helpers redraw a
 * window, save it under the test folder and return the difference from the golden file as text.
 * RunSheetOn opens the properties sheet modally and runs a test's code on one of its pages.
 */
#include "charts_fixture.h"

#include <qnden50/editing.h>

#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include "charts/chart_sample.h"
#include "charts/chart_sheet.h"
#include "controls/formatted_edit.h"
#include "controls/preview_ctrl.h"
#include "controls/unit_edit.h"
#include "objdlg/style_attrs.h"
#include "objects/object_creation.h"

void ChartsFixture::SetUp() {
  // Windows cannot create a dialog whose template names an unregistered control class, so the
  // classes come before anything that opens a window.
  RegisterPreviewCtrlClass();
  RegisterFormattedEditClass();
  RegisterUnitEditClass();
  EngineFixture::SetUp();
}

qxObject* ChartsFixture::AddChart(int series, int values) {
  qxObject* chart = AddSampleChart(presentation, slide, series, values);
  // Expectations are used here because a googletest ASSERT cannot return from a function that has
  // a result. The datasheet member follows the chart added last.
  EXPECT_NE(chart, nullptr);
  EXPECT_EQ(qxGetChartDatasheet(chart, &sheet), qxOK);
  return chart;
}

int ChartsFixture::ChartType(qxObject* chart) {
  qxChartAttrs attrs{};
  attrs.states[0] = qxStateValid;
  EXPECT_EQ(qxGetChartAttrs(chart, &attrs), qxOK);
  // Only the low 16 bits are the type code: 0x8007 comes through whole and anything above it is
  // dropped.
  return static_cast<int>(attrs.values[0] & 0xFFFF);
}

void ChartsFixture::SetType(qxObject* chart, int type) {
  qxChartAttrs attrs{};
  // Only entry 0 is marked valid, so the chart's other attributes are not part of the change. A
  // failed ASSERT here leaves this helper but not the test, so callers that depend on the type
  // read it back.
  attrs.states[0] = qxStateValid;
  attrs.values[0] = type;
  ASSERT_EQ(qxSetChartAttrs(chart, &attrs), qxOK);
  qxRefreshObject(chart);
}

LONG ChartsFixture::ChartField(qxObject* chart, int field) {
  qxChartAttrs attrs{};
  attrs.states[field] = qxStateValid;
  EXPECT_EQ(qxGetChartAttrs(chart, &attrs), qxOK);
  return attrs.values[field];
}

// Unlike SetType, this does not refresh the chart after the change.
void ChartsFixture::SetChartField(qxObject* chart, int field, LONG value) {
  qxChartAttrs attrs{};
  attrs.states[field] = qxStateValid;
  attrs.values[field] = value;
  ASSERT_EQ(qxSetChartAttrs(chart, &attrs), qxOK);
}

std::string ChartsFixture::SaveFormat(qxObject* chart, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  EXPECT_EQ(SaveChartFormat(presentation, chart, windowsPath(file)), qxOK);
  return windowsPath(file);
}

int ChartsFixture::FormatCount() {
  qxIterator walk{};
  walk.kind = qxWalkCharts;
  int count = 0;
  qxObject* chart = nullptr;
  // The walk ends on a status other than qxOK or on a null chart, whichever comes first; an empty
  // presentation gives 0.
  for (LONG status = qxGetFirst(presentation, &walk, &chart); status == qxOK && chart != nullptr;
       status = qxGetNext(&walk, &chart))
    ++count;
  return count;
}

qxObject* ChartsFixture::AddPictograph(const char* name, bool horizontal, int items) {
  static constexpr COLORREF kColors[] = {RGB(40, 120, 200), RGB(200, 80, 40), RGB(60, 160, 70)};
  std::vector<qxObject*> shapes;
  for (int i = 0; i < items; ++i) {
    qxObject* shape = addItem(qxKindRectangle);
    const LONG width = horizontal ? 2 * kInch : kInch, height = horizontal ? kInch : 2 * kInch;
    // Items stand in a row a quarter inch apart. Horizontal ones are 2 inches wide, so the third
    // starts at 2 * 2.25 = 4.5 inches; upright ones are 1 inch wide and the third starts at 2.5.
    setFrame(shape, i * (width + kInch / 4), 0, width, height);
    bxCStyleAttrs style;
    style.fillKindState = style.fillColor1State = qxStateValid;
    style.fillKind = qxFillColors;
    // The colours repeat after three items, so neighbours differ.
    style.fillColor1 = kColors[i % 3];
    EXPECT_EQ(qxSetObjectStyle(shape, &style), qxOK);
    shapes.push_back(shape);
  }
  qxObject* list = nullptr;
  EXPECT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
  // Each shape goes in at the end, so the list keeps the order in which the shapes were made.
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  for (qxObject* shape : shapes) EXPECT_EQ(qxInsertObject(list, shape, &last), qxOK);
  detached.push_back(list);
  qxObject* pictograph = nullptr;
  EXPECT_EQ(CreatePictograph(presentation, &pictograph, list), qxOK);
  qxNameAttrs naming{};
  naming.nameState = qxStateValid;
  naming.name = name;
  EXPECT_EQ(qxSetObjectName(pictograph, &naming), qxOK);
  qxPictographAttrs attrs{};
  // The state is marked for upright pictographs too, so that the 0 is really written and not left
  // to a default.
  attrs.states[2] = qxStateValid;
  attrs.horizontal = horizontal ? 1 : 0;
  EXPECT_EQ(qxSetPictographProperties(reinterpret_cast<qxPictograph*>(pictograph), &attrs), qxOK);
  return pictograph;
}

std::filesystem::path ChartsFixture::Folder(const char* name) {
  const std::filesystem::path path = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "charts" / name;
  // The folder is emptied on each call, so asking for the same name again deletes the files saved
  // there before. QND_TEST_TMP must be set, because its value goes straight into the path.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

std::string ChartsFixture::Golden(HWND window, const std::string& name) {
  // Pending messages are handled before and after the forced redraw, so that the picture shows the
  // window's settled state.
  qndtest::PumpMessages();
  ::RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  qndtest::PumpMessages();
  const std::filesystem::path shot = Folder("pictures") / name;
  EXPECT_TRUE(platform::display::SaveWindowPng(window, shot.string()));
  const std::string golden = std::string(GOLDEN_DIR) + "/" + name;
  // In update mode the new picture replaces the golden file first, so the comparison below is then
  // made against its own copy.
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr)
    std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
  return qndtest::GoldenDifference(shot.string(), golden);
}

// A popup is a window of its own and would be missing from a picture of the other one, so the
// whole screen is saved and cut to the rectangle around both.
std::string ChartsFixture::ScreenGolden(HWND window, HWND popup, const std::string& name) {
  qndtest::PumpMessages();
  for (HWND shown : {window, popup})
    ::RedrawWindow(shown, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  qndtest::PumpMessages();
  RECT area{};
  RECT other{};
  ::GetWindowRect(window, &area);
  ::GetWindowRect(popup, &other);
  ::UnionRect(&area, &area, &other);
  // The folder is fetched once and kept, because a second call would delete the screen picture
  // before it is cropped.
  const std::filesystem::path folder = Folder("pictures");
  const std::filesystem::path screen = folder / ("screen_" + name);
  const std::filesystem::path shot = folder / name;
  EXPECT_TRUE(platform::display::SaveScreenPng(screen.string()));
  // An area from 10, 20 to 330, 220 becomes "320x200+10+20": the size, then the offset of the
  // corner.
  const std::string geometry = std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top) +
                               "+" + std::to_string(area.left) + "+" + std::to_string(area.top);
  EXPECT_EQ(qndtest::CommandOutput("convert '" + screen.string() + "' -crop " + geometry + " +repage '" +
                                   shot.string() + "'"),
            "");
  return qndtest::GoldenDifference(shot.string(), std::string(GOLDEN_DIR) + "/" + name);
}

void ChartsFixture::RunSheetOn(qxObject* chart, int slot,
                               const std::function<void(bxCChartPropertiesSheet&, bxCChartPage&)>& body) {
  qndtest::ScriptedDialog<bxCChartPropertiesSheet> sheet(presentation, chart, nullptr);
  ASSERT_TRUE(sheet.CreatePages());
  sheet.body = [&](qndtest::ScriptedDialog<bxCChartPropertiesSheet>& shown) {
    shown.SetActivePage(slot);
    auto* page = dynamic_cast<bxCChartPage*>(shown.GetActivePage());
    // An expectation, not an assertion: when the slot holds no chart page the body is skipped, but
    // EndDialog must still be reached or DoModal would not return.
    EXPECT_NE(page, nullptr);
    if (page != nullptr) body(shown, *page);
    shown.EndDialog(IDCANCEL);
  };
  sheet.DoModal();
}
