// Dialogs from resource scripts compiled by the build, the item helpers,
// and a look at what a dialog shows.
#include "data/dialog_test_ids.h"
#include "dialog_fixture.h"

#include <platform/core.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace dlgtest;

namespace {

TEST_F(DialogTest, ResourceDialogRunsModally) {
  Dialogs().behaviour = [](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      SetDlgItemTextA(d, IDC_NAME, "Ada");
      PostMessageA(d, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
      char name[16];
      GetDlgItemTextA(d, IDC_NAME, name, sizeof name);
      EndDialog(d, std::string(name) == "Ada" ? 1234 : -2);
    }
    return FALSE;
  };
  EXPECT_EQ(DialogBoxParamA(0, MAKEINTRESOURCE(IDD_ASK), 0, RecordingDialogProc, 0), 1234);
}

TEST_F(DialogTest, ResourceDialogCarriesItsControlsAndHelpIds) {
  const HWND ask = CreateDialogParamA(0, MAKEINTRESOURCE(IDD_ASK), 0, RecordingDialogProc, 0);
  ASSERT_TRUE(ask);
  char caption[16];
  GetWindowTextA(ask, caption, sizeof caption);
  EXPECT_STREQ(caption, "Ask");
  for (int id : {IDC_NAME, IDC_AGREE, IDOK, IDCANCEL}) EXPECT_TRUE(GetDlgItem(ask, id)) << id;
  EXPECT_EQ(GetFocus(), GetDlgItem(ask, IDC_NAME));

  const HWND helpful = CreateDialogParamA(0, MAKEINTRESOURCE(IDD_HELPFUL), 0, RecordingDialogProc, 0);
  ASSERT_TRUE(helpful);
  EXPECT_EQ(GetWindowContextHelpId(helpful), 4000u);
  EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(helpful, IDC_AMOUNT)), 4003u);
  EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(helpful, IDCANCEL)), 4002u);
  EXPECT_TRUE(GetWindowLongA(helpful, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
}

TEST_F(DialogTest, MissingResourceDialog) {
  SetLastError(0);
  EXPECT_EQ(CreateDialogParamA(0, MAKEINTRESOURCE(999), 0, RecordingDialogProc, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(DialogBoxParamA(0, MAKEINTRESOURCE(999), 0, RecordingDialogProc, 0), -1);
}

TEST_F(DialogTest, ItemHelpers) {
  TemplateBuilder t(WS_POPUP, 100, 100);
  t.item(kEdit, "", 10, WS_TABSTOP, 0, 0, 50, 12)
      .item(kButton, "a", 21, BS_AUTORADIOBUTTON, 0, 20, 50, 12)
      .item(kButton, "b", 22, BS_AUTORADIOBUTTON, 0, 40, 50, 12)
      .item(kButton, "c", 23, BS_AUTORADIOBUTTON, 0, 60, 50, 12)
      .item(kButton, "x", 30, BS_AUTOCHECKBOX, 0, 80, 50, 12);
  const HWND d = Create(t);

  struct Number {
    const char* text;
    BOOL is_signed;
    BOOL ok;
    UINT value;
  };
  const Number numbers[] = {
      {"42", TRUE, TRUE, 42},           {"  -17 ", TRUE, TRUE, static_cast<UINT>(-17)},
      {"-17", FALSE, FALSE, 0},         {"12abc", TRUE, FALSE, 0},
      {"", TRUE, FALSE, 0},             {"4294967295", FALSE, TRUE, 4294967295u},
      {"4294967296", FALSE, FALSE, 0},  {"2147483648", TRUE, FALSE, 0},
      {"-2147483648", TRUE, TRUE, 0x80000000u},
  };
  for (const Number& n : numbers) {
    SetDlgItemTextA(d, 10, n.text);
    BOOL ok = 2;
    EXPECT_EQ(GetDlgItemInt(d, 10, &ok, n.is_signed), n.value) << n.text;
    EXPECT_EQ(ok, n.ok) << n.text;
  }
  SetDlgItemInt(d, 10, static_cast<UINT>(-5), TRUE);
  char text[16];
  EXPECT_EQ(GetDlgItemTextA(d, 10, text, sizeof text), 2u);
  EXPECT_STREQ(text, "-5");
  SetDlgItemInt(d, 10, 0xFFFFFFFFu, FALSE);
  GetDlgItemTextA(d, 10, text, sizeof text);
  EXPECT_STREQ(text, "4294967295");
  // A missing control leaves an empty text.
  text[0] = 'x';
  EXPECT_EQ(GetDlgItemTextA(d, 99, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");

  CheckDlgButton(d, 21, BST_CHECKED);
  CheckDlgButton(d, 30, BST_CHECKED);
  EXPECT_TRUE(CheckRadioButton(d, 21, 23, 23));
  EXPECT_EQ(IsDlgButtonChecked(d, 21), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(d, 22), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(d, 23), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(d, 30), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(SendDlgItemMessageA(d, 99, BM_GETCHECK, 0, 0), 0);
}

// The dialog's picture: ImageMagick reads the snapshot, which is the
// dialog's size and shows the dialog face colour inside the frame.
TEST_F(DialogTest, SnapshotShowsTheDialog) {
  const HWND d = CreateDialogParamA(0, MAKEINTRESOURCE(IDD_ASK), 0, RecordingDialogProc, 0);
  ASSERT_TRUE(d);
  ShowWindow(d, SW_SHOWNORMAL);
  UpdateWindow(d);
  Pump(d);
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/dialog_snapshot.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(d, path));
  RECT r;
  GetWindowRect(d, &r);
  const std::string command = "identify -format '%w %h' " + path + " > " + path + ".txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream size_file(path + ".txt");
  int width = 0, height = 0;
  size_file >> width >> height;
  EXPECT_EQ(width, r.right - r.left);
  EXPECT_EQ(height, r.bottom - r.top);

  // A pixel of the client area just below the caption, away from controls.
  POINT inside{2, 2};
  ClientToScreen(d, &inside);
  const std::string pixel = "convert " + path + " -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' " +
                            "-crop 1x1+" + std::to_string(inside.x - r.left) + "+" +
                            std::to_string(inside.y - r.top) + " info: > " + path + ".pixel";
  ASSERT_EQ(std::system(pixel.c_str()), 0);
  std::ifstream pixel_file(path + ".pixel");
  int red = -1, green = -1, blue = -1;
  pixel_file >> red >> green >> blue;
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  EXPECT_EQ(red, GetRValue(face));
  EXPECT_EQ(green, GetGValue(face));
  EXPECT_EQ(blue, GetBValue(face));
}

}  // namespace
