// The explorer-style dialog driven by messages: the hook's child dialog
// gets the CDN_ notifications and asks with CDM_ requests; a non-zero
// DWLP_MSGRESULT to CDN_FILEOK keeps the dialog up; the shell view lists
// folders and files; the toolbar goes up one level; its picture buttons
// are pressed like push buttons and named by their tooltips.
#include "file_dialog_fixture.h"

#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/shell.h>

#include <cstring>

using namespace fdtest;

namespace {

// What the hook saw, and how it should answer. The fixture owns the record, so each test starts
// with an empty one.
struct Explorer {
  std::vector<UINT> codes;
  // How many CDN_FILEOK notifications the hook still has to refuse.
  int refusals_left = 0;
  HWND child = 0;
  LPARAM init_param = 0;
};
// Gives the hook, a plain callback, its way to the running test's record. It is set only between
// SetUp and TearDown.
Explorer* explorer = nullptr;

// `child` is the dialog made for the hook inside the frame, not the frame itself; tests reach the
// frame with GetParent.
UINT_PTR CALLBACK ExplorerHook(HWND child, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    explorer->child = child;
    explorer->init_param = lParam;
    return TRUE;
  }
  if (message != WM_NOTIFY) return 0;
  const auto* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
  explorer->codes.push_back(notify->hdr.code);
  if (notify->hdr.code == CDN_FILEOK && explorer->refusals_left > 0) {
    --explorer->refusals_left;
    // A refusal needs both parts: the non-zero result stored in the window, and TRUE to say that
    // the message was handled and the stored result counts.
    SetWindowLongPtrA(child, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  return 0;
}

// Sends a CDM_ request that fills a text buffer. The answer counts the closing null, so "Q:\" must
// answer 4; this is checked on each call.
std::string Ask(HWND frame, UINT request) {
  char text[300] = {};
  const LRESULT needed = SendMessageA(frame, request, sizeof text, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(static_cast<size_t>(needed), std::strlen(text) + 1);
  return text;
}

class ExplorerDialogTest : public FileDialogTest {
 protected:
  void SetUp() override {
    // The base class fills ofn_ first; the explorer flags and the hook are then set on top of it.
    FileDialogTest::SetUp();
    explorer = &log_;
    ofn_.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    ofn_.lpfnHook = ExplorerHook;
  }
  void TearDown() override {
    explorer = nullptr;
    FileDialogTest::TearDown();
  }
  Explorer log_;
};

TEST_F(ExplorerDialogTest, HookChildGetsNotificationsAndMayRefuseTheName) {
  log_.refusals_left = 1;
  std::vector<std::string> listed;
  HWND parent_of_child = 0;
  HWND frame = 0;
  Steps().push_back([&](HWND dialog) {
    frame = dialog;
    parent_of_child = GetParent(log_.child);
    listed = ViewItems(dialog);
    // Selecting a file in the view puts its name in the field.
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Item 2 is beta.txt, after Sub and alpha.txt. The list view is control 1 inside the shell
    // view, which is control 0 of the dialog.
    SendMessageA(GetDlgItem(GetDlgItem(dialog, 0), 1), LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
  });
  Steps().push_back([](HWND dialog) {
    SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL does not notify the parent, so the test sends the CBN_SELCHANGE that a user's
    // choice would cause. Entry 2 counts from 0 and nFilterIndex from 1, hence the 3 expected
    // below.
    SendMessageA(dialog, WM_COMMAND, MAKELONG(cmb1, CBN_SELCHANGE), static_cast<LPARAM>(GetDlgItem(dialog, cmb1)));
  });
  Steps().push_back([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDOK, 0); });  // refused
  Steps().push_back([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDOK, 0); });
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(parent_of_child, frame);
  EXPECT_EQ(log_.init_param, reinterpret_cast<LPARAM>(&ofn_));
  EXPECT_EQ(listed, (std::vector<std::string>{"Sub", "alpha.txt", "beta.txt"}));
  // The order matters: the start, the folder, the selection, the filter, then one refused and one
  // accepted OK.
  EXPECT_EQ(log_.codes, (std::vector<UINT>{CDN_INITDONE, CDN_FOLDERCHANGE, CDN_SELCHANGE, CDN_TYPECHANGE, CDN_FILEOK,
                                           CDN_FILEOK}));
  EXPECT_EQ(std::string(file_), In("beta.txt"));
  EXPECT_EQ(ofn_.nFilterIndex, 3u);
}

TEST_F(ExplorerDialogTest, HookAsksTheDialogWithFolderRequests) {
  std::string folder, spec, path, after_up;
  bool hidden = false;
  std::string label;
  UINT id_list_size = 0;
  bool same_list = false;
  Steps().push_back([&](HWND dialog) {
    const HWND frame = GetParent(log_.child);
    // The name is only typed, not confirmed, so the folder must stay folder_ while the spec and
    // the path follow the field.
    SetDlgItemTextA(dialog, edt1, "Sub\\inner.txt");
    folder = Ask(frame, CDM_GETFOLDERPATH);
    spec = Ask(frame, CDM_GETSPEC);
    path = Ask(frame, CDM_GETFILEPATH);
    SendMessageA(frame, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>("&Take"));
    label = Text(GetDlgItem(dialog, IDOK));
    SendMessageA(frame, CDM_HIDECONTROL, stc2, 0);
    hidden = !IsWindowVisible(GetDlgItem(dialog, stc2));
    // The first call passes no buffer and learns the size; the second fetches the bytes.
    id_list_size = static_cast<UINT>(SendMessageA(frame, CDM_GETFOLDERIDLIST, 0, 0));
    std::vector<BYTE> bytes(id_list_size);
    SendMessageA(frame, CDM_GETFOLDERIDLIST, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()));
    LPITEMIDLIST expected = ILCreateFromPathA(folder_.c_str());
    // The sizes are compared first, so memcmp cannot read past the end of `expected`.
    same_list = expected && ILGetSize(expected) == id_list_size && std::memcmp(expected, bytes.data(), id_list_size) == 0;
    ILFree(expected);
    SendMessageA(frame, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>("doc"));
  });
  // Naming a folder and pressing OK enters it and leaves the dialog open, so the next step can go
  // up again.
  Steps().push_back(TypeAndOk("Sub"));
  Steps().push_back([&](HWND dialog) {
    SendMessageA(dialog, WM_COMMAND, 40961, 0);  // up one level
    after_up = Ask(dialog, CDM_GETFOLDERPATH);
  });
  Steps().push_back(TypeAndOk("notes"));
  ASSERT_TRUE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(folder, folder_);
  EXPECT_EQ(spec, "Sub\\inner.txt");
  EXPECT_EQ(path, In("Sub\\inner.txt"));
  EXPECT_EQ(label, "&Take");
  EXPECT_TRUE(hidden);
  // An item list ends with a two-byte zero, so more than 2 bytes means that it holds at least one
  // item.
  EXPECT_GT(id_list_size, 2u);
  EXPECT_TRUE(same_list);
  EXPECT_EQ(after_up, folder_);
  // The default extension set by the hook completed the name.
  EXPECT_EQ(std::string(file_), In("notes.doc"));
}

// What the user sees of one shell toolbar button.
struct ToolButton {
  // Stays at -1 if the button is not found, which the tests notice by asking for 0 or more.
  int picture = -1;
  bool enabled = false;
  std::string tip;
};

ToolButton Inspect(HWND toolbar, int command) {
  ToolButton out;
  TBBUTTON button{};
  // TB_GETBUTTON and TB_GETITEMRECT take a position, while TB_ISBUTTONENABLED takes the command,
  // so the command is turned into a position first.
  const LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0);
  if (index < 0 || !SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button))) return out;
  out.picture = button.iBitmap;
  out.enabled = SendMessageA(toolbar, TB_ISBUTTONENABLED, command, 0) != 0;
  char text[80] = {};
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = toolbar;
  // A toolbar's tooltip knows each button by the toolbar's window and the button's command; the
  // two together pick the text.
  info.uId = static_cast<UINT_PTR>(command);
  info.lpszText = text;
  const HWND tips = static_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
  SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  out.tip = text;
  return out;
}

