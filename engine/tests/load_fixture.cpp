/*
 * Runs the loader on assembled text with no user present. SetUp makes a visible window current and
 * hooks the message boxes; an idle dialog owned by that window then reaches the test's answer
 * through a file-wide pointer. TearDown undoes this before the fixture goes.
 */
#include "load_fixture.h"

#include "errors/message_box.h"

namespace {

// Points at the fixture's member, not a copy, so a test can set its answer after SetUp.
std::function<void(HWND)>* g_loadAnswer = nullptr;

LRESULT CALLBACK LoadTestOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A modal dialog notifies its owner whenever its queue runs empty, so one dialog may call the
  // answer repeatedly.
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && g_loadAnswer != nullptr) {
    const auto dialog = static_cast<HWND>(lParam);
    if (*g_loadAnswer) {
      (*g_loadAnswer)(dialog);
    } else {
      EndDialog(dialog, 0);
    }
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

void ClickButton(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  // Centre in screen coordinates: edges 100 and 180 give 140.
  const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, false);
}

void LoadTest::SetUp() {
  FileTest::SetUp();
  // Registered once per process, since registering the same name again would fail.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = LoadTestOwnerProc;
    wc.lpszClassName = "SpLoadTestOwner";
    return RegisterClassA(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  owner_ = CreateWindowExA(0, "SpLoadTestOwner", "Slides", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0,
                           nullptr);
  engSetCurrentWindow(owner_);
  g_loadAnswer = &answer;
  previous_ = platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
    boxes.push_back(box);
    return boxAnswer;
  });
  spOptions() = {};
}

void LoadTest::TearDown() {
  g_loadAnswer = nullptr;
  // The handler holds this fixture's pointer, so it must not outlive it.
  platform::user::SetMessageBoxHandler(previous_);
  engSetCurrentWindow(0);
  DestroyWindow(owner_);
  spOptions() = {};
  FileTest::TearDown();
}

LONG LoadTest::loadPresentation(const std::string& text, qxPresentation** out, DWORD mainTag) {
  MemStream in(qsd::Assemble(text));
  return spLoadPresentationFile(in.handle(), "talk.qnd", "A talk", mainTag, out);
}

LONG LoadTest::loadInto(const std::string& text, qxPresentation* target, qxObject* current) {
  MemStream in(qsd::Assemble(text));
  spLoadContext context;
  return spLoadRecords(&context, in.handle(), target, current);
}
