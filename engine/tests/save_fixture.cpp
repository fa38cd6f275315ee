#include "save_fixture.h"

#include <platform/core.h>

#include <algorithm>

#include "errors/error_state.h"
#include "errors/message_box.h"

namespace {

std::vector<std::string>* g_shown = nullptr;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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
  folder_ = std::filesystem::path(root) / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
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