// A click of the mouse on a toolbar button, as the user gives it.
void Click(HWND toolbar, int command) {
  RECT rect{};
  SendMessageA(toolbar, TB_GETITEMRECT, SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0),
               reinterpret_cast<LPARAM>(&rect));
  // The rectangle is already in the toolbar's client coordinates, the ones its mouse messages use.
  const LPARAM at = MAKELONG((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  SendMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(toolbar, WM_LBUTTONUP, 0, at);
}

TEST_F(ExplorerDialogTest, ToolbarButtonsShowPicturesAndTipsAndAreClickedLikePushButtons) {
  // A drive of its own, so the dialog can stand at a root.
  platform::SetDriveRoot('Q', host_.string());
  ofn_.lpstrInitialDir = "Q:\\Sub";
  ToolButton up_in_sub, new_folder, up_at_root;
  std::string after_click;
  LONG style = 0;
  std::vector<std::string> listed;
  Steps().push_back([&](HWND dialog) {
    const HWND toolbar = FindWindowExA(dialog, 0, TOOLBARCLASSNAMEA, nullptr);
    style = GetWindowLongA(toolbar, GWL_STYLE);
    up_in_sub = Inspect(toolbar, 40961);
    new_folder = Inspect(toolbar, 40962);
    Click(toolbar, 40961);
    after_click = Ask(dialog, CDM_GETFOLDERPATH);
    // By now the first click has moved the dialog to the root, so the same button is looked at in
    // its second state.
    up_at_root = Inspect(toolbar, 40961);
    // Pressed at the root, so the new folder appears directly in host_.
    Click(toolbar, 40962);
    listed = ViewItems(dialog);
  });
  // FALSE because no step presses OK: once the steps run out, the owner window cancels the dialog.
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  platform::SetDriveRoot('Q', "");
  // Raised buttons (not flat labels), each with its own picture.
  EXPECT_EQ(style & TBSTYLE_FLAT, 0);
  EXPECT_GE(up_in_sub.picture, 0);
  EXPECT_GE(new_folder.picture, 0);
  EXPECT_NE(up_in_sub.picture, new_folder.picture);
  EXPECT_EQ(up_in_sub.tip, "Up One Level");
  EXPECT_EQ(new_folder.tip, "Create New Folder");
  EXPECT_TRUE(up_in_sub.enabled);
  EXPECT_TRUE(new_folder.enabled);
  // Up went to the parent, the drive's root, which has none above it.
  EXPECT_EQ(after_click, "Q:\\");
  EXPECT_FALSE(up_at_root.enabled);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "New Folder"), listed.end());
  EXPECT_TRUE(std::filesystem::is_directory(host_ / "New Folder"));
}

