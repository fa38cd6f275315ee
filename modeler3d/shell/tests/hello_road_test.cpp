// The 3D program end to end by keys and clicks alone, as a person makes
// "Hello": a blank project from New Model, the word typed with the Text
// tool, bevelled from the Bevel gallery, rendered, saved, a new blank
// project, and the word reopened from the recent list, the same objects,
// file and picture again.
#include <gtest/gtest.h>

#include <platform/display.h>
#include <platform/user/commdlg.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "galleries/bevel_gallery.h"
#include "geometry/model_records.h"
#include "geometry/model_store.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "images/file_path.h"
#include "output/image_output_options.h"
#include "scene/selection_filters.h"
#include "shell/app/new_model_ids.h"
#include "shell/document/last_render.h"
#include "shell/document/main_frame.h"
#include "shell/frame/splash_window.h"
#include "tools/text_tool.h"
#include "torvex_app_fixture.h"
#include "views/model_view.h"

namespace {

using namespace torvextest;
namespace display = platform::display;

enum : UINT { kTextButton = 40077, kSelectionButton = 110 };

// What a scene is made of: each object's name, kind, place in the
// hierarchy, model sizes and bevel part.
using ObjectSummary = std::tuple<std::string, std::uint32_t, int, int, int, int, int, int>;

std::vector<ObjectSummary> Summary() {
  std::vector<ObjectSummary> objects;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& r = *GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(r)) continue;
    int polygons = -1, vertices = -1, edges = -1;
    if (ObjectKind(r) == kKindMesh && r.dataIndex >= 0) {
      const ModelRecord* model = GetModelRecord(r.dataIndex);
      polygons = model->polygonCount;
      vertices = model->vertexCount;
      edges = model->edgeCount;
    }
    objects.emplace_back(std::string(r.name, strnlen(r.name, sizeof r.name)), ObjectKind(r), r.firstChild >= 0,
                         r.partIndex, polygons, vertices, edges, r.nextSibling >= 0);
  }
  return objects;
}

class TorvexHelloRoad : public TorvexAppTest {
 protected:
  CMainFrame& Frame() { return *dynamic_cast<CMainFrame*>(app_->m_pMainWnd); }
  void Click(HWND window, POINT at) {
    ::ClientToScreen(window, &at);
    display::InjectMouse(at.x, at.y);
    display::InjectMouse(at.x, at.y, display::Button::Left, true);
    display::InjectMouse(at.x, at.y, display::Button::Left, false);
    PumpApp();
  }
  void ClickPaletteButton(UINT id) {
    ColumnToolBar& palette = Frame().GetToolPalette();
    RECT r{};
    palette.GetItemRect(palette.CommandToIndex(id), &r);
    Click(palette.m_hWnd, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  static void Key(UINT key, UINT held = 0) {
    if (held) display::InjectKey(held, true);
    display::InjectKey(key, true);
    display::InjectKey(key, false);
    if (held) display::InjectKey(held, false);
  }
  static void Type(const std::string& text) {
    for (const char c : text) display::InjectChar(c);
  }
  // A click in the middle of a dialog's control.
  static void ClickControl(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    display::InjectMouse(x, y);
    display::InjectMouse(x, y, display::Button::Left, true);
    display::InjectMouse(x, y, display::Button::Left, false);
  }
  static std::function<void(HWND)> ClickItem(int id) {
    return [id](HWND dialog) { ClickControl(::GetDlgItem(dialog, id)); };
  }
  static std::function<void(HWND)> Press(UINT key) {
    return [key](HWND) { Key(key); };
  }
  // The name typed into the file dialog's name box, then Enter.
  static std::function<void(HWND)> TypeName(const std::string& name) {
    return [name](HWND dialog) {
      ::SetFocus(::GetDlgItem(dialog, edt1));
      Type(name);
      Key(VK_RETURN);
    };
  }
  // The road's making of the word: a blank project from New Model, "Hello"
  // typed with the Text tool, the Selection tool, Ctrl+B with the Bevel
  // gallery's fourth cell. Gives the objects made.
  void MakeHello(std::vector<ObjectSummary>& made) {
    startSteps_ = {ClickItem(IDC_NEW_BLANK), Press(VK_RETURN)};
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Summary().empty() || std::get<1>(Summary().front()) != kKindMesh);

    // The splash of the start goes at the first key, which does nothing else.
    ASSERT_NE(SplashWindow::Current(), nullptr);
    Key(VK_SHIFT);
    PumpApp();
    ASSERT_EQ(SplashWindow::Current(), nullptr);
    ClickPaletteButton(kTextButton);
    ASSERT_EQ(Frame().CurrentToolId(), 117u) << "the text button makes the Text tool current";
    ZTModelView* view = Frame().GetActiveModelView();
    ASSERT_NE(view, nullptr);
    Click(view->m_hWnd, {180, 260});
    Type("Hello");
    PumpApp();
    ASSERT_NE(TheTextTool().Font(), nullptr);
    EXPECT_EQ(TheTextTool().Font()->EntryCount(), 5);
    Key(VK_ESCAPE);
    PumpApp();
    ClickPaletteButton(kSelectionButton);
    ASSERT_EQ(Frame().CurrentToolId(), kSelectionButton);

    // Ctrl+B: the Bevel gallery, its fourth cell, OK.
    DriveDialogs({[](HWND dialog) {
                    auto* bevel = dynamic_cast<BevelDialog*>(CWnd::FromHandle(dialog));
                    ASSERT_NE(bevel, nullptr);
                    ClickControl(bevel->Gallery().Cell(3).m_hWnd);
                  },
                  Press(VK_RETURN)});
    Key('B', VK_CONTROL);
    PumpApp();
    made = Summary();
    int bevelled = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      if (ObjectInUse(*r) && ObjectKind(*r) == kKindMesh && !IsFlatMeshObject(r)) ++bevelled;
    }
    EXPECT_EQ(bevelled, 5) << "the five letters";
  }
  std::vector<std::uint8_t> Rendered() const { return Doc()->GetLastRender().Pixels(); }
};

