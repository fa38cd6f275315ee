// Headless Chromium as the tests run it on exported pages: a profile folder
// of the test's own, no network, no sandbox, a time limit per run.
#pragma once

#include <filesystem>
#include <string>

#include "qndtest/outside_tools.h"

namespace qndtest {

// What Chromium prints on its standard output for these arguments (a page
// address and --dump-dom, --screenshot=FILE...).
inline std::string Chromium(const std::filesystem::path& profile, const std::string& arguments) {
  return CommandOutput("timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run --hide-scrollbars "
                       "--disable-background-networking --disable-component-update --disable-sync --user-data-dir='" +
                       profile.string() + "' " + arguments + " 2>/dev/null");
}

}  // namespace qndtest
