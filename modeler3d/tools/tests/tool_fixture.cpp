/*
 * Gives the tool tests a live window to work in and ways to read back what a tool did. SetUp
 * stacks a frame and a model view on the scene of the geometry fixture, and TearDown takes them
 * down before that scene goes. In between, the helpers add objects, select them, pump messages and
 * take snapshots. A test can compare scene bytes before and after an action, or look at the undo
 * steps picked from the recorded service calls.
 */
#include "tool_fixture.h"

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/element_table.h"
#include "geometry/tests/model_builder.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "scene/light_records.h"
#include "tools/tool.h"

namespace toolstest {

void ToolFixture::SetUp() {
  GeometryFixture::SetUp();
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
  platform::SetClockSource(clock);
  ASSERT_EQ(InitViewAndCamera(), 0);
  TheSelectionManager().Reset();
  ASSERT_TRUE(frame.Create(nullptr, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}));
  app.m_pMainWnd = &frame;
  view = new ZTModelView;
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, &frame,
                           AFX_IDW_PANE_FIRST));
  // The view deletes itself with its window, so the fixture must not delete it; destroying the
  // frame takes this child along.
  view->m_bAutoDelete = TRUE;
  frame.RecalcLayout();
  CRect client;
  view->GetClientRect(&client);
  // The layout has fitted the view to the frame, and the pixel sizes below hold only if it kept
  // the full width.
  ASSERT_EQ(client.Width(), kWidth);
  view->CreateOffscreenBitmap(kWidth, kHeight);
  // The viewport takes inclusive corners, 399 and 299, while the selection manager takes the sizes
  // 400 and 300.
  SetViewport(0, 0, kWidth - 1, kHeight - 1);
  TheSelectionManager().SetViewSize(kWidth, kHeight);
}

void ToolFixture::TearDown() {
  // Tools declared in a test body are already destroyed here, so the pointer is cleared before the
  // window is destroyed.
  CurrentTool = nullptr;
  if (::GetCapture()) ::ReleaseCapture();
  app.m_pMainWnd = nullptr;
  if (frame.m_hWnd) frame.DestroyWindow();
  platform::SetClockSource(nullptr);
  GeometryFixture::TearDown();
}

std::int16_t ToolFixture::Cube(float x, float y, float z, float size) {
  const float h = size / 2;
  // Corners 0 to 3 lie on the low z side and 4 to 7 above them in the same order; size 40 about
  // the origin spans -20 to 20 on each axis.
  const std::vector<ModelVertex> corners = {
      {x - h, y - h, z - h}, {x + h, y - h, z - h}, {x + h, y + h, z - h}, {x - h, y + h, z - h},
      {x - h, y - h, z + h}, {x + h, y - h, z + h}, {x + h, y + h, z + h}, {x - h, y + h, z + h}};
  return BuildModel(corners, {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}})
      .object;
}

std::int16_t ToolFixture::Light() {
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  return CreateLight(&light);
}

void ToolFixture::Select(std::int16_t handle) { TheSelectionManager().Select(handle, 1); }

std::vector<std::uint8_t> ToolFixture::SceneBytes() const {
  std::vector<std::uint8_t> bytes(sizeof(std::uint32_t));
  std::memcpy(bytes.data(), &ObjectTable.count, sizeof(std::uint32_t));
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    // Without what the selection manager caches in the records: the
    // matched mark of its last query and the window rectangles.
    ObjectRecord record = *GetObjectRecordRaw(static_cast<std::int16_t>(h));
    record.flags &= ~kObjectMatched;
    record.state &= ~kStateScreenRectValid;
    std::memset(record.screenRect, 0, sizeof record.screenRect);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
    bytes.insert(bytes.end(), raw, raw + sizeof(ObjectRecord));
  }
  return bytes;
}

CPoint ToolFixture::SelectionCentre() const {
  const WindowRect bounds = TheSelectionManager().GetBoundsRect(0);
  return CPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

std::vector<std::uint32_t> ToolFixture::WindowPixels() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kWidth;
  // A negative height makes the bitmap top-down, so the first pixel is the top left one.
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HDC memory = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HDC window = view->GetDCHandle();
  BitBlt(memory, 0, 0, kWidth, kHeight, window, 0, 0, SRCCOPY);
  view->ReleaseDCHandle(window);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> out(pixels, pixels + kWidth * kHeight);
  // The top byte carries no colour and would upset comparisons.
  for (std::uint32_t& p : out) p &= 0xFFFFFF;
  // The bitmap has to leave the DC before it can be deleted, and its pixels are copied out before
  // that.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return out;
}

void ToolFixture::Pump() {
  MSG message;
  while (::PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

std::vector<int> ToolFixture::UndoSteps() const {
  std::vector<int> steps;
  // Both kinds of call go into one list in the order they were made, so group marks and command
  // ids can be checked against each other.
  for (const RecordedCall& call : services.calls)
    if (call.name == "RecordUndo" || call.name == "SetLastCommandId") steps.push_back(call.code);
  return steps;
}

}  // namespace toolstest
