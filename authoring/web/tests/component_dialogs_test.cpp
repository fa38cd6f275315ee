// The component dialogs driven headless over a copy of the installed
// gallery: the Component Gallery's tree and buttons, the editor dialogs with
// their page sets, the Properties page's editors, Component Property, the
// component files, and the reviewed pictures of each.
#include "web/components/activex_host.h"
#include "web/components/component_color.h"
#include "web/components/component_edit_dlg.h"
#include "web/components/component_files_dlg.h"
#include "web/components/component_gallery_dlg.h"
#include "web/components/component_pages.h"
#include "web/components/components_ids.h"

#include <platform/display.h>
#include <platform/paths.h>
#include <platform/user.h>
#include <qndul50/dlgutils.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "controls/dlg_item.h"
#include "media/tests/media_fixture.h"

namespace {

namespace fs = std::filesystem;

using GalleryDialog = qndtest::ScriptedDialog<bxCComponentGalleryDlg>;
using AddDialog = qndtest::ScriptedDialog<bxCAddComponentDlg>;
using ItemDialog = qndtest::ScriptedDialog<bxCEditComponentItemDlg>;
using ParamDialog = qndtest::ScriptedDialog<bxCComponentParamDlg>;
using FilesDialog = qndtest::ScriptedDialog<bxCComponentFilesDlg>;

// Sends the notification straight to the dialog, with the id in the low word, the code in the high
// word and the control's handle beside them. The handler has run when this returns, and it is
// reached even if the control is disabled, which a real click would not do. The control must
// exist.
void Command(CWnd& dialog, UINT id, UINT code = BN_CLICKED) {
  dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(id | (code << 16)), static_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
}

std::string Text(CWnd* control) {
  CString text;
  control->GetWindowText(text);
  return static_cast<LPCSTR>(text);
}

// The tree's items, depth-first, indented two blanks a level.
void Items(CTreeCtrl& tree, HTREEITEM item, int depth, std::vector<std::string>& out) {
  // Each item is written before its children, so the list reads like the open tree: the root has
  // no blanks, a category two and a component four.
  for (; item != 0; item = tree.GetNextSiblingItem(item)) {
    out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + static_cast<LPCSTR>(tree.GetItemText(item)));
    Items(tree, tree.GetChildItem(item), depth + 1, out);
  }
}

// Returns the first exact match, or 0. A parent is compared before its children, so "HTML" finds
// the category and not the component of the same name beneath it.
HTREEITEM FindItem(CTreeCtrl& tree, HTREEITEM item, const std::string& text) {
  for (; item != 0; item = tree.GetNextSiblingItem(item)) {
    if (static_cast<LPCSTR>(tree.GetItemText(item)) == text) return item;
    if (HTREEITEM found = FindItem(tree, tree.GetChildItem(item), text)) return found;
  }
  return 0;
}

// The tree's component items under the category node, in order.
std::vector<std::string> Children(CTreeCtrl& tree, const std::string& category) {
  std::vector<std::string> names;
  for (HTREEITEM item = tree.GetChildItem(FindItem(tree, tree.GetRootItem(), category)); item != 0;
       item = tree.GetNextSiblingItem(item))
    names.emplace_back(static_cast<LPCSTR>(tree.GetItemText(item)));
  return names;
}

// A left click in the middle of the control as a person gives it, and
// what it starts.
void Click(CWnd* control) {
  // The input goes to a place on the screen, so the control has to be visible there. If the click
  // opens a modal dialog, that dialog's loop runs inside PumpMessages and Click returns after it
  // has ended; whatever is to drive the dialog must be set up beforehand.
  CRect frame;
  control->GetWindowRect(&frame);
  const POINT at = frame.CenterPoint();
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, false);
  qndtest::PumpMessages();
}

// The control clicked, its text selected and typed over.
void TypeOver(CWnd* control, const std::string& text) {
  // The click gives the control the focus, without which the injected characters would go
  // elsewhere. Selecting from 0 to -1 marks the whole text, so the first character replaces it.
  Click(control);
  control->SendMessage(EM_SETSEL, 0, -1);
  for (const char c : text) platform::display::InjectChar(c);
  qndtest::PumpMessages();
}

