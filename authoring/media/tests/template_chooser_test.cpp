// The template chooser on a temporary tree, headless with injected clicks:
// the tabs, caption and rows of each mode; the file list holding template
// files only, under their friendly names, and kept in the tab's folder; a
// location that cannot be reached falling back to the first default one;
// the choice where the user keeps it; a template chosen and opened.
#include "media/template_chooser.h"

#include <platform/display.h>
#include <platform/paths.h>
#include <platform/shell.h>
#include <platform/user.h>
#include <platform/user/listview.h>
#include <platform/user/tabs.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "media/media_ids.h"
#include "media/media_services.h"
#include "media/tests/media_fixture.h"
#include "media/tests/dialog_input.h"

namespace {

namespace fs = std::filesystem;
using qndtest_media::ClickAt;
using qndtest_media::Pump;

constexpr char kFilter[] = "Template Files (*.qst;*.qdt;*.jkt;*.rxt)|*.qst;*.qdt;*.jkt;*.rxt||";
const char* const kOurValues[] = {"Local", "Network", "TEMPLATE", "HTMLTEMPLATE", "SPRINGBOARD"};

// Runs the chooser modally; `script` runs once it shows, then it is
// cancelled unless the script ended it.
class Scripted : public bxCTemplateChooserDialog {
 public:
  using bxCTemplateChooserDialog::bxCTemplateChooserDialog;
  std::function<void(Scripted&)> script;
  bool ran = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BX_WM_FILEDLG_INIT) {
      const LRESULT result = bxCTemplateChooserDialog::WindowProc(message, wParam, lParam);
      PostMessage(WM_APP);
      return result;
    }
    if (message == WM_APP) {
      // The first message comes before the modal loop has shown the dialog.
      if (!IsWindowVisible()) ShowWindow(SW_SHOW);
      ran = true;
      if (script) script(*this);
      if (::IsWindow(m_hWnd)) ::PostMessageA(m_hWnd, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    return bxCTemplateChooserDialog::WindowProc(message, wParam, lParam);
  }
};

HWND FileList(HWND dialog) {
  const HWND view = ::GetDlgItem(dialog, 0);
  return view ? ::GetDlgItem(view, 1) : 0;
}

std::vector<std::string> ListedNames(HWND dialog) {
  std::vector<std::string> names;
  const HWND list = FileList(dialog);
  for (int i = 0, count = list ? ListView_GetItemCount(list) : 0; i < count; ++i) {
    char text[MAX_PATH] = {};
    LVITEMA item{};
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    names.emplace_back(text);
  }
  return names;
}

void ClickListed(HWND dialog, const std::string& name) {
  const HWND list = FileList(dialog);
  ASSERT_TRUE(list);
  const std::vector<std::string> names = ListedNames(dialog);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] != name) continue;
    RECT rect{};
    rect.left = LVIR_LABEL;
    ASSERT_TRUE(ListView_GetItemRect(list, static_cast<int>(i), &rect, LVIR_LABEL));
    ClickAt(list, rect);
    return;
  }
  FAIL() << name << " is not listed";
}

std::vector<std::string> TabTexts(HWND dialog) {
  std::vector<std::string> texts;
  const HWND tabs = ::GetDlgItem(dialog, IDC_TEMPLATE_TABS);
  for (LRESULT i = 0, count = ::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0); i < count; ++i) {
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    texts.emplace_back(text);
  }
  return texts;
}

bool Shown(HWND dialog, int id) {
  const HWND control = ::GetDlgItem(dialog, id);
  return control && ::IsWindowVisible(control);
}

std::string WindowText(HWND window) {
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// The folder the browser is steered to once it is up.
std::string g_browseTo;
constexpr int kBrowserTree = 14145;

void CALLBACK ChooseInBrowser(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND browser = ::GetActiveWindow();
  if (!::GetDlgItem(browser, kBrowserTree)) return;
  ::KillTimer(0, timer);
  ::SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(g_browseTo.c_str()));
  ::PostMessageA(browser, WM_COMMAND, IDOK, 0);
}

