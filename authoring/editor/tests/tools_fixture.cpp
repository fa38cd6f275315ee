/*
 * Drives the slide editor through injected mouse and key input on a virtual clock, and builds the
 * pictures and media that tests act on. SetUp stores the view and tool host that the other helpers
 * use, so it has to succeed first. Mouse gestures are built from small steps that turn client
 * points into screen points, inject them and pump the queue before returning. Press and
 * DoubleClick also advance the clock, and that decides whether two presses pair up. The geometry
 * readers go the other way, from page measures to client pixels or inches.
 */
#include "tools_fixture.h"

#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <fstream>
#include <string>

#include <qndtest/outside_tools.h>

#include "media/media_import.h"
#include "objects/measures.h"

namespace qndtest_editor {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

void ToolsTest::SetUp() {
  // The clock goes in before the base sets up, so that whatever the base starts already runs on
  // virtual time.
  clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  EditorTest::SetUp();
  // A failed ASSERT in the base only returns from the base's own SetUp, so the failure has to be
  // checked here before going on.
  if (HasFatalFailure()) return;
  MakeTabView(800, 600);
  view = Editor(BX_VIEW_SLIDE);
  ASSERT_NE(view, nullptr);
  host = view->GetToolHost();
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(view->SetZoom(500), 1);
  view->SetFocus();
  qndtest::PumpMessages();
}

// Undoes SetUp in reverse: Scroll Lock is released by an injected key while the base's part still
// stands, and the virtual clock is taken out last.
void ToolsTest::TearDown() {
  SetScrollLock(false);
  EditorTest::TearDown();
  platform::SetClockSource(nullptr);
}

namespace {

POINT ScreenOf(CWnd* wnd, POINT p) {
  ::ClientToScreen(wnd->GetSafeHwnd(), &p);
  return p;
}

}  // namespace

void ToolsTest::MoveTo(POINT p) {
  const POINT s = ScreenOf(view, p);
  InjectMouse(s.x, s.y);
  qndtest::PumpMessages();
}

void ToolsTest::Press(POINT p, Button button) {
  // Far enough apart that two presses are no double click.
  clock->advance(1000);
  const POINT s = ScreenOf(view, p);
  InjectMouse(s.x, s.y, button, true);
  qndtest::PumpMessages();
}

void ToolsTest::ReleaseAt(POINT p, Button button) {
  const POINT s = ScreenOf(view, p);
  InjectMouse(s.x, s.y, button, false);
  qndtest::PumpMessages();
}

void ToolsTest::Click(POINT p) {
  MoveTo(p);
  Press(p);
  ReleaseAt(p);
}

// The second press is injected directly, because Press would advance the clock by 1000. This way
// it follows the first press by 10 at the same point.
void ToolsTest::DoubleClick(POINT p) {
  Click(p);
  clock->advance(10);
  const POINT s = ScreenOf(view, p);
  InjectMouse(s.x, s.y, Button::Left, true);
  InjectMouse(s.x, s.y, Button::Left, false);
  qndtest::PumpMessages();
}

void ToolsTest::Drag(POINT from, POINT to) {
  MoveTo(from);
  Press(from);
  // The stop halfway gives the tool a move inside the drag before the final one: from (0, 0) to
  // (100, 40) it is at (50, 20).
  MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
  MoveTo(to);
  ReleaseAt(to);
}

void ToolsTest::KeyDown(UINT key) {
  InjectKey(key, true);
  qndtest::PumpMessages();
}

void ToolsTest::KeyUp(UINT key) {
  InjectKey(key, false);
  qndtest::PumpMessages();
}

void ToolsTest::Key(UINT key) {
  KeyDown(key);
  KeyUp(key);
}

void ToolsTest::SetScrollLock(bool on) {
  // The low bit of GetKeyState is the toggle state. The key is pressed only when that differs from
  // `on`, so asking twice for the same state does not flip it back.
  if (((::GetKeyState(VK_SCROLL) & 1) != 0) != on) Key(VK_SCROLL);
}

POINT ToolsTest::ClientAt(LONG x, LONG y) {
  POINT p{};
  const qxMeasure mx{qxUnitInches, x};
  const qxMeasure my{qxUnitInches, y};
  view->PageToClient(0, &p.x, &mx);
  view->PageToClient(1, &p.y, &my);
  return p;
}

COLORREF ToolsTest::ColourAt(POINT p) {
  view->UpdateWindow();
  HDC dc = ::GetDC(view->GetSafeHwnd());
  const COLORREF colour = ::GetPixel(dc, p.x, p.y);
  ::ReleaseDC(view->GetSafeHwnd(), dc);
  return colour;
}

POINT ToolsTest::TopLeft(qxObject* item) {
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
  EXPECT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
  POINT p{};
  view->PageToClient(0, &p.x, &geometry.frame[0]);
  view->PageToClient(1, &p.y, &geometry.frame[1]);
  return p;
}

std::array<LONG, 4> ToolsTest::Frame(qxObject* item) {
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  EXPECT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
  return {MeasureToFixedInches(geometry.frame[0]), MeasureToFixedInches(geometry.frame[1]),
          MeasureToFixedInches(geometry.frame[2]), MeasureToFixedInches(geometry.frame[3])};
}

std::vector<qxObject*> ToolsTest::Selected() {
  std::vector<qxObject*> items;
  bxCIterator walk;
  qxObject* item = nullptr;
  for (LONG s = FindFirstMember(view->GetItemSelection(), &walk, &item); s == qxOK && item != nullptr;
       s = qxGetNext(&walk, &item))
    items.push_back(item);
  return items;
}

std::vector<qxObject*> ToolsTest::TopItems(qxObject* page) {
  std::vector<qxObject*> items;
  qxIterator walk{};
  walk.kind = qxWalkTopItems;
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(page, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
    items.push_back(item);
  return items;
}

void ToolsTest::Select(qxObject* item) {
  ASSERT_EQ(qxSelect(view->GetPort(), view->GetCurrentPage(), item, 0), qxOK);
  qndtest::PumpMessages();
  view->RestoreTool();
}

void ToolsTest::Lock(qxObject* item) {
  // The engine reports a transparent item locked in every way.
  qxStyleAttrs style{};
  style.transparencyState = qxStateValid;
  style.transparency = 1;
  ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK);
  // Both bits have to be set; comparing with the whole mask fails if only one of them is.
  ASSERT_EQ(GetLockFlags(item) & (kLockPlacement | kLockEditing), kLockPlacement | kLockEditing);
}

// Writes a 24-bit BMP by hand, loads it as a picture and inserts the result last in the
// presentation. A row takes 48 * 3 = 144 bytes, already a multiple of four, so no padding is
// needed.
qxObject* ToolsTest::MakePictureResource(const char* fileName) {
  const int side = 48;
  const int rowBytes = side * 3;
  std::string bmp = "BM";
  auto little = [&bmp](DWORD value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // File header: total size 14 + 40 + 6912 = 6966, then the pixel data's offset, 54. `little`
  // writes the low byte first, as BMP requires.
  little(14 + 40 + rowBytes * side, 4), little(0, 4), little(14 + 40, 4);
  little(40, 4), little(side, 4), little(side, 4), little(1, 2), little(24, 2), little(0, 4);
  // 3780 pixels per metre is about 96 per inch, which makes 48 pixels half an inch.
  little(rowBytes * side, 4), little(3780, 4), little(3780, 4), little(0, 4), little(0, 4);
  bmp += std::string(rowBytes * side, '\x40');
  const std::filesystem::path path = folder / fileName;
  std::ofstream(path, std::ios::binary) << bmp;
  std::string name = "C:" + path.string();
  for (char& c : name)
    if (c == '/') c = '\\';
  const char* source = name.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kPicture;
  load.target = Presentation();
  EXPECT_EQ(qxLoadPresentation(&load), qxOK);
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  qxInsertObject(Presentation(), load.result, &last);
  return load.result;
}

qxObject* ToolsTest::AddPicture(qxObject* page, LONG left, LONG top, LONG width, LONG height) {
  // Made on first use and then shared by all pictures that the test adds.
  if (m_pPictureResource == nullptr) m_pPictureResource = MakePictureResource("square.bmp");
  qxObject* picture = AddItem(page, qxItemType(qxKindPicture), left, top, width, height);
  EXPECT_EQ(qxSetLinkedObject(picture, m_pPictureResource, nullptr), qxOK);
  return picture;
}

qxObject* ToolsTest::LoadMadeMedium(const char* fileName, const std::string& make, WORD mediaFlag) {
  const std::string path = (folder / fileName).string();
  // The quoted path is appended straight to `make`, so `make` has to end where an argument can
  // follow. It must also print nothing itself, because the output has to be exactly "made".
  if (qndtest::CommandOutput(make + "'" + path + "' && echo made") != "made\n") return nullptr;
  qxObject* resource = nullptr;
  return LoadMediaFileAsResource(path.c_str(), mediaFlag, &resource, Presentation(), nullptr, nullptr) ? resource
                                                                                                      : nullptr;
}

LONG ToolsTest::VolumeOf(qxObject* object) {
  qxMediaProps media{};
  media.states[qxMfVolume] = qxStateValid;
  return qxGetMediaProperties(object, &media) == qxOK && media.states[qxMfVolume] == qxStateValid ? media.volume
                                                                                                  : -1;
}

}  // namespace qndtest_editor
