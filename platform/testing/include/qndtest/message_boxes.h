// Message boxes answered without anyone at the screen: while one of these
// lives, every box's text is kept in `texts` and the box takes `answer`;
// the handler before it comes back when it goes.
#pragma once

#include <platform/user/message_box.h>

#include <string>
#include <vector>

namespace qndtest {

class RecordedMessageBoxes {
 public:
  explicit RecordedMessageBoxes(int answer = IDOK)
      : answer_(answer), previous_(platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
          texts.push_back(box.text);
          return answer_;
        })) {}
  ~RecordedMessageBoxes() { platform::user::SetMessageBoxHandler(previous_); }
  RecordedMessageBoxes(const RecordedMessageBoxes&) = delete;
  RecordedMessageBoxes& operator=(const RecordedMessageBoxes&) = delete;

  std::vector<std::string> texts;

 private:
  int answer_;
  platform::user::MessageBoxHandler previous_;
};

}  // namespace qndtest