class TemplateChooserTest : public qndtest_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    const char* base = std::getenv("QND_TEST_TMP");
    root_ = fs::path(base ? base : fs::temp_directory_path().string()) / "template_chooser";
    fs::remove_all(root_);
    for (const char* folder : {"Templates/Pres", "Templates/Html", "Templates/Spring", "Templates/Extra"})
      fs::create_directories(root_ / folder);
    for (const char* file : {"Templates/BLANK.qst", "Templates/agenda.qdt", "Templates/notes.txt",
                             "Templates/Pres/corporate.qst", "Templates/Spring/Sales.qsq"})
      std::ofstream(root_ / file) << "x";
    platform::SetDriveRoot('E', root_.string());
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    savedFolder_ = current;
    Seed();
  }
  void TearDown() override {
    ClearStores();
    SetCurrentDirectoryA(savedFolder_.c_str());
    platform::SetDriveRoot('E', "");
    fs::remove_all(root_);
    MediaTest::TearDown();
  }
  // One default location with all three category folders.
  void Seed() {
    ClearStores();
    Machine("TemplateLocations", "DefLoc 0", "Local");
    Machine("Directories", "Local", "E:\\Templates");
    Machine("Directories", "TEMPLATE", "Pres");
    Machine("Directories", "HTMLTEMPLATE", "Html");
    Machine("Directories", "SPRINGBOARD", "Spring");
  }
  void ClearStores() {
    for (bxCSettings* store : {qndGetApp()->GetUserStore(), qndGetApp()->GetMachineStore()}) {
      store->DeleteSection("TemplateLocations");
      store->DeleteSection("NameMap (Templates)");
      for (const char* value : kOurValues) store->DeleteValue("Directories", value);
    }
  }
  static void Machine(LPCSTR section, LPCSTR name, LPCSTR text) {
    qndGetApp()->GetMachineStore()->WriteString(section, name, text);
  }
  static CString User(LPCSTR name) {
    CString value;
    qndGetApp()->GetUserStore()->GetString("TemplateLocations", name, "", value);
    return value;
  }

  fs::path root_;
  std::string savedFolder_;
};

TEST_F(TemplateChooserTest, EachModeOffersItsTabsCaptionAndRows) {
  struct Case {
    LONG mode;
    const char* caption;
    std::vector<std::string> tabs;
    bool lookIn;
    bool fileType;
    const char* locationWritten;
  };
  const Case cases[] = {
      {0, "New Presentation", {"General", "Presentation Templates", "HTML Page Templates", "Springboard Presentation"},
       true, true, "0"},
      {1, "Template Gallery", {"General", "Presentation Templates", "HTML Page Templates"}, true, false, "0"},
      {2, "New Presentation", {"Springboard Presentation"}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Seed();
    Scripted dialog(kFilter, c.mode);
    dialog.script = [&](Scripted& d) {
      EXPECT_EQ(WindowText(d.m_hWnd), c.caption);
      EXPECT_EQ(TabTexts(d.m_hWnd), c.tabs);
      EXPECT_EQ(Shown(d.m_hWnd, IDC_TEMPLATE_LOOK_IN), c.lookIn);
      EXPECT_EQ(Shown(d.m_hWnd, IDC_TEMPLATE_BROWSE), c.lookIn);
      EXPECT_EQ(Shown(d.m_hWnd, IDC_TEMPLATE_TEMPLATE), c.fileType);
      EXPECT_EQ(Shown(d.m_hWnd, IDC_TEMPLATE_SPRINGBOARD), c.mode == 2);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.ran);
    EXPECT_EQ(std::string(User("Location")), c.locationWritten);
  }
}

TEST_F(TemplateChooserTest, TheFileListHoldsTemplatesOnlyUnderFriendlyNamesAndStaysInTheTabsFolder) {
  Machine("NameMap (Templates)", "agenda.qdt", "Meeting Agenda.qdt");
  Scripted dialog(kFilter, 0);
  dialog.script = [&](Scripted& d) {
    // No folder, no other file; the name map's value, else the file's name
    // in first-letter capitals; never an extension.
    EXPECT_EQ(ListedNames(d.m_hWnd), (std::vector<std::string>{"Meeting Agenda", "Blank"}));
    EXPECT_EQ(std::string(d.TabFolder()), "E:\\Templates");
    // A folder change the dialog did not make goes back to the tab's folder.
    d.SetDlgItemText(1152, "E:\\Templates\\Extra");
    d.SendMessage(WM_COMMAND, IDOK);
    Pump();
    char folder[MAX_PATH] = {};
    static_cast<void>(CommDlg_OpenSave_GetFolderPath(d.m_hWnd, folder, MAX_PATH));
    EXPECT_STREQ(folder, "E:\\Templates");

    const HWND tabs = ::GetDlgItem(d.m_hWnd, IDC_TEMPLATE_TABS);
    RECT rect{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
    ClickAt(tabs, rect);
    EXPECT_EQ(d.GetTabKind(), BX_TEMPLATE_TAB_PRESENTATIONS);
    EXPECT_EQ(ListedNames(d.m_hWnd), std::vector<std::string>{"Corporate"});
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.ran);
}

TEST_F(TemplateChooserTest, ALocationThatCannotBeReachedFallsBackToTheFirstDefault) {
  // A stored custom folder that is gone, then a default location whose
  // folder is missing: the message names it, and location 0 is shown.
  qndGetApp()->GetUserStore()->WriteString("TemplateLocations", "Location", "-1");
  qndGetApp()->GetUserStore()->WriteString("TemplateLocations", "LocationDir", "E:\\Gone\\");
  Machine("TemplateLocations", "DefLoc 1", "Network");
  Machine("Directories", "Network", "E:\\Offline");
  Scripted dialog(kFilter, 0);
  dialog.script = [&](Scripted& d) {
    EXPECT_EQ(d.GetLocation(), 0);
    EXPECT_EQ(std::string(d.GetLocationPath()), "E:\\Templates\\");
    TakeBoxes();
    auto& lookIn = static_cast<bxCSectionComboBox&>(*d.GetDlgItem(IDC_TEMPLATE_LOOK_IN));
    EXPECT_EQ(lookIn.GetSectionItemCount(0), 2);
    lookIn.SetCurSel(1, 0);
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_TEMPLATE_LOOK_IN, CBN_SELCHANGE), static_cast<LPARAM>(lookIn.m_hWnd));
    Pump();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"The directory \"E:\\Offline\" is currently unaccessible.\n"
                                                    "If this is a CD-ROM, ensure the correct disc is in the drive."});
    EXPECT_EQ(d.GetLocation(), 0);
    EXPECT_EQ(std::string(d.GetLocationPath()), "E:\\Templates\\");
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.ran);
  // The choice is the user's, not the machine's.
  EXPECT_EQ(std::string(User("Location")), "0");
  CString machine;
  qndGetApp()->GetMachineStore()->GetString("TemplateLocations", "Location", "", machine);
  EXPECT_TRUE(machine.IsEmpty());
}