TEST_F(TorvexHelloRoad, HelloTypedBevelledRenderedSavedAndReopenedIsTheSameAgain) {
  QND_REQUIRE_PROGRAMS("compare");
  std::vector<ObjectSummary> made;
  MakeHello(made);
  ASSERT_FALSE(HasFatalFailure());

  Key(VK_F4);
  PumpApp();
  const std::vector<std::uint8_t> first = Rendered();
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(Doc()->GetLastRender().Save(In("first.png").c_str(), ImageOutputOptions{}), 0);

  DriveDialogs({TypeName(In("PROJECTS\\Hello.3dt"))});
  Key('S', VK_CONTROL);
  PumpApp();
  ASSERT_TRUE(fs::exists(folder_ / "PROJECTS" / "Hello.3dt"));
  const std::vector<char> saved = Bytes(folder_ / "PROJECTS" / "Hello.3dt");
  const std::vector<char> savedModel = Bytes(folder_ / "PROJECTS" / "Hello.MDL");

  DriveDialogs({ClickItem(IDC_NEW_BLANK), Press(VK_RETURN)});
  Key('N', VK_CONTROL);
  PumpApp();
  EXPECT_NE(Summary(), made) << "a blank project";
  EXPECT_STREQ(Doc()->GetPathName(), "");

  // Alt+F, then the first recent file.
  Key('F', VK_MENU);
  Key('1');
  PumpApp();
  EXPECT_STREQ(Doc()->GetPathName(), In("PROJECTS\\Hello.3dt").c_str());
  // The same objects, in the order the reader gives them their places.
  std::vector<ObjectSummary> reopened = Summary(), before = made;
  std::sort(reopened.begin(), reopened.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(reopened, before);

  Key('S', VK_CONTROL);
  PumpApp();
  EXPECT_EQ(Bytes(folder_ / "PROJECTS" / "Hello.3dt"), saved) << "saving again writes the same bytes";
  EXPECT_EQ(Bytes(folder_ / "PROJECTS" / "Hello.MDL"), savedModel) << "the models read back are written as made";

  Key(VK_F4);
  PumpApp();
  ASSERT_EQ(Doc()->GetLastRender().Save(In("again.png").c_str(), ImageOutputOptions{}), 0);
  EXPECT_EQ(qndtest::CommandOutput("compare -metric AE '" + (folder_ / "first.png").string() + "' '" +
                                   (folder_ / "again.png").string() + "' null: 2>&1"),
            "0");
  EXPECT_TRUE(BoxTexts().empty()) << (boxes_.empty() ? "" : boxes_[0].text);
}

// The sample project is what the road makes: the same objects, models and
// bevel parts.
TEST_F(TorvexHelloRoad, TheSampleProjectIsTheRoadsHello) {
  std::vector<ObjectSummary> made;
  MakeHello(made);
  ASSERT_FALSE(HasFatalFailure());
  // The road's word is put away unsaved.
  Doc()->SetSceneModified(0);
  FilePath sampleFile;
  ASSERT_TRUE(sampleFile.Set(In("PROJECTS\\Sample.3dt").c_str()));
  app_->OpenByKind(sampleFile, TRUE);
  PumpApp();
  ASSERT_STREQ(Doc()->GetPathName(), In("PROJECTS\\Sample.3dt").c_str()) << (boxes_.empty() ? "" : boxes_[0].text);
  std::vector<ObjectSummary> sample = Summary();
  std::sort(sample.begin(), sample.end());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(sample, made);
  EXPECT_TRUE(BoxTexts().empty()) << (boxes_.empty() ? "" : boxes_[0].text);
}

}  // namespace
