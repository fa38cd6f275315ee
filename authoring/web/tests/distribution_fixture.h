// What the publishing tests share: message boxes recorded and answered from
// a list, and a thread queue without an earlier test's quit.
#pragma once

#include <platform/user.h>
#include <platform/user/message_box.h>

#include <string>
#include <vector>

namespace qndtest_web {

// OK and Cancel boxes take the next answer (Cancel when none is left); a
// question is answered Yes, every other box OK.
class AnsweredBoxes {
 public:
  AnsweredBoxes() {
    previous_ = platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      texts.push_back(box.text);
      if ((box.type & 0xF) == MB_YESNO) return IDYES;
      if ((box.type & 0xF) != MB_OKCANCEL) return IDOK;
      if (answers.empty()) return IDCANCEL;
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
  }
  ~AnsweredBoxes() { platform::user::SetMessageBoxHandler(previous_); }
  AnsweredBoxes(const AnsweredBoxes&) = delete;
  AnsweredBoxes& operator=(const AnsweredBoxes&) = delete;

  std::vector<std::string> texts;
  std::vector<int> answers;

 private:
  platform::user::MessageBoxHandler previous_;
};

// An earlier test's closed program leaves its quit in the queue, which would
// end the next modal loop (the wizard's, the FTP library's) at once.
inline void DropQueuedQuit() {
  for (MSG left{}; PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
  }
}

}  // namespace qndtest_web
