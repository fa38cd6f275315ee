/*
 * Builds the world a view test runs in and writes the small media files such tests load. SetUp
 * opens the shell, adds slides, registers a recording window with the notifier and then makes the
 * active view; TearDown takes these apart, views before the shell they depend on. MakeView keeps
 * ownership of each finished view in the fixture's list, so tests hold plain pointers that last
 * until TearDown. The writers compose their files byte by byte, so no sample files are needed.
 */
#include "view_fixture.h"

#include <platform/clipboard.h>

#include <cstring>
#include <fstream>

namespace qndtest_view {

IMPLEMENT_DYNCREATE(TestView, bxCQndView)

BEGIN_MESSAGE_MAP(TestView, bxCQndView)
  ON_WM_TIMER()
END_MESSAGE_MAP()

void ViewTest::SetUp() {
  // A fatal assertion inside OpenShell only leaves OpenShell; the macro makes it end SetUp too.
  ASSERT_NO_FATAL_FAILURE(OpenShell("views", RECT{0, 0, 640, 480}, false));
  for (int i = 1; i < 5; ++i) {
    qxObject* slide = nullptr;
    ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeSlide, &slide), qxOK);
  }
  ASSERT_TRUE(recorder.CreateEx(0, "Static", "recorder", WS_CHILD, RECT{0, 0, 1, 1}, &frame, 99));
  // Registered before the view exists, so any of these codes raised while it is made and activated
  // are recorded as well.
  for (LONG code : {0, 1, 3, 4, 5, 6, 21}) app->m_notifier.Register(&recorder, code);
  view = MakeView(&frame);
  ASSERT_NE(view, nullptr);
  frame.SetActiveView(view, FALSE);
}

void ViewTest::TearDown() {
  // The frame must let go of its active view before the views are destroyed.
  frame.SetActiveView(nullptr, FALSE);
  for (auto& v : views) {
    if (v->m_hWnd != 0) v->DestroyWindow();
    v->ReleasePort();
    v->ReleaseSelectionLists();
  }
  views.clear();
  if (recorder.m_hWnd != 0) recorder.DestroyWindow();
  CloseShell();
  ::OpenClipboard(0);
  ::EmptyClipboard();
  ::CloseClipboard();
}

TestView* ViewTest::MakeView(CWnd* parent, WORD portType) {
  auto owned = std::make_unique<TestView>();
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  RECT client{};
  parent->GetClientRect(&client);
  // Child ids run 100, 101 and so on, clear of the recorder's 99.
  if (!owned->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, parent, static_cast<UINT>(100 + views.size()),
                     &context))
    return nullptr;
  if (owned->EnsurePort(portType) != qxOK) return nullptr;
  views.push_back(std::move(owned));
  return views.back().get();
}

// The engine's status is dropped; a slide it does not deliver stays null.
qxObject* ViewTest::Slide(int index) {
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  qxGetNth(Presentation(), &walk, index, &slide);
  return slide;
}

LONG ViewTest::CountItems(qxObject* page) {
  qxIterator walk{};
  walk.kind = qxWalkTopItems;
  LONG count = 0;
  qxCountObjects(page, &walk, &count);
  return count;
}

void WriteBitmap(const std::string& path, int width, int height) {
  // Rows are padded to four bytes: a width of 5 gives 15 bytes, rounded up to 16.
  const int stride = (width * 3 + 3) & ~3;
  const DWORD imageSize = static_cast<DWORD>(stride * height);
  std::vector<unsigned char> bytes(54 + imageSize, 0x80);
  auto put16 = [&](size_t at, unsigned v) {
    bytes[at] = static_cast<unsigned char>(v);
    bytes[at + 1] = static_cast<unsigned char>(v >> 8);
  };
  auto put32 = [&](size_t at, DWORD v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<DWORD>(bytes.size()));
  put32(6, 0);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<DWORD>(width));
  put32(22, static_cast<DWORD>(height));
  put16(26, 1);
  put16(28, 24);
  put32(30, 0);
  put32(34, imageSize);
  put32(38, 2835);
  put32(42, 2835);
  put32(46, 0);
  put32(50, 0);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteWave(const std::string& path, int milliseconds) {
  const DWORD samples = static_cast<DWORD>(8 * milliseconds);
  std::vector<unsigned char> bytes(44 + samples, 0x80);
  auto put32 = [&](size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  std::memcpy(bytes.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 + samples - 8.
  put32(4, 36 + samples);
  std::memcpy(bytes.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put32(20, 1 | (1 << 16));  // PCM, one channel
  put32(24, 8000);
  put32(28, 8000);
  put32(32, 1 | (8 << 16));  // block align 1, 8 bits
  std::memcpy(bytes.data() + 36, "data", 4);
  put32(40, samples);
  // A square wave flipping between 88 and 168 every 8 samples, which is 500 Hz.
  for (DWORD i = 0; i < samples; ++i) bytes[44 + i] = static_cast<unsigned char>(0x80 + ((i / 8) % 2 ? 40 : -40));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace qndtest_view
