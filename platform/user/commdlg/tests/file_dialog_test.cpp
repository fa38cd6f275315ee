// The old-style open and save dialogs driven by messages: listing with
// filters, the record's outputs, the flags' checks and prompts, the hook and
// its registered messages, and the errors of CommDlgExtendedError.
#include "file_dialog_fixture.h"

#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/paths.h>

#include <cstring>

using namespace fdtest;

namespace {

// Each step runs while the dialog is up, so the lists and the folder text are copied into locals
// there and compared after the call has returned, when the controls no longer exist.
TEST_F(FileDialogTest, ListsTheFolderWithTheChosenFilterAndFillsTheRecord) {
  std::vector<std::string> files, folders;
  std::string shown_folder;
  Steps().push_back([&](HWND dialog) {
    files = ListItems(GetDlgItem(dialog, lst1));
    folders = ListItems(GetDlgItem(dialog, lst2));
    shown_folder = Text(GetDlgItem(dialog, stc1));
  });
  // This step supplies the name that ends the dialog, so it has to follow the step that reads the
  // lists.
  Steps().push_back(TypeAndOk("beta.txt"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(files, (std::vector<std::string>{"alpha.txt", "beta.txt"}));
  // Only the last folder entry is compared, because the entries before it depend on where the test
  // folder lies.
  EXPECT_EQ(folders.back(), "Sub");
  EXPECT_EQ(shown_folder, folder_);
  const std::string path = In("beta.txt");
  EXPECT_EQ(std::string(file_), path);
  // "beta.txt" has 8 characters, so the name starts 8 before the end of the path; its extension
  // starts 3 before the end, just after the dot.
  EXPECT_EQ(ofn_.nFileOffset, path.size() - 8);
  EXPECT_EQ(ofn_.nFileExtension, path.size() - 3);
  EXPECT_STREQ(title_, "beta.txt");
  // Filter indexes in the record count from 1, unlike the combo box's own indexes, which count
  // from 0.
  EXPECT_EQ(ofn_.nFilterIndex, 1u);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// Opens a new dialog for each case and reads the file list once the filter, or a typed pattern,
// has taken effect. A typed pattern relists instead of ending the dialog, and one with a folder
// part, such as "Sub\*.txt", lists that folder.
TEST_F(FileDialogTest, FiltersAndTypedPatternsChangeTheListing) {
  struct Case {
    DWORD filter_index;
    const char* typed;  // a pattern typed and entered, or null
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {2, nullptr, {"notes.doc"}},
      {3, nullptr, {"alpha.txt", "beta.txt", "notes.doc"}},
      {9, nullptr, {"alpha.txt", "beta.txt"}},  // out of range: the first filter
      {1, "b*", {"beta.txt"}},
      {1, "Sub\\*.txt", {"inner.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter_index);
    // Set for each case because one record serves them all; index 9 is past the end of the filters
    // and must list the same files as index 1.
    ofn_.nFilterIndex = c.filter_index;
    std::vector<std::string> files;
    // The pattern has to be queued before the reading step, or the list would be read with the
    // filter alone.
    if (c.typed) Steps().push_back(TypeAndOk(c.typed));
    Steps().push_back([&](HWND dialog) { files = ListItems(GetDlgItem(dialog, lst1)); });
    // No step enters a file name, so the dialog ends as if cancelled: FALSE, with an extended
    // error of 0.
    EXPECT_FALSE(GetOpenFileNameA(&ofn_));
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
  }
}

// Compares the width of the dropped type list with the text width of its longest entry, in both
// dialog styles.
TEST_F(FileDialogTest, TheTypeListDropsAsWideAsItsLongestType) {
  const std::string longest = "Presentations of an older version (*.qsd; *.qdp; *.jkc)";
  const std::string filters = "Text files|*.txt|" + longest + "|*.qsd;*.qdp;*.jkc|";
  std::string list = filters;
  // The list is built with '|' because a string made from a literal would stop at an embedded
  // zero. "Text files|*.txt|" becomes two zero-ended strings, and the zero that c_str() adds after
  // the last separator gives the double zero that ends the list.
  for (char& c : list) c = c == '|' ? '\0' : c;
  ofn_.lpstrFilter = list.c_str();
  for (const DWORD style : {DWORD{0}, DWORD{OFN_EXPLORER}}) {
    SCOPED_TRACE(style ? "explorer style" : "old style");
    // The assignment drops the flags left from the pass before, so the style is the one thing that
    // differs between the two runs.
    ofn_.Flags = style;
    LRESULT dropped = 0, closed = 0;
    SIZE extent{};
    Steps().push_back([&](HWND dialog) {
      const HWND combo = GetDlgItem(dialog, cmb1);
      dropped = SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0);
      RECT rect{};
      GetWindowRect(combo, &rect);
      closed = rect.right - rect.left;
      const HDC dc = GetDC(combo);
      // The text is measured in the combo box's own font; with the DC's default font the extent
      // would not match what the list draws. The old font goes back in before the DC is released.
      const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessageA(combo, WM_GETFONT, 0, 0)));
      GetTextExtentPoint32A(dc, longest.c_str(), static_cast<int>(longest.size()), &extent);
      SelectObject(dc, old);
      ReleaseDC(combo, dc);
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn_));
    // The longest type and a scroll bar beside it; never narrower than the
    // closed list.
    EXPECT_GE(dropped, extent.cx + GetSystemMetrics(SM_CXVSCROLL));
    // The closed width is the floor: a list whose types are all short must still be as wide as its
    // combo box.
    EXPECT_GE(dropped, closed);
  }
}

// Changes the filter inside the running dialog, then checks both the new listing and the index
// reported back.
TEST_F(FileDialogTest, ChoosingAFilterFromTheListRelists) {
  std::vector<std::string> files;
  Steps().push_back([](HWND dialog) {
    // CB_SETCURSEL sends no notification to the parent, so the step sends CBN_SELCHANGE itself, as
    // a user's choice would. Combo index 1 is the second filter, which comes back as nFilterIndex
    // 2.
    SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, 1, 0);
    SendMessageA(dialog, WM_COMMAND, MAKELONG(cmb1, CBN_SELCHANGE), static_cast<LPARAM>(GetDlgItem(dialog, cmb1)));
  });
  Steps().push_back([&](HWND dialog) { files = ListItems(GetDlgItem(dialog, lst1)); });
  Steps().push_back(TypeAndOk("notes.doc"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(files, std::vector<std::string>{"notes.doc"});
  EXPECT_EQ(ofn_.nFilterIndex, 2u);
}

// Goes down into "Sub" by name and back up by double click, then takes a file of the starting
// folder. The final path shows that the way back worked: a dialog still in "Sub" would have put
// that folder into it.
TEST_F(FileDialogTest, TypingAFolderOpensItAndDoubleClickOpensAFolderOfTheList) {
  std::vector<std::string> inside;
  Steps().push_back(TypeAndOk("Sub"));
  Steps().push_back([&](HWND dialog) {
    inside = ListItems(GetDlgItem(dialog, lst1));
    // Back up through the folder list: the entry before "Sub" is its parent.
    const HWND folders = GetDlgItem(dialog, lst2);
    const std::vector<std::string> names = ListItems(folders);
    // The list ends with the parent and then the open folder, so size minus 2 is the parent: with
    // three entries that is index 1. Selecting it sends no message, hence the double-click
    // notification sent by hand below.
    SendMessageA(folders, LB_SETCURSEL, names.size() - 2, 0);
    SendMessageA(dialog, WM_COMMAND, MAKELONG(lst2, LBN_DBLCLK), static_cast<LPARAM>(folders));
  });
  Steps().push_back(TypeAndOk("alpha.txt"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(inside, std::vector<std::string>{"inner.txt"});
  EXPECT_EQ(std::string(file_), In("alpha.txt"));
}

TEST_F(FileDialogTest, NoExtensionPutsTheExtensionOffsetOnTheTerminatingZero) {
  std::ofstream(host_ / "README") << "x";
  // Filter 3 is the one that lists all the fixture's files, whatever their extension.
  ofn_.nFilterIndex = 3;
  Steps().push_back(TypeAndOk("README"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  // With no extension the offset equals the length of the path, so a caller that reads from it
  // gets an empty string, not a stray part of the name.
  EXPECT_EQ(ofn_.nFileExtension, std::strlen(file_));
  EXPECT_EQ(file_[ofn_.nFileExtension], '\0');
}

// Saves twice with the default extension "txt", given without a dot: first a name that lacks an
// extension, then one that brings a different one.
TEST_F(FileDialogTest, DefaultExtensionIsAppendedToANameWithoutOne) {
  ofn_.lpstrDefExt = "txt";
  Steps().push_back(TypeAndOk("report"));
  ASSERT_TRUE(GetSaveFileNameA(&ofn_));
  EXPECT_EQ(std::string(file_), In("report.txt"));
  EXPECT_FALSE(ofn_.Flags & OFN_EXTENSIONDIFFERENT);
  // The save dialog's test file is gone again.
  EXPECT_FALSE(std::filesystem::exists(host_ / "report.txt"));

  // The typed extension differs from the default, and the dialog reports that through the flag.
  // The first run had to leave the same flag clear.
  Steps().push_back(TypeAndOk("report.doc"));
  ASSERT_TRUE(GetSaveFileNameA(&ofn_));
  EXPECT_TRUE(ofn_.Flags & OFN_EXTENSIONDIFFERENT);
}

// The dialog runs as usual and accepts the name; the call fails when the full path does not fit
// into the 8 bytes.
TEST_F(FileDialogTest, BufferTooSmallEndsWithTheNeededSize) {
  char small[8] = {};
  ofn_.lpstrFile = small;
  ofn_.nMaxFile = sizeof small;
  Steps().push_back(TypeAndOk("alpha.txt"));
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  const size_t needed = In("alpha.txt").size() + 1;
  // The needed size, counting the ending zero, is stored in the first two bytes, low byte first:
  // 300 would be 0x2C then 0x01. The casts keep a byte above 127 from being sign-extended.
  EXPECT_EQ(static_cast<unsigned char>(small[0]) | (static_cast<unsigned char>(small[1]) << 8), needed);
}

// Spoils a copy of the good record in one way at a time, so each error code points to one cause.
// No steps are queued, since these calls have to fail before a dialog needs driving.
TEST_F(FileDialogTest, RecordErrorsAreReportedThroughTheExtendedError) {
  OPENFILENAMEA bad = ofn_;
  bad.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileNameA(&bad));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));

  bad = ofn_;
  // The hook flag is set while the record holds no hook procedure.
  bad.Flags = OFN_ENABLEHOOK;
  EXPECT_FALSE(GetOpenFileNameA(&bad));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));

  bad = ofn_;
  bad.Flags = OFN_ENABLETEMPLATE;
  // A template is asked for without a module to load it from, which is reported before the name is
  // looked up.
  bad.hInstance = 0;
  bad.lpTemplateName = "NOPE";
  EXPECT_FALSE(GetOpenFileNameA(&bad));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHINSTANCE));

  // Now the module is real, the one that holds GetOpenFileNameA, but it has no template of that
  // name. The instance check passes and the resource search is what fails.
  bad.hInstance = platform::ModuleForAddress(reinterpret_cast<const void*>(&GetOpenFileNameA));
  EXPECT_FALSE(GetOpenFileNameA(&bad));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));

  EXPECT_FALSE(GetOpenFileNameA(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

// A cancelled dialog and a failed one both return FALSE; the extended error of 0 is how a caller
// tells them apart.
TEST_F(FileDialogTest, CancelReturnsFalseWithoutAnError) {
  Steps().push_back([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// Each flag's check: the name typed, the message box expected (empty when
// none) and whether the dialog ended with the name.
TEST_F(FileDialogTest, FlagsCheckTheNameBeforeItIsReturned) {
  struct Case {
    const char* what;
    bool save;
    DWORD flags;
    const char* typed;
    int answer;          // the message box's answer
    const char* prompt;  // part of the box's text, or null for no box
    bool chosen;
  };
  // Leaves the file readable but not writable, so that the dialog sees it as read-only for the
  // "read-only return" case. The full rights come back after the loop.
  std::filesystem::permissions(host_ / "notes.doc", std::filesystem::perms::owner_read);
  // Most prompts come in pairs, so both the refusing and the accepting answer are covered. The
  // unchecked "a<b.txt" needs two flags: one skips the check for characters not allowed in a name,
  // the other keeps the save dialog from creating its test file under that name.
  const Case cases[] = {
      {"file must exist", false, OFN_FILEMUSTEXIST, "missing.txt", IDOK, "File not found", false},
      {"path must exist", false, OFN_PATHMUSTEXIST, "Nowhere\\x.txt", IDOK, "path does not exist", false},
      {"no check", false, 0, "missing.txt", IDOK, nullptr, true},
      {"create prompt no", false, OFN_CREATEPROMPT, "new.txt", IDNO, "Do you want to create it?", false},
      {"create prompt yes", false, OFN_CREATEPROMPT, "new.txt", IDYES, "Do you want to create it?", true},
      {"overwrite no", true, OFN_OVERWRITEPROMPT, "alpha.txt", IDNO, "already exists", false},
      {"overwrite yes", true, OFN_OVERWRITEPROMPT, "alpha.txt", IDYES, "already exists", true},
      {"overwrite new name", true, OFN_OVERWRITEPROMPT, "fresh.txt", IDYES, nullptr, true},
      {"read-only return", true, OFN_NOREADONLYRETURN, "notes.doc", IDOK, "read-only", false},
      {"invalid name", true, 0, "a<b.txt", IDOK, "not valid", false},
      {"invalid name unchecked", true, OFN_NOVALIDATE | OFN_NOTESTFILECREATE, "a<b.txt", IDOK, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> boxes;
    // The handler stands in for the real box, keeps its text and gives the case's answer. It
    // refers to this pass's locals, and the next pass installs a new one before its dialog opens.
    platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& request) {
      boxes.push_back(request.text);
      return c.answer;
    });
    // Assigned anew because the dialog also writes result bits into Flags, which would otherwise
    // leak into the next case.
    ofn_.Flags = c.flags;
    Steps().push_back(TypeAndOk(c.typed));
    const BOOL chosen = c.save ? GetSaveFileNameA(&ofn_) : GetOpenFileNameA(&ofn_);
    // A refused name leaves the dialog open; with no further step it ends without a name, so FALSE
    // here means refused.
    EXPECT_EQ(chosen != FALSE, c.chosen);
    if (c.prompt) {
      // A fatal check, because boxes[0] is read next.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(c.prompt), std::string::npos) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
  std::filesystem::permissions(host_ / "notes.doc", std::filesystem::perms::owner_all);
}

TEST_F(FileDialogTest, ReadOnlyBoxIsReportedAndHiddenOnRequest) {
  bool hidden = false;
  // The flag makes the box start out checked. The step clears it, and the returned Flags must
  // follow the box, not the value passed in.
  ofn_.Flags = OFN_READONLY;
  Steps().push_back([](HWND dialog) { CheckDlgButton(dialog, chx1, BST_UNCHECKED); });
  Steps().push_back(TypeAndOk("alpha.txt"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_FALSE(ofn_.Flags & OFN_READONLY);

  ofn_.Flags = OFN_HIDEREADONLY;
  Steps().push_back([&](HWND dialog) { hidden = !IsWindowVisible(GetDlgItem(dialog, chx1)); });
  Steps().push_back(TypeAndOk("alpha.txt"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_TRUE(hidden);
}

// Runs the same choice with and without the flag. The second run shows that the dialog does move
// the current directory to the chosen file's folder, so the first result is not just a lack of
// movement.
TEST_F(FileDialogTest, NoChangeDirRestoresTheCurrentDirectory) {
  const std::string before = platform::CurrentWindowsDirectory();
  ofn_.Flags = OFN_NOCHANGEDIR;
  Steps().push_back(TypeAndOk("alpha.txt"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(platform::CurrentWindowsDirectory(), before);

  ofn_.Flags = 0;
  Steps().push_back(TypeAndOk("alpha.txt"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(platform::CurrentWindowsDirectory(), folder_);
  // The current directory belongs to the whole process, so it is put back for the tests that
  // follow.
  SetCurrentDirectoryA(before.c_str());
}

TEST_F(FileDialogTest, InitialFileNameWithAFolderStartsThere) {
  std::strcpy(file_, In("Sub\\inner.txt").c_str());
  // Without an initial folder in the record, the folder can come from the path in the file buffer.
  ofn_.lpstrInitialDir = nullptr;
  std::string typed;
  Steps().push_back([&](HWND dialog) {
    typed = Text(GetDlgItem(dialog, edt1));
    // Presses OK on the name already shown, without typing, so the path must be rebuilt from the
    // start folder and that name.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(typed, "inner.txt");
  EXPECT_EQ(std::string(file_), In("Sub\\inner.txt"));
}

TEST_F(FileDialogTest, CustomFilterIsOfferedAndTakesTheTypedPattern) {
  // The buffer holds a description and a pattern, each ended by a zero. "Mine" takes bytes 0 to 3
  // and its zero byte 4, so the pattern starts at byte 5.
  char custom[64] = "Mine\0*.doc\0";
  ofn_.lpstrCustomFilter = custom;
  ofn_.nMaxCustFilter = sizeof custom;
  // Index 0 selects the custom filter instead of an entry of lpstrFilter.
  ofn_.nFilterIndex = 0;
  std::vector<std::string> files;
  Steps().push_back([&](HWND dialog) { files = ListItems(GetDlgItem(dialog, lst1)); });
  // The typed pattern is written back over "*.doc" when the dialog succeeds; the description in
  // front of it stays.
  Steps().push_back(TypeAndOk("a*"));
  Steps().push_back(TypeAndOk("alpha.txt"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(files, std::vector<std::string>{"notes.doc"});
  EXPECT_STREQ(custom, "Mine");
  EXPECT_STREQ(custom + 5, "a*");
  EXPECT_EQ(ofn_.nFilterIndex, 0u);
}

// ---- The old-style hook ------------------------------------------------

struct HookLog {
  std::vector<UINT> messages;
  LPARAM init_param = 0;
  // True until the first file-OK message, which the hook refuses; it is then cleared so that the
  // second is accepted.
  bool refuse = true;
  std::string path_at_fileok;
};
// A hook procedure is a plain function without a context pointer of its own, so it finds the log
// here. It must be set before a dialog with one of these hooks opens, and is reset before the log
// goes out of scope.
HookLog* hook_log = nullptr;

UINT_PTR CALLBACK OldHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  hook_log->messages.push_back(message);
  if (message == WM_INITDIALOG) hook_log->init_param = lParam;
  // Registered messages get their numbers at run time, the same number for the same string, so
  // they are compared here and cannot be case labels.
  if (message == RegisterWindowMessageA(FILEOKSTRINGA)) {
    hook_log->path_at_fileok = reinterpret_cast<LPOPENFILENAMEA>(lParam)->lpstrFile;
    const bool refuse = hook_log->refuse;
    hook_log->refuse = false;
    // A nonzero result refuses the name and keeps the dialog open; zero lets it end.
    return refuse;
  }
  static_cast<void>(dialog);
  return 0;
}

TEST_F(FileDialogTest, OldStyleHookGetsTheDialogsMessagesAndMayRefuseTheName) {
  HookLog log;
  hook_log = &log;
  ofn_.Flags = OFN_ENABLEHOOK | OFN_SHOWHELP;
  ofn_.lpfnHook = OldHook;
  Steps().push_back([](HWND dialog) {
    const HWND files = GetDlgItem(dialog, lst1);
    // Index 1 is "beta.txt" in the default listing. The selection is silent, so the step also
    // sends LBN_SELCHANGE, which leads to the selection message the hook counts.
    SendMessageA(files, LB_SETCURSEL, 1, 0);
    SendMessageA(dialog, WM_COMMAND, MAKELONG(lst1, LBN_SELCHANGE), static_cast<LPARAM>(files));
  });
  Steps().push_back([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDOK, 0); });  // refused once
  Steps().push_back([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDOK, 0); });
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  hook_log = nullptr;
  // The hook receives the caller's own record at start, not a copy.
  EXPECT_EQ(log.init_param, reinterpret_cast<LPARAM>(&ofn_));
  const auto count = [&](UINT message) { return std::count(log.messages.begin(), log.messages.end(), message); };
  EXPECT_EQ(count(WM_INITDIALOG), 1);
  EXPECT_EQ(count(RegisterWindowMessageA(LBSELCHSTRINGA)), 1);
  // One message for the refused OK and one for the accepted OK.
  EXPECT_EQ(count(RegisterWindowMessageA(FILEOKSTRINGA)), 2);
  EXPECT_EQ(log.path_at_fileok, In("beta.txt"));
  EXPECT_EQ(std::string(file_), In("beta.txt"));
}

// Logs nothing but the help message, so the size of the log is the number of help requests.
UINT_PTR CALLBACK HelpHook(HWND, UINT message, WPARAM, LPARAM) {
  if (message == RegisterWindowMessageA(HELPMSGSTRINGA)) hook_log->messages.push_back(message);
  return 0;
}

TEST_F(FileDialogTest, HelpButtonShowsOnlyWithShowHelpAndTellsTheHook) {
  HookLog log;
  hook_log = &log;
  bool help_visible = false;
  ofn_.Flags = OFN_ENABLEHOOK | OFN_SHOWHELP;
  ofn_.lpfnHook = HelpHook;
  Steps().push_back([&](HWND dialog) {
    help_visible = IsWindowVisible(GetDlgItem(dialog, pshHelp));
    SendMessageA(dialog, WM_COMMAND, pshHelp, 0);
  });
  // Help does not end the dialog and no name follows, so the call returns FALSE.
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  hook_log = nullptr;
  EXPECT_TRUE(help_visible);
  EXPECT_EQ(log.messages.size(), 1u);
}

TEST(FileTitle, NamePartOfAPath) {
  char title[16];
  EXPECT_EQ(GetFileTitleA("C:\\a\\b\\report.txt", title, sizeof title), 0);
  EXPECT_STREQ(title, "report.txt");
  // A buffer that is too small gives the size needed: 10 characters of "report.txt" plus the zero
  // make 11.
  EXPECT_EQ(GetFileTitleA("C:\\a\\b\\report.txt", title, 4), 11);
  // A path that ends in a backslash has no name part, and a wildcard is no file name; both give a
  // negative result.
  EXPECT_EQ(GetFileTitleA("C:\\a\\", title, sizeof title), -1);
  EXPECT_EQ(GetFileTitleA("C:\\a\\*.txt", title, sizeof title), -1);
}

}  // namespace
