// The Text tool with the system's real fonts on a headless model view: the
// ribbon's face and size boxes and setting 44, typing with its undo steps,
// Backspace, Esc and Enter, a face change and a zoom change while typing,
// and the selection the tool leaves behind.
#include <gtest/gtest.h>
#include <platform/afx/controls.h>
#include <platform/user.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_rotation.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "scene/selection_filters.h"
#include "tool_fixture.h"
#include "tools/text_tool.h"
#include "views/view_requests.h"

namespace toolstest {
namespace {

// The profile's binary settings kept in memory, and the fonts switch.
class SettingsRequests : public views::ViewRequests {
 public:
  bool GetBinarySetting(int id, void* buffer, int size) override {
    const auto it = stored.find(id);
    if (it == stored.end() || static_cast<int>(it->second.size()) != size) return false;
    std::memcpy(buffer, it->second.data(), it->second.size());
    return true;
  }
  void SetBinarySetting(int id, const void* data, int size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    stored[id].assign(bytes, bytes + size);
  }
  bool FontsSuppressed() override { return suppressFonts; }

  std::map<int, std::vector<std::uint8_t>> stored;
  bool suppressFonts = false;
};

// The fonts' view: the fixture's window and the camera's mapping.
class ViewTextServices : public TextFontServices {
 public:
  HWND ActiveModelView() override { return window; }
  void Request(int code) override { requests.push_back(code); }
  void Report(int code) override { reports.push_back(code); }
  double Zoom() override { return GetViewZoom(); }
  std::string OrientationSetting() override { return "LeftToRight"; }
  float GlyphDepth() override { return 0.0f; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override {
    double wx = 0, wy = 0, wz = 0;
    ScreenToWorldThroughCamera(x, y, depth, &wx, &wy, &wz);
    return {static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
  }
  HWND window = 0;
  std::vector<int> requests;
  std::vector<int> reports;
};

class TextToolTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    views::SetViewRequests(&requests);
    text.window = view->m_hWnd;
    InstallTextFontServices(&text);
    SetViewZoom(1.0);
    ASSERT_TRUE(faces.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS,
                             CRect(0, 0, 150, 150), &frame, 1001));
    ASSERT_TRUE(sizes.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_HASSTRINGS, CRect(0, 0, 50, 150), &frame,
                             1002));
    SceneChangedFlag = 0;
  }
  void TearDown() override {
    tool.reset();
    InstallTextFontServices(nullptr);
    views::SetViewRequests(nullptr);
    WorldReferenceObject = -1;
    TextEntryActive = 0;
    ToolFixture::TearDown();
  }
  // The ribbon filled and the tool active on the view, as the program
  // starts it.
  void Start() {
    tool = std::make_unique<TextTool>();
    tool->FillFaceBox(&faces);
    int low = 0, high = 0;
    tool->FillSizeBox(&sizes, 0, &low, &high);
    tool->Activate(view);
  }
  void Click(int x, int y) {
    CPoint p(x, y);
    tool->OnLButtonUp(&p);
  }
  void Type(const std::string& keys) {
    for (const char c : keys) tool->OnChar(static_cast<unsigned char>(c), 1, 0);
  }
  // The glyph objects of the scene, in handle order.
  static std::vector<std::int16_t> Glyphs() {
    std::vector<std::int16_t> out;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      if (ObjectInUse(*r) && ObjectKind(*r) == 0) out.push_back(static_cast<std::int16_t>(h));
    }
    return out;
  }
  std::string SelectedFace() {
    CString face;
    faces.GetLBText(faces.GetCurSel(), face);
    return static_cast<LPCSTR>(face);
  }
  TextToolSettings Stored() {
    TextToolSettings s;
    const auto& bytes = requests.stored.at(kTextToolSettingId);
    EXPECT_EQ(bytes.size(), 92u);
    std::memcpy(&s, bytes.data(), sizeof s);
    return s;
  }

  SettingsRequests requests;
  ViewTextServices text;
  CComboBox faces;
  CComboBox sizes;
  std::unique_ptr<TextTool> tool;
};