// Runs the script once on the editor dialog of that caption when it shows,
// inside the modal loop of a dialog that another one opens itself.
class NestedEditor {
 public:
  // A timer callback gets no object pointer, so caption, script and flag are static. Two of these
  // must therefore not be alive at once: the second would overwrite the first one's script.
  NestedEditor(const char* caption, std::function<void(bxCComponentEditDlg&)> script) {
    s_caption = caption;
    s_script = std::move(script);
    s_ran = false;
    // A timer without a window is served by whichever message loop the thread is running,
    // including that of the nested dialog. The returned id is needed to stop it.
    m_timer = SetTimer(0, 0, 20, &Look);
  }
  // The timer is stopped before the script is dropped, so Look cannot call an empty function. The
  // scripts hold references to the test's locals and must not run after them.
  ~NestedEditor() {
    KillTimer(0, m_timer);
    s_script = nullptr;
  }
  NestedEditor(const NestedEditor&) = delete;
  NestedEditor& operator=(const NestedEditor&) = delete;
  bool Ran() const { return s_ran; }

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    const HWND window = FindWindowA(nullptr, s_caption.c_str());
    // Until the window shows, each tick just returns and the next one looks again.
    if (s_ran || window == 0 || !IsWindowVisible(window)) return;
    // Set before the script runs: the script pumps messages itself through Click and TypeOver, and
    // another tick arriving then would start it a second time.
    s_ran = true;
    // FromHandlePermanent gives the object already attached to the window, or null, and the cast
    // also gives null for a dialog of another class. That dialog is then cancelled, as its modal
    // loop would otherwise keep the test waiting.
    auto* dialog = dynamic_cast<bxCComponentEditDlg*>(CWnd::FromHandlePermanent(window));
    if (dialog == nullptr) {
      ADD_FAILURE() << s_caption << " is no component editor";
      SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    s_script(*dialog);
  }
  static inline std::string s_caption;
  static inline std::function<void(bxCComponentEditDlg&)> s_script;
  static inline bool s_ran = false;
  UINT_PTR m_timer = 0;
};

// The page set's page of the dialog that is shown.
template <class Page>
Page* ShownPage(bxCComponentEditDlg& dialog) {
  // Null when there is no page set or when the active page is of another class, so the result also
  // tells which kind of page is showing.
  bxCComponentPageSet* set = dialog.GetPageSet();
  return set != nullptr ? dynamic_cast<Page*>(set->GetActivePage()) : nullptr;
}

// Each test runs on its own copy of the gallery, so it may add, rename and delete description
// files without changing what the next test finds.
class ComponentDialogs : public qndtest_media::MediaTest {
 protected:
  void SetUp() override {
    // A WM_QUIT still waiting in the thread's queue would end the first DoModal at once, before
    // its script had done anything, so the queue is cleared of them first.
    for (MSG left{}; PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    MediaTest::SetUp();
    bxRegisterControlClasses();
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "gallery";
    // The old copy has to go first, because fs::copy fails on files that already exist. Without
    // the recursive option it takes the files lying directly in the folder.
    fs::remove_all(folder_);
    fs::copy(COMPONENT_GALLERY_DIR, folder_);
    Open();
  }
  // Replaces the gallery object, so no dialog built on the former one may still be in use. Files
  // written after this call can still show up, as damaged.cfg does in its test.
  void Open() {
    gallery_ = std::make_unique<bxCComponentGallery>();
    gallery_->SetFolder(platform::WindowsPath(folder_.string()).c_str());
  }
  void Snapshot(CWnd& window, const std::string& name) {
    // Pending messages are handled first so that outstanding painting is in the picture.
    qndtest::PumpMessages();
    const std::string shot = (fs::path(std::getenv("QND_TEST_TMP")) / name).string();
    ASSERT_TRUE(platform::display::SaveWindowPng(window.m_hWnd, shot));
    // The reviewed picture has the same file name as the shot. The difference comes back as text,
    // and "0" means that not a single deviation is accepted.
    EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name), "0") << name;
  }

  fs::path folder_;
  std::unique_ptr<bxCComponentGallery> gallery_;
};

