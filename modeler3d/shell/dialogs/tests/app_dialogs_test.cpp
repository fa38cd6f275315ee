// The program's file and colour dialogs: the filter text handed to the
// system dialog, the filter index both ways, the folder of a chosen path,
// and Help that asks for the dialog's topic.
#include "shell/dialogs/app_color_dialog.h"
#include "shell/dialogs/app_file_dialog.h"

#include <gtest/gtest.h>
#include <platform/user/help.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The system dialog's filter: NUL-separated, up to the double NUL.
std::string FilterBytes(const OPENFILENAMEA& ofn) {
  const char* p = ofn.lpstrFilter;
  std::string bytes;
  while (*p) {
    const size_t n = std::strlen(p);
    bytes.append(p, n + 1);
    p += n + 1;
  }
  return bytes + '\0';
}

TEST(FilterFileDialog, TheFilterTextBecomesTheSystemsList) {
  using namespace std::string_literals;
  FilterFileDialog dialog(20017, TRUE, "a.png", 2, nullptr, "Pictures|*.png;*.bmp|Movies|*.avi||");
  EXPECT_EQ(FilterBytes(dialog.m_ofn), "Pictures\0*.png;*.bmp\0Movies\0*.avi\0\0"s);
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 3u);
  EXPECT_EQ(dialog.GetFilterIndex(), 2);
  EXPECT_EQ(dialog.m_ofn.Flags & (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT),
            static_cast<DWORD>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST));
  EXPECT_EQ(dialog.m_ofn.lpstrDefExt, nullptr);
  EXPECT_EQ(dialog.help_id(), 20017u);

  FilterFileDialog save(20017, FALSE, "", 0, nullptr, nullptr);
  EXPECT_EQ(save.m_ofn.Flags & OFN_FILEMUSTEXIST, 0u);
  const std::string all = FilterBytes(save.m_ofn);
  EXPECT_EQ(all.substr(0, 13), "All Images (*");
  EXPECT_EQ(all.substr(all.size() - 24), "Targa Sequence (*.tga)\0*.tga\0\0"s.substr(6));
  std::vector<std::string> parts;
  for (size_t at = 0; at + 1 < all.size(); at = all.find('\0', at) + 1) parts.push_back(all.substr(at, all.find('\0', at) - at));
  EXPECT_EQ(parts.size(), 20u) << "ten kinds with their patterns";
  FilterFileDialog empty(1, TRUE, "", 0, nullptr, "");
  EXPECT_EQ(FilterBytes(empty.m_ofn), all) << "an empty text means all pictures";
}

TEST(FilterFileDialog, TheFolderEndsAtTheLastInnerBackslash) {
  struct Case {
    const char* path;
    const char* folder;
  } const cases[] = {
      {"C:\\Images\\sky.png", "C:\\Images\\"}, {"C:\\Images\\", "C:\\"}, {"\\sky.png", "\\sky.png"},
      {"sky.png", "sky.png"},                  {"", ""},                 {"\\", "\\"},
      {"a\\b\\c\\d", "a\\b\\c\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterFileDialog::FolderOf(c.path), CString(c.folder)) << c.path;
  FilterFileDialog dialog(1, TRUE, "D:\\work\\scene.3dt", 0, nullptr, nullptr);
  EXPECT_EQ(dialog.GetFolder(), CString("D:\\work\\"));
}

TEST(AppDialogs, HelpAsksForTheDialogsTopic) {
  std::vector<platform::user::HelpRequest> asked;
  auto old = platform::user::SetHelpHandler([&](const platform::user::HelpRequest& r) {
    asked.push_back(r);
    return TRUE;
  });
  AppFileDialog file(20085, TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "All|*.*||", nullptr);
  FilterFileDialog filtered(20017, FALSE, "", 0, nullptr, nullptr);
  AppColorDialog colour(20090, RGB(1, 2, 3), 0, nullptr);
  struct Case {
    CCmdTarget& dialog;
    UINT command;
    bool handled;
    ULONG_PTR topic;
  } const cases[] = {{file, ID_HELP, true, 20085},     {file, 40015, true, 20085}, {filtered, ID_HELP, true, 20017},
                     {filtered, 40015, true, 20017}, {colour, ID_HELP, true, 20090}, {colour, 40015, false, 0}};
  for (const Case& c : cases) {
    asked.clear();
    EXPECT_EQ(c.dialog.OnCmdMsg(c.command, CN_COMMAND, nullptr, nullptr) != 0, c.handled) << c.command;
    if (!c.handled) {
      EXPECT_TRUE(asked.empty());
      continue;
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(asked[0].data, c.topic);
  }
  EXPECT_EQ(colour.m_cc.rgbResult, RGB(1, 2, 3));
  platform::user::SetHelpHandler(old);
}

}  // namespace
