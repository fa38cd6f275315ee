// The Missing Font and Replace Image prompts, run modally and driven as a
// user would: a pick in the list, the check box, Escape, a typed name.

#include <gtest/gtest.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <string>
#include <vector>

#include "dialogs/missing_font_dialog.h"
#include "dialogs/prompt_ids.h"
#include "dialogs/replace_image_dialog.h"

namespace {

using qndtest::ScriptedDialog;

// The tests rely on these positions: 1 is Courier New and 2 is Times New Roman. The names are in
// alphabetical order, so a sorting list keeps them in place.
const std::vector<std::string> kFaces = {"Arial", "Courier New", "Times New Roman"};

// If the list is missing or reports an error, the count is not positive and the result is empty.
// CB_GETLBTEXT takes no buffer size, so the names have to fit the 64 bytes.
std::vector<std::string> ListEntries(CWnd& dialog) {
  std::vector<std::string> entries;
  HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_SUBSTITUTE_FONTS);
  const int count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    ::SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.emplace_back(text);
  }
  return entries;
}

TEST(MissingFontDialogTest, ListsTheTextToolsFacesAndTakesThePick) {
  ScriptedDialog<ZTMissingFontDlg> dialog("The font Wingbats was not found or is not supported.", "Courier New", kFaces,
                                          nullptr);
  std::vector<std::string> entries;
  // -2 is neither a list position nor CB_ERR, which is -1, so a body that did not run cannot pass
  // for a real answer.
  LRESULT selected = -2;
  char message[128] = {};
  dialog.body = [&](CWnd& d) {
    // What the controls hold is copied out here, while the dialog is open, and compared after
    // DoModal. The selection is read before the test changes it.
    entries = ListEntries(d);
    HWND list = ::GetDlgItem(d.m_hWnd, IDC_SUBSTITUTE_FONTS);
    selected = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
    ::GetDlgItemTextA(d.m_hWnd, IDC_MISSING_FONT_TEXT, message, sizeof message);
    ::SendMessageA(list, CB_SETCURSEL, 2, 0);
    ::SendDlgItemMessageA(d.m_hWnd, IDC_SUBSTITUTE_ALL, BM_CLICK, 0, 0);
    d.SendMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(entries, kFaces);
  EXPECT_EQ(selected, 1) << "the proposal is selected";
  EXPECT_STREQ(message, "The font Wingbats was not found or is not supported.");
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog has to find the pick in the list itself by
  // the time OK is handled.
  EXPECT_EQ(dialog.fontName, "Times New Roman");
  EXPECT_EQ(dialog.substituteAll, 1);
}

TEST(MissingFontDialogTest, EscapeCancelsAndKeepsTheProposal) {
  ScriptedDialog<ZTMissingFontDlg> dialog("missing", "Arial", kFaces, nullptr);
  dialog.body = [](CWnd& d) { d.SendMessage(WM_COMMAND, IDCANCEL); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.fontName, "Arial");
  EXPECT_EQ(dialog.substituteAll, 0);
}

TEST(MissingFontDialogTest, AProposalNotInTheListSelectsNothingAndOkKeepsIt) {
  // The proposed name is deliberately absent from kFaces.
  ScriptedDialog<ZTMissingFontDlg> dialog("missing", "Wingbats", kFaces, nullptr);
  LRESULT selected = -2;
  dialog.body = [&](CWnd& d) {
    selected = ::SendDlgItemMessageA(d.m_hWnd, IDC_SUBSTITUTE_FONTS, CB_GETCURSEL, 0, 0);
    d.SendMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // With nothing selected, OK has no pick to put in place of the proposal.
  EXPECT_EQ(selected, CB_ERR);
  EXPECT_EQ(dialog.fontName, "Wingbats");
}

TEST(ReplaceImageDialogTest, ShowsTheNameInUpperCaseInTheMapsFolder) {
  FilePath path;
  // Only the file name should survive from this path: drive D and the OLD folder give way to the
  // maps folder passed to the dialog.
  path.Set("D:\\OLD\\$marble.tga");
  ScriptedDialog<ZTReplaceImageDlg> dialog(path, "C:\\ZT\\MAPS\\", nullptr);
  char shown[96] = {};
  dialog.body = [&](CWnd& d) {
    ::GetDlgItemTextA(d.m_hWnd, IDC_REPLACE_IMAGE_NAME, shown, sizeof shown);
    d.SendMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_STREQ(shown, "$MARBLE.TGA");
  // The directory is kept without its drive letter but with both outer backslashes.
  EXPECT_STREQ(dialog.GetFilePath().directory, "\\ZT\\MAPS\\");
  EXPECT_STREQ(dialog.GetFilePath().name, "$MARBLE") << "the name shown is the name kept";
}

TEST(ReplaceImageDialogTest, ATypedNameIsTakenAndOneTooLongIsRefused) {
  FilePath path;
  path.Set("C:\\MAPS\\$marble.tga");
  ScriptedDialog<ZTReplaceImageDlg> dialog(path, "C:\\MAPS\\", nullptr);
  bool stillOpen = false;
  dialog.body = [&](CWnd& d) {
    // 304 characters in all, well over the 260 of Windows' MAX_PATH.
    const std::string tooLong = std::string(300, 'w') + ".tga";
    ::SetDlgItemTextA(d.m_hWnd, IDC_REPLACE_IMAGE_NAME, tooLong.c_str());
    d.SendMessage(WM_COMMAND, IDOK);
    // SendMessage returns only after the first OK has been handled, so a window still visible here
    // means that the name was refused. The same dialog then gets a usable name.
    stillOpen = ::IsWindowVisible(d.m_hWnd) != 0;
    ::SetDlgItemTextA(d.m_hWnd, IDC_REPLACE_IMAGE_NAME, "E:\\ART\\wood.bmp");
    d.SendMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(stillOpen);
  // A typed full path replaces the drive and folder as well as the name, and the name keeps the
  // case it was typed in.
  EXPECT_EQ(dialog.GetFilePath().drive, 'E');
  EXPECT_STREQ(dialog.GetFilePath().directory, "\\ART\\");
  EXPECT_STREQ(dialog.GetFilePath().name, "wood");
  EXPECT_EQ(dialog.GetFilePath().Extension(), "bmp");
}

TEST(ReplaceImageDialogTest, CancelLeavesThePath) {
  FilePath path;
  path.Set("C:\\MAPS\\$marble.tga");
  ScriptedDialog<ZTReplaceImageDlg> dialog(path, "C:\\MAPS\\", nullptr);
  dialog.body = [](CWnd& d) { d.SendMessage(WM_COMMAND, IDCANCEL); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Still in lower case: the upper-case form made for display does not reach the path on Cancel.
  EXPECT_STREQ(dialog.GetFilePath().name, "$marble");
}

}  // namespace
