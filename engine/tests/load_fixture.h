// Loading assembled presentation files: a memory stream over the bytes of
// the test assembler's text, an owner window whose dialogs the test answers
// and a record of the message boxes shown.
#pragma once

#include <platform/display.h>
#include <platform/user.h>

#include <functional>
#include <string>
#include <vector>

#include "file_fixture.h"
#include "model/model.h"
#include "qsd_text.h"
#include "spfile/spfile.h"

class LoadTest : public FileTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the text as a whole presentation; the result and the presentation (or null).
  LONG loadPresentation(const std::string& text, qxPresentation** out, DWORD mainTag = spTag("DCDC"));
  // Reads the text's records into the presentation.
  LONG loadInto(const std::string& text, qxPresentation* target, qxObject* current = nullptr);

  // Every dialog the engine shows is answered by `answer` (by default it is closed with 0).
  std::function<void(HWND)> answer;
  std::vector<platform::user::MessageBoxRequest> boxes;
  int boxAnswer = IDOK;

 private:
  HWND owner_ = 0;
  platform::user::MessageBoxHandler previous_;
};

// Presses a dialog's button by injected input.
void ClickButton(HWND dialog, int id);
