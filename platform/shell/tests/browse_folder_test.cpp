// SHBrowseForFolderA driven headless: the callback steers the dialog with
// its messages and injected keys, and a snapshot is judged by ImageMagick.
#include "shell_fixture.h"

#include "user/tests/png_pixel.h"

#include <platform/display.h>
#include <platform/user.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace shelltest {
namespace {

// Runs the real folder dialog without a user and checks what it returns, lists and paints. Each
// test that opens it puts its actions in `steer_`, and Browse passes the fixture through lParam so
// that the static Callback can find it and run them once the dialog is initialized. The call to
// Browse blocks until the dialog closes, so every `steer_` must arrange for OK, Cancel or Return.
// The two ids repeat IDC_BROWSE_TREE and IDC_BROWSE_STATUS and must change with them.
constexpr int kTreeId = 14145;
constexpr int kStatusId = 14147;

class BrowseTest : public ShellTest {
 protected:
  // The callback of the browser; `steer` runs at BFFM_INITIALIZED.
  static int CALLBACK Callback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data) {
    // The dialog calls a plain function, so the fixture comes back through the value Browse put in
    // lParam.
    auto* self = reinterpret_cast<BrowseTest*>(data);
    self->dialog_ = hwnd;
    if (message == BFFM_INITIALIZED) {
      // Counted before `steer_` runs, since its selections and expansions add items.
      self->count_at_start_ = TreeView_GetCount(GetDlgItem(hwnd, kTreeId));
      if (self->steer_) self->steer_(hwnd);
    }
    // The list is turned into a path at once, so nothing depends on how long the dialog keeps it.
    if (message == BFFM_SELCHANGED) self->changes_.push_back(PathOf(reinterpret_cast<LPCITEMIDLIST>(lParam)));
    return 0;
  }

  List Browse(UINT flags = BIF_RETURNONLYFSDIRS, LPCITEMIDLIST root = nullptr) {
    info_.hwndOwner = 0;
    info_.pidlRoot = root;
    info_.pszDisplayName = name_;
    info_.lpszTitle = "Choose a folder for the show:";
    info_.ulFlags = flags;
    info_.lpfn = Callback;
    info_.lParam = reinterpret_cast<LPARAM>(this);
    return List(SHBrowseForFolderA(&info_));
  }

  static void Key(UINT vk) {
    // A press and its release, so that no key stays down for the next one.
    platform::display::InjectKey(vk, true);
    platform::display::InjectKey(vk, false);
  }

  static void Choose(HWND hwnd, const char* path) {
    // TRUE says that lParam is a path string and not an item id list.
    SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(path));
  }

  BROWSEINFOA info_{};
  char name_[MAX_PATH] = {};
  HWND dialog_ = 0;
  UINT count_at_start_ = 0;
  std::function<void(HWND)> steer_;
  std::vector<std::string> changes_;
};

TEST_F(BrowseTest, SetSelectionThenOkReturnsTheFolder) {
  steer_ = [](HWND hwnd) {
    // Lower case on purpose: the result below must carry the folder's own spelling.
    Choose(hwnd, "d:\\docs\\plans");
    // Posted and not sent, so the callback returns first and the dialog's message loop handles OK
    // afterwards.
    PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
  };
  List chosen = Browse();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(PathOf(chosen.get()), "D:\\Docs\\Plans");
  EXPECT_STREQ(name_, "Plans");
  // Stops the test here if no change was reported, because back() on an empty vector is undefined.
  ASSERT_FALSE(changes_.empty());
  EXPECT_EQ(changes_.back(), "D:\\Docs\\Plans");
}

TEST_F(BrowseTest, CancelReturnsNull) {
  steer_ = [](HWND hwnd) { PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0); };
  EXPECT_EQ(Browse(), nullptr);
}

TEST_F(BrowseTest, FoldersAreListedLazilyAndFilesNever) {
  std::string children;
  steer_ = [&](HWND hwnd) {
    HWND tree = GetDlgItem(hwnd, kTreeId);
    Choose(hwnd, "D:\\Docs");
    // Choose is a sent message, so the selection has already moved to "Docs" when it is read.
    HTREEITEM docs = TreeView_GetSelection(tree);
    TreeView_Expand(tree, docs, TVE_EXPAND);
    char text[64];
    for (HTREEITEM item = TreeView_GetChild(tree, docs); item; item = TreeView_GetNextSibling(tree, item)) {
      TVITEMA record{};
      record.mask = TVIF_TEXT;
      record.hItem = item;
      record.pszText = text;
      record.cchTextMax = sizeof text;
      TreeView_GetItem(tree, &record);
      // Names are joined with single spaces, so the expected text checks their order as well, and
      // a listed file would show up as an extra word.
      children += std::string(children.empty() ? "" : " ") + text;
    }
    PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  };
  Browse();
  // Only the drives were there at first: nothing below them was read.
  char drives[128] = {};
  DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
  UINT count = 0;
  // The drive strings lie end to end, each with its own zero byte: "C:\" and "D:\" fill 8 bytes
  // and count as 2.
  for (const char* d = drives; d < drives + length && *d; d += std::strlen(d) + 1) ++count;
  EXPECT_EQ(count_at_start_, count);
  EXPECT_EQ(children, "Letters Plans");
}

