// A virtual X server for the tests of the sdl backend, and the outside
// tools they judge the screen with.
#pragma once

#include <sys/types.h>

#include <string>

#include "qndtest/outside_tools.h"

namespace qndtest {

// Runs a command through the shell; its standard output and error.
inline std::string Capture(const std::string& command) { return CommandOutput(command); }

// Xvfb on a free display number with one screen (1024x768, 24-bit, unless
// `screen` gives another in Xvfb's form), stopped when this goes away.
// display() is empty when it did not start in time.
class VirtualScreen {
 public:
  explicit VirtualScreen(const std::string& screen = "1024x768x24");
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  const std::string& display() const { return display_; }
  // Stops the server now (the display keeps its name).
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace qndtest