TEST_F(ExplorerDialogTest, TheNameFieldHasTheKeyboardWithTheOfferedNameSelected) {
  std::strcpy(file_, "notes.doc");
  bool focused = false;
  // Both values start different from the expected ones, so a message that writes nothing would
  // fail the test.
  DWORD start = 1, end = 0;
  Steps().push_back([&](HWND dialog) {
    const HWND edit = GetDlgItem(dialog, edt1);
    focused = GetFocus() == edit;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  });
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_TRUE(focused);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, std::strlen("notes.doc"));
}

TEST_F(ExplorerDialogTest, TheLookInListNamesEachFolderOnTheWayWithItsDepth) {
  platform::SetDriveRoot('Q', host_.string());
  ofn_.lpstrInitialDir = "Q:\\Sub";
  std::vector<std::pair<std::string, LRESULT>> way;
  std::string shown;
  Steps().push_back([&](HWND dialog) {
    const HWND combo = GetDlgItem(dialog, cmb2);
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[260] = {};
      SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      // Passes over whatever the list holds before drive Q. From "Q:\" on, the next entry is taken
      // too, whatever its name, and the loop ends at two.
      if (std::strncmp(text, "Q:", 2) != 0 && way.empty()) continue;
      // The item data holds the depth: 0 for the drive, 1 for Sub below it.
      way.emplace_back(text, SendMessageA(combo, CB_GETITEMDATA, i, 0));
      if (way.size() == 2) break;
    }
    shown = Text(combo);
  });
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  platform::SetDriveRoot('Q', "");
  // Plain names: the depth indents them only where the open list draws them.
  EXPECT_EQ(way, (std::vector<std::pair<std::string, LRESULT>>{{"Q:\\", 0}, {"Sub", 1}}));
  EXPECT_EQ(shown, "Sub");
}

TEST_F(ExplorerDialogTest, TooSmallBufferAnswersTheNeededSizeWithoutCopying) {
  LRESULT needed = 0;
  // Four bytes with the closing null, too few for the folder's path; the text must still be there
  // afterwards.
  char tiny[4] = "xyz";
  Steps().push_back([&](HWND dialog) {
    needed = SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof tiny, reinterpret_cast<LPARAM>(tiny));
  });
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  EXPECT_EQ(static_cast<size_t>(needed), folder_.size() + 1);
  EXPECT_STREQ(tiny, "xyz");
}

}  // namespace

namespace {

// Gives all rectangles in one window's client coordinates, so that controls of the frame and of
// the child dialog can be compared.
RECT ClientRectIn(HWND window, HWND parent) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(0, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

TEST_F(ExplorerDialogTest, ChildTemplateTakesTheStandardControlsAtItsPlaceholder) {
  ofn_.Flags |= OFN_ENABLETEMPLATE;
  ofn_.hInstance = GetModuleHandleA(nullptr);
  ofn_.lpTemplateName = MAKEINTRESOURCE(700);
  RECT standard_edit{}, placeholder{}, preview{}, frame{};
  RECT bare_edit{};
  Steps().push_back([&](HWND dialog) {
    standard_edit = ClientRectIn(GetDlgItem(dialog, edt1), dialog);
    placeholder = ClientRectIn(GetDlgItem(log_.child, stc32), dialog);
    preview = ClientRectIn(GetDlgItem(log_.child, 701), dialog);
    GetClientRect(dialog, &frame);
  });
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  ASSERT_NE(log_.child, 0u);

  // The second run has no template and shows where the edit field stands by itself; the difference
  // between the runs is the shift.
  ofn_.Flags &= ~static_cast<DWORD>(OFN_ENABLETEMPLATE);
  Steps().push_back([&](HWND dialog) { bare_edit = ClientRectIn(GetDlgItem(dialog, edt1), dialog); });
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  // The standard controls moved by the placeholder's offset; the check box
  // right of the placeholder moved out past the standard area.
  EXPECT_EQ(standard_edit.left - bare_edit.left, placeholder.left);
  EXPECT_EQ(standard_edit.top - bare_edit.top, placeholder.top);
  EXPECT_GE(preview.left, standard_edit.right);
  // The frame must have grown wide enough to hold the control that was moved out.
  EXPECT_GE(frame.right, preview.right);
}

}  // namespace
