// The option dialogs under a virtual X server: the program on the sample,
// a dialog opened by the keys a user presses and closed again, and the
// summary title the saved file holds, as olefile reads it.
#pragma once

#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <string>

namespace qndtest_options {

inline std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class OptionDialogsDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  // The keys over the main window, then the window captioned `caption` (a
  // pattern) once shown.
  std::string Open(const std::string& frame, const std::string& keys, const char* caption) {
    Xdotool("windowfocus --sync " + frame + " key " + keys);
    const std::string window = desktop_->WaitForShownWindow(caption, 300, frame);
    EXPECT_FALSE(window.empty()) << keys << " showed no " << caption << "; shown:\n" << desktop_->ShownWindowNames();
    return window;
  }
  // The key over the window, until no window captioned `caption` shows.
  void Close(const std::string& window, const char* key, const char* caption) {
    Xdotool("windowfocus --sync " + window + " key " + key);
    EXPECT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows(caption, true).empty(); },
                                   std::chrono::seconds(30)))
        << caption << " still shows";
  }
  // Tools > Options (the menu's last entry), on the tab `tab` steps after
  // General.
  std::string OpenOptions(const std::string& frame, int tab) {
    const std::string sheet = Open(frame, "alt+t Up Return", "^Options$");
    if (!sheet.empty() && tab > 0) {
      std::string keys;
      for (int i = 0; i < tab; ++i) keys += " ctrl+Tab";
      Step("windowfocus --sync " + sheet + " key" + keys);
    }
    return sheet;
  }
  // File > Properties, on its Summary tab.
  std::string OpenSummary(const std::string& frame) {
    const std::string sheet = Open(frame, "alt+f r Return", "^Sample.qsd Properties$");
    if (!sheet.empty()) Step("windowfocus --sync " + sheet + " key ctrl+Tab");
    return sheet;
  }
  std::string SavedTitle() const {
    return qndtest::CommandOutput(
        "/usr/bin/python3 -c 'import olefile,sys; "
        "print(olefile.OleFileIO(sys.argv[1]).getproperties(\"\\x05SummaryInformation\")[2].decode())' '" +
        sample_.string() + "'");
  }
};

}  // namespace qndtest_options