TEST_F(BrowseTest, KeysWalkTheTreeAndReturnChooses) {
  // Kept in a local because Browse hands the dialog only the raw pointer.
  List root(ILCreateFromPathA("D:\\"));
  steer_ = [](HWND hwnd) {
    // Injected keys go to the window with the focus, so the tree must have it before the first
    // one.
    SetFocus(GetDlgItem(hwnd, kTreeId));
    // D: is the only top item and opens at once: Right steps into "Docs", Down to "Empty".
    for (UINT vk : {UINT{VK_RIGHT}, UINT{VK_DOWN}, UINT{VK_RETURN}}) Key(vk);
  };
  List chosen = Browse(BIF_RETURNONLYFSDIRS, root.get());
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(PathOf(chosen.get()), "D:\\Empty");
}

TEST_F(BrowseTest, CallbackMessagesReachTheDialog) {
  // Starts as true so that the test fails if the callback never ran.
  bool ok_enabled = true;
  std::string status;
  steer_ = [&](HWND hwnd) {
    SendMessageA(hwnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>("Pick a writable folder"));
    SendMessageA(hwnd, BFFM_ENABLEOK, 0, 0);
    ok_enabled = IsWindowEnabled(GetDlgItem(hwnd, IDOK));
    char text[64] = {};
    GetDlgItemTextA(hwnd, kStatusId, text, sizeof text);
    status = text;
    // A path that does not exist must be answered with 0.
    EXPECT_FALSE(SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>("Q:\\nowhere")));
    PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  };
  Browse(BIF_STATUSTEXT);
  EXPECT_FALSE(ok_enabled);
  EXPECT_EQ(status, "Pick a writable folder");
}

TEST_F(BrowseTest, NullRecordIsRefused) { EXPECT_EQ(SHBrowseForFolderA(nullptr), nullptr); }

// The share of a PNG's pixels that have a colour, as ImageMagick counts them.
double ShareOfColour(const std::string& path, COLORREF colour) {
  char spec[32];
  std::snprintf(spec, sizeof spec, "rgb(%d,%d,%d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  // First every other pixel turns black, then the matching ones turn white, so the mean is their
  // share: 25 of 100 pixels give 0.25.
  std::string command = "convert '" + path + "' -fill black +opaque '" + spec + "' -fill white -opaque '" + spec +
                        "' -colorspace gray -format '%[fx:mean]' info:";
  FILE* pipe = popen(command.c_str(), "r");
  // Stays at -1 if the command does not start or prints no number, which fails each EXPECT_GT
  // below.
  double share = -1;
  if (pipe) {
    if (std::fscanf(pipe, "%lf", &share) != 1) share = -1;
    pclose(pipe);
  }
  return share;
}

// Runs once the dialog is on screen and painted: saves it and closes it.
std::function<void(HWND)>& OnShown() {
  // A timer procedure gets no pointer of the test's own, so the action is kept where ShownTimer
  // can reach it.
  static std::function<void(HWND)> action;
  return action;
}

void CALLBACK ShownTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  // Timers repeat, so this one is stopped before the action, which must run once.
  KillTimer(hwnd, id);
  OnShown()(hwnd);
}

TEST_F(BrowseTest, SnapshotShowsTheTreeAndItsSelection) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  std::string path = std::string(tmp ? tmp : "/tmp") + "/browse_folder.png";
  RECT tree_rect{};
  OnShown() = [&](HWND hwnd) {
    UpdateWindow(hwnd);
    GetWindowRect(GetDlgItem(hwnd, kTreeId), &tree_rect);
    RECT window{};
    GetWindowRect(hwnd, &window);
    // Moves the rectangle from screen to window coordinates to match the picture: with the window
    // at 100, a tree at 112 ends up at 12.
    OffsetRect(&tree_rect, -window.left, -window.top);
    EXPECT_TRUE(platform::display::SaveWindowPng(hwnd, path));
    PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  };
  steer_ = [&](HWND hwnd) {
    Choose(hwnd, "D:\\Docs");
    SetFocus(GetDlgItem(hwnd, kTreeId));
    // The snapshot waits for a timer because the dialog is still starting up while `steer_` runs.
    SetTimer(hwnd, 1, 50, ShownTimer);
  };
  Browse();
  EXPECT_GT(ShareOfColour(path, GetSysColor(COLOR_HIGHLIGHT)), 0.0);  // the selected "Docs"
  // The same value as kFolder in system_images.cpp; the two must change together.
  EXPECT_GT(ShareOfColour(path, RGB(255, 220, 110)), 0.0);            // folder icons
  EXPECT_GT(ShareOfColour(path, GetSysColor(COLOR_BTNFACE)), 0.2);    // the dialog's face
  // Six pixels in from the lower left corner, past the border and below the items, the tree must
  // show its plain background.
  EXPECT_EQ(usertest::PngPixel(path, tree_rect.left + 6, tree_rect.bottom - 6), GetSysColor(COLOR_WINDOW));
}

}  // namespace
}  // namespace shelltest
