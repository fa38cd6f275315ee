/*
 * Gives each save test an emptied folder, an owner window and a record of what the engine
 * reported. Error dialogs reach the test's shown list through g_shown and the window procedure,
 * message boxes through the installed handler, and both are answered at once so that no test waits
 * for a user. TearDown undoes the hooks. The functions at the end build small media files in
 * memory.
 */
#include "save_fixture.h"

#include <platform/core.h>

#include <algorithm>

#include "errors/error_state.h"
#include "errors/message_box.h"

namespace {

std::vector<std::string>* g_shown = nullptr;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A modal dialog sends its owner WM_ENTERIDLE once its message queue is empty, with the dialog's
  // handle in lParam, so it can be closed from here.
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    if (g_shown) g_shown->push_back("dialog");
    EndDialog(static_cast<HWND>(lParam), IDOK);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

void SaveFolderTest::SetUp() {
  const char* root = std::getenv("QND_TEST_TMP");
  ASSERT_NE(root, nullptr);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Parameterised tests have slashes in their names, so the folder may be nested;
  // create_directories makes the levels between.
  folder_ = std::filesystem::path(root) / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  // Registered once per process, because a second RegisterClassA with the same name fails.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "SaveTestOwner";
    return RegisterClassA(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  owner_ = CreateWindowExA(0, "SaveTestOwner", "Slides", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0,
                           nullptr);
  engSetCurrentWindow(owner_);
  g_shown = &shown;
  previous_ = platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
    shown.push_back(box.text);
    return IDOK;
  });
  engSetError(0, 0);
}

void SaveFolderTest::TearDown() {
  platform::user::SetMessageBoxHandler(previous_);
  g_shown = nullptr;
  engSetCurrentWindow(0);
  DestroyWindow(owner_);
  engSetError(0, 0);
}

std::vector<std::string> SaveFolderTest::names() const {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

void AppendLittle16(std::string& out, uint16_t v) {
  out += static_cast<char>(v);
  out += static_cast<char>(v >> 8);
}
void AppendLittle32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}

std::string WaveFile(uint32_t samples) {
  std::string w = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  AppendLittle32(w, 36 + samples);
  w += "WAVEfmt ";
  AppendLittle32(w, 16), AppendLittle16(w, 1), AppendLittle16(w, 1), AppendLittle32(w, 8000), AppendLittle32(w, 8000),
      AppendLittle16(w, 1), AppendLittle16(w, 8);
  w += "data";
  AppendLittle32(w, samples);
  for (uint32_t i = 0; i < samples; ++i) w += static_cast<char>(0x80 + (i % 64) - 32);
  return w;
}

std::string Bmp24File(int width, int height) {
  // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const int row = (width * 3 + 3) / 4 * 4;
  const uint32_t bits = static_cast<uint32_t>(row * height);
  std::string bmp = "BM";
  for (uint32_t v : {14 + 40 + bits, 0u, 14u + 40u, 40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
    AppendLittle32(bmp, v);
  AppendLittle16(bmp, 1), AppendLittle16(bmp, 24);
  for (uint32_t v : {0u, bits, 2835u, 2835u, 0u, 0u}) AppendLittle32(bmp, v);
  for (int y = 0; y < height; ++y) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      // The max keeps a one-pixel width or height from dividing by zero.
      line += static_cast<char>(x * 255 / std::max(width - 1, 1));
      line += static_cast<char>(y * 255 / std::max(height - 1, 1));
      line += static_cast<char>((x + y) * 7);
    }
    line.resize(static_cast<size_t>(row), '\0');
    bmp += line;
  }
  return bmp;
}