TEST_F(ComponentDialogs, TheGalleryListsItsCategoriesAndInsertsTheChosenComponent) {
  // Ignore=1 keeps this entry out of the tree: the list compared at the end of the test has no
  // "Hidden" under Scripts.
  std::ofstream(folder_ / "hidden.cfg") << "[General]\nName=Hidden\nType=4\nIgnore=1\n";
  bxCInternetComponent chosen;
  GalleryDialog dialog(nullptr, *gallery_, chosen);
  std::vector<std::string> items;
  dialog.body = [&](GalleryDialog& d) {
    CTreeCtrl& tree = d.GetTree();
    Items(tree, tree.GetRootItem(), 0, items);
    EXPECT_EQ(tree.GetItemState(tree.GetRootItem(), TVIS_BOLD) & TVIS_BOLD, UINT{TVIS_BOLD});
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "the root is no component";
    Snapshot(d, "component_gallery.png");

    tree.SelectItem(FindItem(tree, tree.GetRootItem(), "JavaScript"));
    EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(IDC_CG_REMOVE)->IsWindowEnabled()) << "a generic component stays";
    EXPECT_FALSE(d.GetDlgItem(IDC_CG_PROPERTIES)->IsWindowEnabled());

    tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Scripts"));
    // NM_DBLCLK is a negative number, hence the cast. The structure names no tree item, so the
    // dialog goes by the selection, and the same click can be sent once for a category and once
    // for a component.
    NMHDR click{tree.m_hWnd, IDC_CG_TREE, static_cast<UINT>(NM_DBLCLK)};
    d.SendMessage(WM_NOTIFY, IDC_CG_TREE, reinterpret_cast<LPARAM>(&click));
    EXPECT_TRUE(d.IsWindowVisible()) << "a category is not inserted";

    tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Title Line"));
    EXPECT_TRUE(d.GetDlgItem(IDC_CG_REMOVE)->IsWindowEnabled());
    EXPECT_EQ(Text(d.GetDlgItem(IDC_CG_DESCRIPTION)), "A line with the title of the page, written by a script when the page opens.");
    // The same notification on a component acts as Insert and ends the dialog, which is where the
    // IDOK expected from DoModal comes from.
    d.SendMessage(WM_NOTIFY, IDC_CG_TREE, reinterpret_cast<LPARAM>(&click));
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(items, (std::vector<std::string>{"Internet Components", "  ActiveX Controls", "    ActiveX Control",
                                             "  HTML", "    Contact Block", "    HTML", "  Java Applets",
                                             "    Java Applet", "  Java Beans", "    Java Bean", "  Java Objects",
                                             "    Java Object", "  Other Components", "    Other Component",
                                             "  Plug-Ins", "    Chime", "    Plug-In", "  Scripts", "    JavaScript",
                                             "    Title Line", "    VBScript"}));
  EXPECT_EQ(std::string(chosen.GetWorkingProps().Name()), "Title Line");
  // The dialog fills the working properties of chosen; they reach the committed ones through this
  // call, which the caller has to make.
  ASSERT_TRUE(chosen.Commit());
  EXPECT_EQ(chosen.GetCommittedProps().Type(), 4);
}