TEST_F(TemplateChooserTest, ATemplateChosenComesBackWithItsFileType) {
  struct Case {
    int fileType;
    BOOL editTemplate;
  };
  for (const Case c : {Case{IDC_TEMPLATE_PRESENTATION, FALSE}, Case{IDC_TEMPLATE_TEMPLATE, TRUE}}) {
    SCOPED_TRACE(c.fileType);
    Scripted dialog(kFilter, 0);
    dialog.script = [&](Scripted& d) {
      ClickListed(d.m_hWnd, "Blank");
      const HWND radio = ::GetDlgItem(d.m_hWnd, c.fileType);
      RECT rect{};
      ::GetClientRect(radio, &rect);
      ClickAt(radio, rect);
      d.SendMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetPathName()), "E:\\Templates\\BLANK.qst");
    EXPECT_EQ(dialog.IsTemplateChosen(), c.editTemplate);
    EXPECT_EQ(dialog.m_bSpringboard, 0);
  }
}

TEST_F(TemplateChooserTest, TheNewPresentationChooserLooksAsReviewed) {
  Scripted dialog(kFilter, 0);
  const std::string shot = (root_.parent_path() / "template_chooser.png").string();
  bool saved = false;
  dialog.script = [&](Scripted& d) {
    ClickListed(d.m_hWnd, "Blank");
    d.UpdateWindow();
    Pump();
    saved = platform::display::SaveWindowPng(d.m_hWnd, shot);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_TRUE(saved);
  EXPECT_EQ(qndtest::GoldenDifference(shot, GOLDEN_DIR "/template_chooser.png"), "0");
}

// Mode 2 through the picker services: the Springboard list's friendly
// names, a choice naming its file, and the caller told to go on in the
// outline with the presentation itself (never the template).
TEST_F(TemplateChooserTest, ASpringboardStartHandsBackThePresentationToGoOnInTheOutline) {
  Machine("NameMap (Springboard)", "Sales", "Sales Pitch");
  Scripted dialog(kFilter, 2);
  dialog.script = [&](Scripted& d) {
    const HWND list = ::GetDlgItem(d.m_hWnd, IDC_TEMPLATE_SPRINGBOARD);
    ASSERT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
    char text[64] = {};
    ::SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Sales Pitch");
    EXPECT_EQ(WindowText(::GetDlgItem(d.m_hWnd, IDC_TEMPLATE_DESCRIPTION)), "") << "nothing chosen yet";
    RECT rect{};
    ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    ClickAt(list, rect);
    // The file's summary; this one has none of its own.
    EXPECT_EQ(WindowText(::GetDlgItem(d.m_hWnd, IDC_TEMPLATE_DESCRIPTION)), "This file has no associated description.");
    d.SendMessage(WM_COMMAND, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), "E:\\Templates\\Spring\\Sales.qsq");
  EXPECT_EQ(dialog.m_bSpringboard, 1);
  EXPECT_FALSE(dialog.IsTemplateChosen());
  // Mode 2 keeps no location of its own.
  EXPECT_TRUE(User("Location").IsEmpty());
}

// Browse: a folder of the user's choosing becomes the location (only
// General, as it has no category folders) and heads the recent locations;
// the next chooser opens on it.
TEST_F(TemplateChooserTest, ABrowsedFolderBecomesTheLocationAndTheMostRecentOne) {
  Scripted dialog(kFilter, 0);
  std::vector<std::string> tabs;
  dialog.script = [&](Scripted& d) {
    g_browseTo = "E:\\Templates\\Extra";
    // A quit an earlier dialog left in the queue would end the browser's own loop.
    for (MSG left{}; ::PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    ::SetTimer(0, 0, 10, &ChooseInBrowser);
    ::SendMessageA(::GetDlgItem(d.m_hWnd, IDC_TEMPLATE_BROWSE), BM_CLICK, 0, 0);
    tabs = TabTexts(d.m_hWnd);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.GetLocation(), -1);
  EXPECT_EQ(std::string(dialog.GetLocationPath()), "E:\\Templates\\Extra\\");
  EXPECT_EQ(tabs, std::vector<std::string>{"General"});
  EXPECT_EQ(std::string(User("0")), "E:\\Templates\\Extra\\");
  EXPECT_EQ(std::string(User("Location")), "-1");
  EXPECT_EQ(std::string(User("LocationDir")), "E:\\Templates\\Extra\\");

  Scripted again(kFilter, 0);
  again.DoModal();
  EXPECT_EQ(again.GetLocation(), -1);
  EXPECT_EQ(std::string(again.GetLocationPath()), "E:\\Templates\\Extra\\");
}

// The common toolbar keeps only Large Icon, pressed; the file list shows
// large icons on every tab the dialog moves it to.
TEST_F(TemplateChooserTest, TheToolbarOffersOnlyLargeIconAndTheListKeepsIt) {
  Scripted dialog(kFilter, 0);
  std::vector<int> commands;
  bool checked = false;
  std::vector<LONG> views;
  dialog.script = [&](Scripted& d) {
    HWND bar = 0;
    for (HWND child = ::GetWindow(d.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      char name[64] = {};
      ::GetClassNameA(child, name, sizeof name);
      if (std::string(name) == "ToolbarWindow32") bar = child;
    }
    ASSERT_TRUE(bar);
    for (LRESULT i = 0, n = ::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0); i < n; ++i) {
      TBBUTTON button{};
      ::SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
      commands.push_back(button.idCommand);
    }
    checked = ::SendMessageA(bar, TB_ISBUTTONCHECKED, 26791, 0) != 0;
    const HWND tabs = ::GetDlgItem(d.m_hWnd, IDC_TEMPLATE_TABS);
    for (int tab : {0, 1}) {
      ::SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
      NMHDR change{tabs, IDC_TEMPLATE_TABS, static_cast<UINT>(TCN_SELCHANGE)};
      d.SendMessage(WM_NOTIFY, IDC_TEMPLATE_TABS, reinterpret_cast<LPARAM>(&change));
      views.push_back(::GetWindowLongA(FileList(d.m_hWnd), GWL_STYLE) & LVS_TYPEMASK);
    }
  };
  dialog.DoModal();
  EXPECT_EQ(commands, std::vector<int>{26791});
  EXPECT_TRUE(checked);
  EXPECT_EQ(views, (std::vector<LONG>{LVS_ICON, LVS_ICON}));
}

TEST_F(TemplateChooserTest, ThePickerServicesHandBackTheChoice) {
  // Unattended, the chooser is cancelled once nothing is left to do; the
  // services then change nothing of the choice.
  qndMediaPickerServices services;
  qndFileChoice choice;
  choice.path = "kept";
  EXPECT_EQ(services.RunTemplateFileDialog(kFilter, 1, choice), IDCANCEL);
  EXPECT_EQ(std::string(choice.path), "kept");
  EXPECT_EQ(std::string(User("Location")), "0");
}

}  // namespace