TEST_F(TextToolTest, TheFirstRunTakesTheFirstDefaultFaceListedAndStoresTheRecord) {
  Start();
  ASSERT_GT(faces.GetCount(), 0);
  EXPECT_EQ(SelectedFace(), "Arial");
  const TextToolSettings s = Stored();
  EXPECT_STREQ(s.faceName, "Arial");
  EXPECT_EQ(s.size, 140);
  EXPECT_EQ(s.bold, 1);
  EXPECT_EQ(s.italic, 0);
  CString size;
  sizes.GetWindowText(size);
  EXPECT_STREQ(size, "140");
  EXPECT_EQ(sizes.GetCount(), 31);
  ASSERT_NE(tool->Font(), nullptr);
  EXPECT_EQ(tool->Font()->weight, 700);
  EXPECT_TRUE(app.prompts.empty());
}

TEST_F(TextToolTest, AStoredFaceIsSelectedAndOneNotInstalledFallsToTheFirstEntry) {
  TextToolSettings s;
  std::strcpy(s.faceName, "DejaVu Serif");
  s.size = 60;
  s.bold = 0;
  requests.SetBinarySetting(kTextToolSettingId, &s, sizeof s);
  Start();
  EXPECT_EQ(SelectedFace(), "DejaVu Serif");
  EXPECT_EQ(tool->Settings().size, 60);
  EXPECT_EQ(tool->Font()->weight, 400);

  std::strcpy(s.faceName, "No Such Face");
  requests.SetBinarySetting(kTextToolSettingId, &s, sizeof s);
  faces.ResetContent();
  Start();
  EXPECT_EQ(faces.GetCurSel(), 0);
  CString first;
  faces.GetLBText(0, first);
  EXPECT_EQ(SelectedFace(), static_cast<LPCSTR>(first));
  EXPECT_STREQ(Stored().faceName, static_cast<LPCSTR>(first));
}

TEST_F(TextToolTest, SuppressedFontsLeaveTheListEmptyAndSaySo) {
  requests.suppressFonts = true;
  Start();
  EXPECT_EQ(faces.GetCount(), 0);
  ASSERT_EQ(app.prompts.size(), 1u);
  EXPECT_EQ(app.prompts[0].rfind("No TrueType fonts could be found on your system.", 0), 0u);
}

TEST_F(TextToolTest, TheSizeIsReadFromItsFirstThreeCharactersAndNoNumberMakesNoFont) {
  Start();
  sizes.SetWindowText("1000");
  tool->UpdateFont(0);
  EXPECT_EQ(tool->Settings().size, 100);
  EXPECT_EQ(Stored().size, 100);
  ASSERT_NE(tool->Font(), nullptr);

  sizes.SetWindowText("abc");
  tool->UpdateFont(0);
  EXPECT_EQ(tool->Settings().size, 0);
  EXPECT_EQ(tool->Font(), nullptr);
  const std::vector<std::uint8_t> before = SceneBytes();
  services.Clear();
  Click(100, 150);
  Type("Hi");
  EXPECT_EQ(SceneBytes(), before);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(TextToolTest, ClickingAndTypingMakesOneModelPerCharacterInsideItsUndoGroup) {
  Start();
  Click(60, 200);
  EXPECT_FALSE(tool->TypingEnded());
  services.Clear();
  const std::vector<std::uint8_t> before = SceneBytes();
  Type("Hello");
  EXPECT_NE(SceneBytes(), before);
  EXPECT_EQ(Glyphs().size(), 5u);
  EXPECT_EQ(SceneChangedFlag, 1);
  // Each key: the group opens, the character's model (and for the second
  // the group it makes) is recorded, the group closes, typing is named.
  const std::vector<int> steps = UndoSteps();
  int opens = 0, closes = 0, names = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == 46) ++opens;
    if (steps[i] == 47) {
      ++closes;
      ASSERT_LT(i + 1, steps.size());
      EXPECT_EQ(steps[i + 1], 1007);
    }
    if (steps[i] == 1007) ++names;
  }
  EXPECT_EQ(opens, 5);
  EXPECT_EQ(closes, 5);
  EXPECT_EQ(names, 5);
  EXPECT_EQ(steps.front(), 46);
  EXPECT_EQ(steps.back(), 1007);
  // The pen went right along the line.
  EXPECT_GT(PenX, LineStartX + 200);
}