TEST_F(ComponentDialogs, ADamagedDescriptionIsListedButNeverInserted) {
  // The member "lonely=one" has one element where a value and a display name are needed, so the
  // file does not load. Its name and type can still be read, which is enough for a place in the
  // tree.
  std::ofstream(folder_ / "damaged.cfg") << "[General]\nName=Damaged\nType=4\n[Attributes]\nSET=2,Set,S\n[S]\nlonely=one\n";
  bxCInternetComponent chosen;
  GalleryDialog dialog(nullptr, *gallery_, chosen);
  dialog.body = [&](GalleryDialog& d) {
    CTreeCtrl& tree = d.GetTree();
    HTREEITEM damaged = FindItem(tree, tree.GetRootItem(), "Damaged");
    ASSERT_NE(damaged, HTREEITEM{0});
    tree.SelectItem(damaged);
    // The command is sent and not clicked, so it reaches the dialog whether or not Insert is
    // enabled.
    Command(d, IDOK);
    EXPECT_TRUE(d.IsWindowVisible()) << "Insert took a component that does not load";
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(chosen.GetWorkingProps().Name().IsEmpty());
}

// New opens New Internet Component on a script of type 2; what is entered
// there becomes a file of the gallery and its item, in place, selected;
// Cancel there adds nothing.
TEST_F(ComponentDialogs, NewAddsWhatItsEditorTakesToTheGalleryAndTheTree) {
  // The file name of a new component is not known beforehand, so the added file is found as the
  // one that is missing from this set.
  std::set<fs::path> installed;
  for (const auto& file : fs::directory_iterator(folder_)) installed.insert(file.path());
  struct Case {
    const char* name;
    bool confirm;
    std::vector<std::string> html;
  };
  // The cancelled case comes first and must leave the folder as it was, so both cases can be
  // measured against the same set of installed files.
  for (const Case& c : {Case{"cancelled", false, {"Contact Block", "HTML"}},
                        Case{"confirmed", true, {"Clock Line", "Contact Block", "HTML"}}}) {
    SCOPED_TRACE(c.name);
    bxCInternetComponent chosen;
    GalleryDialog dialog(nullptr, *gallery_, chosen);
    dialog.body = [&](GalleryDialog& d) {
      // Made before the click on New, because that click does not return until the editor has
      // closed.
      NestedEditor editor("New Internet Component", [&](bxCComponentEditDlg& e) {
        EXPECT_EQ(e.GetWorkingProps().Type(), 2) << "ActiveX Control, the first type";
        EXPECT_EQ(e.IsDlgButtonChecked(IDC_CE_ADD_TO_GALLERY), 1u);
        EXPECT_FALSE(e.GetDlgItem(IDC_CE_ADD_TO_GALLERY)->IsWindowEnabled());
        EXPECT_FALSE(e.GetDlgItem(IDOK)->IsWindowEnabled()) << "no name yet";
        TypeOver(e.GetDlgItem(IDC_CE_NAME), "Clock Line");
        // SelectString changes the box without notifying its parent, so CBN_SELCHANGE is sent by
        // hand; the script page used next appears in answer to it.
        bxCDlgItem<CComboBox>(&e, IDC_CE_TYPE, FALSE).Get()->SelectString(-1, "HTML");
        Command(e, IDC_CE_TYPE, CBN_SELCHANGE);
        auto* page = ShownPage<bxCComponentScriptPage>(e);
        ASSERT_NE(page, nullptr);
        TypeOver(page->GetDlgItem(IDC_CP_SCRIPT), "<p id=\"clock\">now</p>");
        TypeOver(e.GetDlgItem(IDC_CE_DESCRIPTION), "The time of the day.");
        Click(e.GetDlgItem(c.confirm ? IDOK : IDCANCEL));
      });
      Click(d.GetDlgItem(IDC_CG_NEW));
      EXPECT_TRUE(editor.Ran());
      CTreeCtrl& tree = d.GetTree();
      // "Clock Line" is expected ahead of "Contact Block": the new item goes to its sorted place
      // and not to the end.
      EXPECT_EQ(Children(tree, "HTML"), c.html);
      if (c.confirm) {
        EXPECT_EQ(static_cast<LPCSTR>(tree.GetItemText(tree.GetSelectedItem())), std::string("Clock Line"));
        EXPECT_EQ(Text(d.GetDlgItem(IDC_CG_DESCRIPTION)), "The time of the day.");
        EXPECT_TRUE(d.GetDlgItem(IDC_CG_PROPERTIES)->IsWindowEnabled()) << "the user's own component";
      }
      d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    std::vector<fs::path> added;
    for (const auto& file : fs::directory_iterator(folder_))
      if (!installed.contains(file.path())) added.push_back(file.path());
    ASSERT_EQ(added.size(), c.confirm ? 1u : 0u);
    if (!c.confirm) continue;
    bxCInternetComponent saved;
    const std::string fileName = added[0].filename().string();
    // The file is named by a number of eight to ten digits and not after the component, so the
    // name typed in the dialog does not show in the folder.
    EXPECT_TRUE(std::regex_match(fileName, std::regex("[0-9]{8,10}\\.cfg"))) << fileName;
    ASSERT_TRUE(saved.Load(platform::WindowsPath(added[0].string()).c_str(), fileName.c_str()));
    EXPECT_EQ(std::string(saved.GetCommittedProps().Name()), "Clock Line");
    // Choosing HTML in the type box is stored as type 6.
    EXPECT_EQ(saved.GetCommittedProps().Type(), 6);
    EXPECT_FALSE(saved.IsGeneric());
    EXPECT_EQ(std::string(saved.m_strDescription), "The time of the day.");
    qxComponentParameter* script = saved.GetCommittedProps().FindParam("SCRIPT");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(std::string(ParamValue(*script)), "<p id=\"clock\">now</p>");
  }
}

// Properties opens Component Properties on a copy of the user's component:
// its type fixed; a new name and description are saved and re-sort the
// category. A file that cannot be written again says so, and the tree keeps
// the old name.
TEST_F(ComponentDialogs, PropertiesSavesTheEditedComponentOrSaysWhyNot) {
  struct Case {
    const char* name;
    bool fileBlocked;
    std::vector<std::string> scripts;
    std::vector<std::string> boxes;
  };
  for (const Case& c : {Case{"saved", false, {"A Title Line", "JavaScript", "VBScript"}, {}},
                        Case{"blocked", true, {"JavaScript", "Title Line", "VBScript"},
                             {"Error modifying Internet Component"}}}) {
    SCOPED_TRACE(c.name);
    // The first case renames the component on disk, so each case begins with a fresh copy and a
    // gallery opened on it.
    fs::remove_all(folder_);
    fs::copy(COMPONENT_GALLERY_DIR, folder_);
    Open();
    qndtest::RecordedMessageBoxes boxes;
    bxCInternetComponent chosen;
    GalleryDialog dialog(nullptr, *gallery_, chosen);
    dialog.body = [&](GalleryDialog& d) {
      CTreeCtrl& tree = d.GetTree();
      tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Title Line"));
      NestedEditor editor("Component Properties", [&](bxCComponentEditDlg& e) {
        EXPECT_EQ(Text(e.GetDlgItem(IDC_CE_NAME)), "Title Line");
        EXPECT_EQ(Text(e.GetDlgItem(IDC_CE_TYPE)), "Script");
        EXPECT_FALSE(e.GetDlgItem(IDC_CE_TYPE)->IsWindowEnabled()) << "the type stays";
        EXPECT_NE(ShownPage<bxCComponentScriptPage>(e), nullptr);
        TypeOver(e.GetDlgItem(IDC_CE_NAME), "A Title Line");
        TypeOver(e.GetDlgItem(IDC_CE_DESCRIPTION), "The page's title, first.");
        // A directory now stands under the file's name, so saving has to fail. This is done while
        // the editor is open, after the component has been read and before OK writes it.
        if (c.fileBlocked) {
          fs::remove(folder_ / "title_line.cfg");
          fs::create_directory(folder_ / "title_line.cfg");
        }
        Click(e.GetDlgItem(IDOK));
      });
      Click(d.GetDlgItem(IDC_CG_PROPERTIES));
      EXPECT_TRUE(editor.Ran());
      // Saved, the item moves ahead of JavaScript under its new name; blocked, it stays between
      // JavaScript and VBScript under the old one, so the tree agrees with what could be stored.
      EXPECT_EQ(Children(tree, "Scripts"), c.scripts);
      if (!c.fileBlocked) {
        EXPECT_EQ(static_cast<LPCSTR>(tree.GetItemText(tree.GetSelectedItem())), std::string("A Title Line"));
        EXPECT_EQ(Text(d.GetDlgItem(IDC_CG_DESCRIPTION)), "The page's title, first.");
      }
      d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.texts, c.boxes);
    if (c.fileBlocked) continue;
    bxCInternetComponent saved;
    ASSERT_TRUE(saved.Load(platform::WindowsPath((folder_ / "title_line.cfg").string()).c_str(), "title_line.cfg"));
    EXPECT_EQ(std::string(saved.GetCommittedProps().Name()), "A Title Line");
    EXPECT_EQ(saved.GetCommittedProps().Type(), 4);
    EXPECT_EQ(std::string(saved.m_strDescription), "The page's title, first.");
  }
}

TEST_F(ComponentDialogs, AGalleryWithoutCategoriesSaysSoAndEnds) {
  // Without std.cfg the gallery has no categories to show. The dialog then reports it in a box and
  // DoModal returns -1, so no script is needed to close it.
  fs::remove(folder_ / "std.cfg");
  Open();
  qndtest::RecordedMessageBoxes boxes;
  bxCInternetComponent chosen;
  bxCComponentGalleryDlg dialog(nullptr, *gallery_, chosen);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{
                             "The Component Gallery could not be read. Reinstall the product and try again."}));
}

TEST_F(ComponentDialogs, RemovingAComponentAsksAndDeletesItsFile) {
  bxCInternetComponent chosen;
  GalleryDialog dialog(nullptr, *gallery_, chosen);
  // The recorder answers the question with Yes; the removal goes ahead on that answer and takes
  // both the tree item and the file.
  qndtest::RecordedMessageBoxes boxes(IDYES);
  dialog.body = [&](GalleryDialog& d) {
    CTreeCtrl& tree = d.GetTree();
    tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Chime"));
    Command(d, IDC_CG_REMOVE);
    EXPECT_EQ(FindItem(tree, tree.GetRootItem(), "Chime"), HTREEITEM{0});
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Are you sure you want to permanently remove this component from the gallery?"}));
  EXPECT_FALSE(fs::exists(folder_ / "chime.cfg"));
}

TEST_F(ComponentDialogs, TheAddDialogNeedsANameAndTakesTheTypesTemplate) {
  bxCInternetComponent component;
  AddDialog dialog(nullptr, *gallery_, component);
  dialog.body = [&](AddDialog& d) {
    EXPECT_EQ(Text(d.GetDlgItem(IDOK)), "OK");
    struct Case {
      const char* name;
      bool enabled;
    };
    // Blanks alone do not count as a name. "Clock  " does, and it is kept with its two trailing
    // blanks, as the check after the dialog shows.
    for (const Case& c : {Case{"", false}, Case{"   ", false}, Case{"Clock  ", true}}) {
      d.SetDlgItemText(IDC_CE_NAME, c.name);
      EXPECT_EQ(d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE, c.enabled) << "'" << c.name << "'";
    }
    // The first Type entry is ActiveX Control (sorted): its pages.
    EXPECT_EQ(d.GetWorkingProps().Type(), 2);
    bxCDlgItem<CComboBox> typesItem(&d, IDC_CE_TYPE, FALSE);
    CComboBox* types = typesItem.Get();
    types->SelectString(-1, "Script");
    Command(d, IDC_CE_TYPE, CBN_SELCHANGE);
    EXPECT_EQ(d.GetWorkingProps().Type(), 4);
    auto* script = ShownPage<bxCComponentScriptPage>(d);
    ASSERT_NE(script, nullptr);
    script->SetDlgItemText(IDC_CP_SCRIPT, "MsgBox \"hi\"");
    // No notification follows this choice, yet the component ends up with type 5 instead of 4: the
    // script type is read from the box when OK is handled.
    bxCDlgItem<CComboBox>(script, IDC_CP_SCRIPT_TYPE, FALSE).Get()->SelectString(-1, "VB Script");
    Snapshot(d, "component_add_script.png");
    Command(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  bxCComponentProps& props = component.GetWorkingProps();
  EXPECT_EQ(props.Type(), 5);
  EXPECT_EQ(std::string(props.Name()), "Clock  ");
  EXPECT_EQ(std::string(ParamValue(*props.FindParam("SCRIPT"))), "MsgBox \"hi\"");
}

TEST_F(ComponentDialogs, ABeanCannotBeCompletedForItsPropertiesAreNotKnown) {
  bxCInternetComponent component;
  AddDialog dialog(nullptr, *gallery_, component);
  dialog.body = [&](AddDialog& d) {
    d.SetDlgItemText(IDC_CE_NAME, "Bean");
    bxCDlgItem<CComboBox>(&d, IDC_CE_TYPE, FALSE).Get()->SelectString(-1, "Java Bean");
    Command(d, IDC_CE_TYPE, CBN_SELCHANGE);
    EXPECT_EQ(d.GetWorkingProps().Type(), 8);
    // Sent directly, so the dialog itself has to turn OK down, whatever state the button is in.
    // The window still being visible shows that the modal loop goes on.
    Command(d, IDOK);
    EXPECT_TRUE(d.IsWindowVisible()) << "OK needs the bean's properties";
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ComponentDialogs, TheAppletsPagesAndTheParametersTheyList) {
  bxCInternetComponent component;
  ASSERT_TRUE(component.Load(platform::WindowsPath((fs::path(COMPONENT_DATA_DIR) / "applet.cfg").string()).c_str(),
                             "applet.cfg"));
  ItemDialog dialog(nullptr, *gallery_, component);
  std::vector<std::string> listed;
  dialog.body = [&](ItemDialog& d) {
    bxCComponentPageSet* set = d.GetPageSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetPageCount(), 3);
    set->SetActivePage(1);
    auto* params = ShownPage<bxCComponentParamsPage>(d);
    ASSERT_NE(params, nullptr);
    bxCDlgItem<CListBox> listItem(params, IDC_CP_LIST, FALSE);
    CListBox* list = listItem.Get();
    for (int i = 0; i < list->GetCount(); ++i) listed.emplace_back(ParamName(*params->ParamAt(i)));
    // Speed is a 32-bit number: the number editor.
    list->SetCurSel(5);
    // SetCurSel does not notify the page, so the command does. Index 5 is #PARAM:Speed, since the
    // list leaves out parameters that are not shown: CLASSID, LIST, SLASH, TEXT and MORE take 0 to
    // 4.
    Command(*params, IDC_CP_LIST, LBN_SELCHANGE);
    EXPECT_EQ(params->GetEditorState(), 3);
    EXPECT_TRUE(params->GetDlgItem(IDC_CP_NUMBER)->IsWindowVisible());
    EXPECT_FALSE(params->GetDlgItem(IDC_CP_TEXT)->IsWindowVisible());
    Snapshot(d, "component_item_properties.png");
    // Not a number on purpose: the number editor neither refuses nor trims it, and the text
    // reaches the parameter unchanged although the page is left before OK.
    params->SetDlgItemText(IDC_CP_NUMBER, "12x");
    set->SetActivePage(2);
    ShownPage<bxCComponentPage>(d)->SetDlgItemText(IDC_CP_SUBFOLDER, "ticker");
    Command(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Visible and top level or a set member: the hidden ones and the header stay out.
  EXPECT_EQ(listed, (std::vector<std::string>{"CLASSID", "LIST", "SLASH", "TEXT", "MORE", "#PARAM:Speed",
                                              "#PARAM:Anchor", "#PARAM:Empty"}));
  bxCComponentProps& props = component.GetWorkingProps();
  EXPECT_EQ(std::string(ParamValue(*props.FindParam("#PARAM:Speed"))), "12x") << "stored as typed";
  EXPECT_EQ(std::string(props.DestFolder()), "ticker");
  EXPECT_EQ(bxCComponentProps(component.GetCommittedProps()).DestFolder().GetLength(), 0) << "the caller commits";
}

TEST_F(ComponentDialogs, BooleanAndColourValuesThroughTheirEditors) {
  bxCInternetComponent component(0);
  bxCComponentProps& props = component.GetWorkingProps();
  for (const auto& [name, value, kind] : std::vector<std::tuple<const char*, const char*, LONG>>{
           {"On", "0", kKindBoolean}, {"Tint", "200,120,40", kKindColorDecimal}}) {
    bxComponentParamSpec spec;
    spec.name = spec.displayName = name;
    spec.value = value;
    spec.kind = kind;
    // Both flags are needed for the parameter to appear in the page's list, where the script picks
    // On at 0 and Tint at 1.
    spec.flags = kParamVisible | kParamTopLevel;
    props.AddParam(spec);
  }
  component.Commit();
  ItemDialog dialog(nullptr, *gallery_, component);
  dialog.body = [&](ItemDialog& d) {
    d.GetPageSet()->SetActivePage(1);
    auto* params = ShownPage<bxCComponentParamsPage>(d);
    ASSERT_NE(params, nullptr);
    bxCDlgItem<CListBox> listItem(params, IDC_CP_LIST, FALSE);
    CListBox* list = listItem.Get();
    list->SetCurSel(0);
    Command(*params, IDC_CP_LIST, LBN_SELCHANGE);
    bxCDlgItem<CComboBox> yesNoItem(params, IDC_CP_BOOLEAN, FALSE);
    CComboBox* yesNo = yesNoItem.Get();
    EXPECT_EQ(Text(yesNo), "False");
    yesNo->SelectString(-1, "True");
    Command(*params, IDC_CP_BOOLEAN, CBN_SELCHANGE);
    // Moving to the other parameter swaps the yes/no box for the colour editor, which the page
    // reports as state 2.
    list->SetCurSel(1);
    Command(*params, IDC_CP_LIST, LBN_SELCHANGE);
    EXPECT_EQ(params->GetEditorState(), 2);
    Snapshot(d, "component_item_colour.png");
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The dialog was ended with IDCANCEL, yet the working value is already "1": an editor stores
  // what was picked while the dialog is still open, not at OK. Someone who wants to drop the
  // changes must not rely on the working properties being untouched.
  EXPECT_EQ(std::string(ParamValue(props.Param(0))), "1");
}

TEST_F(ComponentDialogs, ColourTextsOfEveryKind) {
  struct Case {
    const char* text;
    LONG kind;
    COLORREF color;
    const char* formatted;  // the colour written back; null: as read
  };
  // Kind 17 is the COLORREF as eight hex digits, so 00336699 has red 99 in the lowest byte. Kind
  // 20 lists decimals: 300 is cut to 255, but a part of four or more digits, or a missing part,
  // turns the whole colour black. Kind 21 needs the # and six digits, and is written back in lower
  // case.
  for (const Case& c : {Case{"00336699", 17, RGB(0x99, 0x66, 0x33), nullptr}, Case{"12,34,56", 20, RGB(12, 34, 56), nullptr},
                        Case{"300,0,1", 20, RGB(255, 0, 1), "255,0,1"}, Case{"1234,5,6", 20, RGB(0, 0, 0), "0,0,0"},
                        Case{"1,23456,7", 20, RGB(0, 0, 0), "0,0,0"}, Case{"1,2", 20, RGB(0, 0, 0), "0,0,0"},
                        Case{"#0a1B2c", 21, RGB(0x0a, 0x1b, 0x2c), "#0a1b2c"}, Case{"#0a1B2", 21, RGB(0, 0, 0), "#000000"},
                        Case{"0a1b2c", 21, RGB(0, 0, 0), "#000000"}, Case{"red", 17, RGB(0, 0, 0), "00000000"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseComponentColor(c.text, c.kind), c.color);
    EXPECT_EQ(std::string(FormatComponentColor(c.color, c.kind)), c.formatted ? c.formatted : c.text);
  }
}

TEST_F(ComponentDialogs, ComponentPropertyKeepsAnUnchangedParameter) {
  struct Case {
    std::function<void(CWnd&)> edit;
    INT_PTR answer;
    LONG kind;
  };
  // OK without any change answers IDCANCEL, so the caller can treat it as nothing to do, and the
  // kind remains 20. Changing the kind to Number makes it a real edit: IDOK and kind 4.
  const std::vector<Case> cases{
      {[](CWnd&) {}, IDCANCEL, 20},
      {[](CWnd& d) {
         bxCDlgItem<CComboBox>(&d, IDC_PD_KIND, FALSE).Get()->SelectString(-1, "Number");
         Command(d, IDC_PD_KIND, CBN_SELCHANGE);
       },
       IDOK, 4},
  };
  for (const Case& c : cases) {
    ParamDialog dialog(nullptr, "Tint", "The colour", kKindColorDecimal);
    dialog.body = [&](ParamDialog& d) {
      EXPECT_EQ(Text(d.GetDlgItem(IDC_PD_KIND)), "Color (\"red,green,blue\" in decimal format)");
      c.edit(d);
      Command(d, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), c.answer);
    EXPECT_EQ(dialog.m_nKind, c.kind);
  }
  // Made without values, as for a new parameter. A name of blanks leaves OK disabled, the same
  // rule the component's own name follows.
  ParamDialog blank(nullptr);
  blank.body = [](ParamDialog& d) {
    d.SetDlgItemText(IDC_PD_NAME, "  ");
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    d.EndDialog(IDCANCEL);
  };
  blank.DoModal();
}

TEST_F(ComponentDialogs, ActiveXControlsAreNotAvailable) {
  bxCActiveXHost::ForgetSafeControls();
  bxCInternetComponent component(2);
  component.GetWorkingProps().ClassText() = "{8E27C92B-1264-101C-8A2F-040224009C02}";
  component.Commit();
  qndtest::RecordedMessageBoxes boxes;
  ItemDialog dialog(nullptr, *gallery_, component);
  dialog.body = [&](ItemDialog& d) {
    auto* general = ShownPage<bxCActiveXGeneralPage>(d);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(bxCDlgItem<CComboBox>(general, IDC_CP_CONTROLS, FALSE).Get()->GetCount(), 0);
    EXPECT_FALSE(general->GetDlgItem(IDC_CP_PROPERTY_PAGES)->IsWindowEnabled());
    EXPECT_FALSE(d.GetPageSet()->IsPageEnabled(1)) << "no properties without a control";
    Snapshot(d, "component_item_activex.png");
    // This query is what brings up the message box. As exactly one text is expected below, opening
    // the dialog and showing its page must stay silent.
    EXPECT_FALSE(d.GetActiveXHost().QueryControlProperties(d.GetWorkingProps(), "{8E27C92B-1264-101C-8A2F-040224009C02}"));
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{
                             "Could not create an instance of this control. The control may not have a design-time license."}));
}

TEST_F(ComponentDialogs, TheFilesDialogAddsEachFileOnceAndReplacesTheList) {
  CStringArray files;
  files.Add("C:\\media\\Chime.wav");
  FilesDialog dialog(files, nullptr);
  dialog.body = [this](FilesDialog& d) {
    // The first name differs from the listed one in case alone and is not added again; the entry
    // keeps its old spelling. The second is new, because the comparison covers the whole name. The
    // empty one is not added either. Three attempts lead to a single message box.
    for (const char* typed : {"c:\\MEDIA\\chime.wav", "C:\\media\\chime.wav2", ""}) {
      d.SetDlgItemText(IDC_CF_NAME, typed);
      Command(d, IDC_CF_ADD);
    }
    Snapshot(d, "component_files.png");
    Command(d, IDOK);
  };
  // In place before DoModal, since the script with its refused names runs inside that call.
  qndtest::RecordedMessageBoxes boxes;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(files.GetSize(), 2);
  EXPECT_EQ(std::string(files[0]), "C:\\media\\Chime.wav");
  EXPECT_EQ(std::string(files[1]), "C:\\media\\chime.wav2");
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Could not add the selected file."}));

  FilesDialog emptied(files, nullptr);
  emptied.body = [](FilesDialog& d) {
    bxCDlgItem<CListBox> listItem(&d, IDC_CF_LIST, FALSE);
    CListBox* list = listItem.Get();
    // The low word is the first item and the high word the last. With two files this is 1 << 16,
    // which selects items 0 to 1, the whole list.
    list->SendMessage(LB_SELITEMRANGE, TRUE, (list->GetCount() - 1) << 16);
    Command(d, IDC_CF_REMOVE);
    EXPECT_EQ(list->GetCount(), 0);
    Command(d, IDOK);
  };
  // Confirming an empty list counts as a proper answer: the caller's array is emptied and does not
  // keep its former files.
  ASSERT_EQ(emptied.DoModal(), IDOK);
  EXPECT_EQ(files.GetSize(), 0);
}

}  // namespace