TEST_F(TextToolTest, BackspaceEscapeAndEnter) {
  Start();
  Click(60, 200);
  Type("Hel");
  const std::int16_t penAfterTwo = [&] {
    Type("\b");
    return PenX;
  }();
  EXPECT_EQ(Glyphs().size(), 2u);
  Type("l");
  EXPECT_EQ(Glyphs().size(), 3u);
  EXPECT_GT(PenX, penAfterTwo);
  // Enter starts the next line below, at the line's start.
  const std::int16_t lineY = PenY;
  Type("\r");
  EXPECT_EQ(PenX, LineStartX);
  EXPECT_LT(PenY, lineY);
  Type("o");
  EXPECT_EQ(Glyphs().size(), 4u);
  // Esc ends typing: keys are ignored until the next click.
  Type("\x1b");
  EXPECT_TRUE(tool->TypingEnded());
  const std::vector<std::uint8_t> before = SceneBytes();
  Type("xyz");
  EXPECT_EQ(SceneBytes(), before);
  Click(60, 100);
  Type("a");
  EXPECT_EQ(Glyphs().size(), 5u);
  // Backspace after a click takes back characters of the new text only.
  Type("\b\b\b");
  EXPECT_EQ(Glyphs().size(), 4u);
}

TEST_F(TextToolTest, AFaceChangeWhileTypingRebuildsTheSameCharactersFromTheSameStart) {
  Start();
  Click(60, 200);
  const std::int16_t startX = PenX, startY = PenY;
  Type("Hello");
  const std::int16_t endInArial = PenX;
  faces.SelectString(-1, "DejaVu Serif");
  tool->UpdateFont(0);
  EXPECT_EQ(tool->Font()->faceName, "DejaVu Serif");
  EXPECT_EQ(tool->Font()->EntryCount(), 5);
  EXPECT_EQ(Glyphs().size(), 5u);
  EXPECT_EQ(LineStartX, startX);
  EXPECT_EQ(PenY, startY);
  // Another face, other advances.
  EXPECT_NE(PenX, endInArial);
  EXPECT_GT(PenX, startX);
  // Typing goes on in the new face.
  Type("!");
  EXPECT_EQ(Glyphs().size(), 6u);
}

TEST_F(TextToolTest, AZoomChangeWhileTypingKeepsTheCaretOnTheNextCharacter) {
  Start();
  Click(60, 200);
  Type("He");
  const CPoint caret = tool->CaretPoint();
  const std::int16_t penX = PenX, penY = PenY;
  const int height = tool->CaretHeight();
  tool->RememberInsertionPoint();
  SetViewZoom(2.0);
  tool->RescaleForZoom();
  // The pen is where the next character goes, in the zoomed view.
  double wx = 0, wy = 0, wz = 0;
  SetViewZoom(1.0);
  ScreenToWorldThroughCamera(penX, penY, 0, &wx, &wy, &wz);
  SetViewZoom(2.0);
  std::int16_t sx = 0, sy = 0;
  WorldToScreenThroughCamera(wx, wy, wz, &sx, &sy);
  EXPECT_LE(std::abs(PenX - sx), 1);
  EXPECT_LE(std::abs(PenY - sy), 1);
  EXPECT_NEAR(tool->Font()->pointSize, 280.0, 1e-9);
  EXPECT_GT(tool->CaretHeight(), height);
  EXPECT_EQ(tool->CaretPoint().x, PenX);
  (void)caret;
  SetViewZoom(1.0);
}

TEST_F(TextToolTest, LeavingTheToolSelectsTheTypedText) {
  Start();
  Click(60, 200);
  Type("Hi");
  TheSelectionManager().Reset();
  tool->Deactivate();
  EXPECT_EQ(TextEntryActive, 0);
  const std::int16_t text = tool->Font()->GetGroupObject();
  ASSERT_GE(text, 0);
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected) >= 1, true);
  EXPECT_NE(GetObjectRecord(text)->flags & kObjectSelected, 0u);
}

TEST_F(TextToolTest, TypeStringTypesTheWholeTextAndSelectsIt) {
  Start();
  Click(60, 200);
  tool->TypeString("3D", 1);
  EXPECT_EQ(Glyphs().size(), 2u);
  const std::int16_t text = tool->Font()->GetGroupObject();
  ASSERT_GE(text, 0);
  EXPECT_NE(GetObjectRecord(text)->flags & kObjectSelected, 0u);
}

}  // namespace
}  // namespace toolstest
