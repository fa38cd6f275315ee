// The open and save dialogs on the headless display with injected clicks,
// over presentations the real engine wrote: the preview pane shows one item
// per slide of the clicked file (a picture file previews as one) and "No
// Preview" for a file without slides, a damaged one or a text file, and the
// dialog stays up; leaving the pane and opening it again reads the file
// anew; the splitter moves the gap; the properties pane lists the file's
// summary; the catalogue button asks for the file type's or the media kind's
// formats and what it sends ends the dialog; Play Sound plays; the save
// dialogs' captions, older format and options.
#include "media/preview_file_dialog.h"

#include <platform/display.h>
#include <platform/memory.h>
#include <platform/paths.h>
#include <platform/user.h>
#include <platform/user/listview.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>
#include <qndul50/splittracker.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/media_pickers.h"
#include "media/media_services.h"
#include "media/save_options.h"
#include "media/media_ids.h"
#include "media/tests/dialog_input.h"

namespace {

namespace fs = std::filesystem;
using qndtest_media::ClickAt;
using qndtest_media::Pump;
using platform::display::Button;
using platform::display::InjectMouse;

constexpr char kFilter[] = "Quendar Presentation (*.qsd)|*.qsd|All Files (*.*)|*.*||";
constexpr UINT_PTR kTick = 7;

// Runs a dialog modally; `script` runs once the dialog shows, then the
// dialog is cancelled unless the script ended it.
template <class Base>
class Scripted : public Base {
 public:
  using Base::Base;
  std::function<void(Scripted&)> script;
  bool ran = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BX_WM_FILEDLG_INIT) {
      const LRESULT result = Base::WindowProc(message, wParam, lParam);
      this->SetTimer(kTick, 40, nullptr);
      return result;
    }
    if (message == WM_TIMER && wParam == kTick) {
      if (!::IsWindowVisible(this->m_hWnd)) return 0;
      this->KillTimer(kTick);
      ran = true;
      if (script) script(*this);
      if (::IsWindow(this->m_hWnd)) ::PostMessageA(this->m_hWnd, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    return Base::WindowProc(message, wParam, lParam);
  }
};

using OpenDoc = Scripted<bxCOpenDocFileDialog>;

// The preview pane's items: their data, 0 for a slide and -1 for "No Preview".
std::vector<DWORD_PTR> PreviewItems(const bxCPreviewFileDialog& d) {
  std::vector<DWORD_PTR> items;
  for (int i = 0; i < d.m_previewList.GetCount(); ++i) items.push_back(d.m_previewList.GetItemData(i));
  return items;
}

std::vector<std::string> PropertyItems(const bxCPreviewFileDialog& d) {
  std::vector<std::string> items;
  for (int i = 0; i < d.m_propertiesList.GetCount(); ++i) {
    CString text;
    d.m_propertiesList.GetText(i, text);
    items.emplace_back(text);
  }
  return items;
}

bool Shown(const CListBox& pane) { return pane.m_hWnd && ::IsWindowVisible(pane.m_hWnd); }

void ClickToolbarButton(bxCPreviewFileDialog& dialog, UINT command) {
  HWND toolbar = dialog.m_toolbar.m_hWnd;
  ASSERT_TRUE(toolbar);
  const LRESULT index = ::SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0);
  ASSERT_GE(index, 0) << command;
  RECT rect{};
  ::SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  ClickAt(toolbar, rect);
}

HWND FindByClass(HWND parent, const char* className) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, className) == 0) return child;
    if (HWND inner = FindByClass(child, className)) return inner;
  }
  return 0;
}

// Clicks the file's entry in the dialog's file view.
void ClickFile(bxCPreviewFileDialog& dialog, const std::string& name) {
  HWND list = FindByClass(dialog.m_hWnd, "SysListView32");
  ASSERT_TRUE(list);
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    char text[MAX_PATH] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    if (name != text) continue;
    RECT rect{};
    rect.left = LVIR_LABEL;
    ASSERT_TRUE(ListView_GetItemRect(list, i, &rect, LVIR_LABEL));
    ClickAt(list, rect);
    return;
  }
  FAIL() << name << " is not in the file view";
}

// Presentations the engine writes with a preview of every slide; each
// slide holds a rectangle of its own colour.
void WritePresentation(const fs::path& path, int slides) {
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* first = nullptr;
  ASSERT_EQ(qxGetFirst(presentation, &walk, &first), qxOK);
  if (slides == 0) {
    ASSERT_EQ(qxDeleteObject(presentation, first), qxOK);
  } else {
    for (int i = 1; i < slides; ++i) {
      qxObject* slide = nullptr;
      ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeSlide, &slide), qxOK);
    }
  }
  const DWORD colours[] = {0x000000C0, 0x0000A000, 0x00C00000};
  int index = 0;
  qxObject* slide = nullptr;
  for (LONG status = qxGetFirst(presentation, &walk, &slide); status == qxOK && slide; status = qxGetNext(&walk, &slide)) {
    qxObject* item = nullptr;
    ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item), qxOK);
    qxStyleAttrs style{};
    style.fillKindState = style.fillColor1State = qxStateValid;
    style.fillKind = qxFillColors;
    style.fillColor1 = colours[index++ % 3];
    ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK);
  }
  qxPresentationSettings settings{};
  ASSERT_EQ(qxGetPresentationSettings(presentation, &settings), qxOK);
  settings.savePreviews = 1;
  settings.firstPreviewOnly = 0;
  CString name(path.string().c_str());
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kPresentation;
  save.container = presentation;
  ASSERT_EQ(qxSavePresentation(&save, &settings), qxOK);
  qxDisposeObject(presentation);
}

// The hub's side of the catalogue button: records what it was asked for and
// sends a file link once it has one.
class RecordingHub : public bxCPickerHubClient {
 public:
  struct Call {
    std::vector<WORD> views;
    std::vector<WORD> formats;
    int mode;
  };
  std::vector<Call>* calls = nullptr;
  std::string* answer = nullptr;  // a file link's path; empty: nothing sent

  BOOL AcceptsFormat(UINT, LPARAM) override { return FALSE; }
  POINT RequestAt(POINT point) override { return point; }
  BOOL TakeData(WPARAM, LPARAM, bxHubDelivery*) override { return FALSE; }
  BOOL Register(HWND, const WORD*, const WORD*) override { return FALSE; }
  void Unregister(HWND) override {}
  BOOL LaunchAmbrolex(CWnd*, const WORD* views, const WORD* formats, int mode, int, bxHubDelivery* out) override {
    Call call{{}, {}, mode};
    for (const WORD* v = views; v && *v; ++v) call.views.push_back(*v);
    for (const WORD* f = formats; f && *f; ++f) call.formats.push_back(*f);
    calls->push_back(call);
    if (answer->empty()) return FALSE;
    out->text = answer->c_str();
    return TRUE;
  }
};

class PreviewFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QND_TEST_TMP");
    root_ = fs::path(base ? base : fs::temp_directory_path().string()) / "preview_dialog";
    fs::remove_all(root_);
    fs::create_directories(root_);
    platform::SetDriveRoot('E', root_.string());
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    savedFolder_ = current;
  }
  // The dialog leaves the current folder where the user was.
  void TearDown() override {
    SetCurrentDirectoryA(savedFolder_.c_str());
    platform::SetDriveRoot('E', "");
    fs::remove_all(root_);
  }
  void Prepare(OpenDoc& dialog) { dialog.m_ofn.lpstrInitialDir = "E:\\"; }

  fs::path root_;
  std::string savedFolder_;
};

TEST_F(PreviewFileDialogTest, ThePaneShowsEverySlideOrNoPreviewAndTheDialogStaysUp) {
  WritePresentation(root_ / "three.qsd", 3);
  WritePresentation(root_ / "blank.qsd", 0);
  WritePresentation(root_ / "whole.qsd", 3);
  {
    std::ifstream in(root_ / "whole.qsd", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(root_ / "cut.qsd", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
  }
  std::ofstream(root_ / "notes.txt") << "Slide one\nSlide two\n";
  {
    // A 4 by 2 picture, 24 bits a pixel: its one preview is the picture.
    std::ofstream picture(root_ / "tile.bmp", std::ios::binary);
    const unsigned char header[54] = {'B', 'M', 54 + 24, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0,
                                      2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0};
    picture.write(reinterpret_cast<const char*>(header), sizeof header);
    picture << std::string(24, static_cast<char>(0x40));
  }

  OpenDoc dialog("All Files (*.*)|*.*||", nullptr);
  Prepare(dialog);
  dialog.script = [](OpenDoc& d) {
    EXPECT_EQ(d.GetViewMode(), BX_VIEW_FILES);
    EXPECT_FALSE(Shown(d.m_previewList));
    ClickToolbarButton(d, ID_VIEW_PREVIEW_PANE);
    EXPECT_EQ(d.GetViewMode(), BX_VIEW_PREVIEW);
    EXPECT_TRUE(Shown(d.m_previewList));
    EXPECT_TRUE(d.m_toolbar.IsButtonChecked(ID_VIEW_PREVIEW_PANE));
    const DWORD_PTR none = static_cast<DWORD_PTR>(-1);
    const struct {
      const char* file;
      std::vector<DWORD_PTR> items;
    } cases[] = {{"three.qsd", {0, 0, 0}},
                 {"blank.qsd", {none}},
                 {"cut.qsd", {none}},
                 {"notes.txt", {none}},
                 {"tile.bmp", {0}},
                 {"whole.qsd", {0, 0, 0}}};
    for (const auto& c : cases) {
      ClickFile(d, c.file);
      EXPECT_EQ(PreviewItems(d), c.items) << c.file;
      EXPECT_EQ(d.GetPreviewPresentation() != nullptr, c.items[0] == 0) << c.file;
      EXPECT_TRUE(::IsWindowVisible(d.m_hWnd)) << c.file;
    }
    // One slide a page: the scroll bar's right arrow brings the next.
    ClickFile(d, "three.qsd");
    HWND list = d.m_previewList.m_hWnd;
    EXPECT_EQ(::SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
    RECT window{};
    ::GetWindowRect(list, &window);
    const int arrow = ::GetSystemMetrics(SM_CXHSCROLL);
    const int x = window.right - 1 - arrow / 2, y = window.bottom - 1 - ::GetSystemMetrics(SM_CYHSCROLL) / 2;
    InjectMouse(x, y);
    InjectMouse(x, y, Button::Left, true);
    InjectMouse(x, y, Button::Left, false);
    Pump();
    EXPECT_EQ(::SendMessageA(list, LB_GETTOPINDEX, 0, 0), 1);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.ran);
  EXPECT_EQ(dialog.GetPreviewPresentation(), nullptr);
}

TEST_F(PreviewFileDialogTest, LeavingThePaneAndComingBackReadsTheFileAgain) {
  WritePresentation(root_ / "talk.qsd", 3);
  fs::create_directories(root_ / "later");
  WritePresentation(root_ / "later" / "talk.qsd", 2);
  OpenDoc dialog(kFilter, nullptr);
  Prepare(dialog);
  dialog.script = [this](OpenDoc& d) {
    ClickToolbarButton(d, ID_VIEW_PREVIEW_PANE);
    ClickFile(d, "talk.qsd");
    ASSERT_EQ(PreviewItems(d).size(), 3u);
    // The list layout of the shell view closes the pane.
    d.SendMessage(WM_COMMAND, 40963);
    EXPECT_EQ(d.GetViewMode(), BX_VIEW_FILES);
    EXPECT_FALSE(Shown(d.m_previewList));
    EXPECT_EQ(d.GetPreviewPresentation(), nullptr);
    EXPECT_FALSE(d.m_toolbar.IsButtonChecked(ID_VIEW_PREVIEW_PANE));
    // The file changes while the pane is closed; the pane shows it as it is now.
    fs::rename(root_ / "later" / "talk.qsd", root_ / "talk.qsd");
    ClickToolbarButton(d, ID_VIEW_PREVIEW_PANE);
    EXPECT_EQ(d.GetViewMode(), BX_VIEW_PREVIEW);
    EXPECT_TRUE(Shown(d.m_previewList));
    EXPECT_EQ(PreviewItems(d).size(), 2u);
    EXPECT_NE(d.GetPreviewPresentation(), nullptr);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.ran);
}

// Dragging the splitter between the file view and the pane moves the gap:
// the file view narrows, the pane widens, and the pane stays open.
TEST_F(PreviewFileDialogTest, DraggingTheSplitterMovesTheGapAndKeepsThePane) {
  WritePresentation(root_ / "talk.qsd", 1);
  OpenDoc dialog(kFilter, nullptr);
  Prepare(dialog);
  dialog.script = [](OpenDoc& d) {
    ClickToolbarButton(d, ID_VIEW_PREVIEW_PANE);
    ASSERT_TRUE(d.m_pSplitter);
    HWND bar = d.m_pSplitter->m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(bar));
    const RECT filesBefore = d.m_rcFiles;
    const RECT paneBefore = d.m_rcPane;
    RECT rect{};
    ::GetWindowRect(bar, &rect);
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    InjectMouse(x, y);
    InjectMouse(x, y, Button::Left, true);
    Pump();
    InjectMouse(x - 60, y);
    Pump();
    InjectMouse(x - 60, y, Button::Left, false);
    Pump();
    EXPECT_EQ(d.GetViewMode(), BX_VIEW_PREVIEW);
    EXPECT_TRUE(Shown(d.m_previewList));
    EXPECT_EQ(d.m_rcFiles.left, filesBefore.left);
    EXPECT_LT(d.m_rcFiles.right, filesBefore.right - 40);
    EXPECT_LT(d.m_rcPane.left, paneBefore.left - 40);
    EXPECT_EQ(d.m_rcPane.right, paneBefore.right);
    RECT pane{};
    ::GetWindowRect(d.m_previewList.m_hWnd, &pane);
    EXPECT_EQ(pane.right - pane.left, d.m_rcPane.right - d.m_rcPane.left);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.ran);
}

TEST_F(PreviewFileDialogTest, ThePropertiesPaneListsTheSummarySizeAndDate) {
  WritePresentation(root_ / "talk.qsd", 1);
  const auto size = fs::file_size(root_ / "talk.qsd");
  OpenDoc dialog(kFilter, nullptr);
  Prepare(dialog);
  dialog.script = [size](OpenDoc& d) {
    ClickToolbarButton(d, ID_VIEW_PROPERTIES_PANE);
    EXPECT_EQ(d.GetViewMode(), BX_VIEW_PROPERTIES);
    EXPECT_TRUE(Shown(d.m_propertiesList));
    EXPECT_FALSE(Shown(d.m_previewList));
    EXPECT_EQ(PropertyItems(d), (std::vector<std::string>{" ", "No Properties Available"}));
    ClickFile(d, "talk.qsd");
    const std::vector<std::string> items = PropertyItems(d);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].rfind("Title:\n", 0), 0u) << items[0];
    EXPECT_EQ(items[1].rfind("Description:\n", 0), 0u) << items[1];
    EXPECT_EQ(items[2], ".");
    EXPECT_EQ(items[3].rfind("Modified:\n", 0), 0u) << items[3];
    EXPECT_GT(items[3].size(), std::string("Modified:\n").size());
    EXPECT_EQ(items[4], "File Size:\n" + std::to_string(size) + " bytes");
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.ran);
}

TEST_F(PreviewFileDialogTest, TheCatalogueIsAskedForTheChosenFileTypeAndItsFileEndsTheDialog) {
  std::vector<RecordingHub::Call> calls;
  std::string answer;
  OpenDoc dialog("Presentations (*.qsd)|*.qsd|Templates (*.qst)|*.qst|All Files (*.*)|*.*||", nullptr);
  auto hub = std::make_unique<RecordingHub>();
  hub->calls = &calls;
  hub->answer = &answer;
  dialog.m_pHub = std::move(hub);
  Prepare(dialog);
  dialog.script = [&answer](OpenDoc& d) {
    HWND button = ::GetDlgItem(d.m_hWnd, IDC_AMBROLEX);
    ASSERT_TRUE(button);
    RECT rect{};
    ::GetClientRect(button, &rect);
    for (int entry : {0, 1, 3}) {
      ::SendDlgItemMessageA(d.m_hWnd, 1136, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
      ClickAt(button, rect);
    }
    EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "nothing came back: the dialog stays";
    answer = "E:\\catalogue\\Picked.qsd";
    ClickAt(button, rect);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(calls.size(), 4u);
  using Formats = std::vector<WORD>;
  EXPECT_EQ(calls[0].formats, (Formats{1001}));
  EXPECT_EQ(calls[1].formats, (Formats{1002}));
  EXPECT_EQ(calls[2].formats, (Formats{1001, 1002}));
  for (const auto& call : calls) {
    EXPECT_EQ(call.views, (Formats{256}));
    EXPECT_EQ(call.mode, 5);
  }
  EXPECT_EQ(std::string(dialog.GetPathName()), "E:\\catalogue\\Picked.qsd");
}

TEST_F(PreviewFileDialogTest, AnImportHasNoPropertiesButtonNorCatalogueButton) {
  Scripted<bxCImportFileDialog> dialog(kFilter, nullptr);
  dialog.m_ofn.lpstrInitialDir = "E:\\";
  dialog.script = [](Scripted<bxCImportFileDialog>& d) {
    EXPECT_EQ(::GetDlgItem(d.m_hWnd, IDC_AMBROLEX), HWND{});
    EXPECT_LT(::SendMessageA(d.m_toolbar.m_hWnd, TB_COMMANDTOINDEX, ID_VIEW_PROPERTIES_PANE, 0), 0);
    EXPECT_GE(::SendMessageA(d.m_toolbar.m_hWnd, TB_COMMANDTOINDEX, ID_VIEW_PREVIEW_PANE, 0), 0);
    // Mode 2 is never entered from the toolbar.
    d.SendMessage(WM_COMMAND, ID_VIEW_PROPERTIES_PANE);
    EXPECT_EQ(d.GetViewMode(), BX_VIEW_FILES);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.ran);
}

TEST_F(PreviewFileDialogTest, TheSaveDialogsCaptionFollowsItsCaptionFlagAndTitle) {
  const struct {
    BOOL captionFlag;
    const char* title;
    const char* caption;
  } cases[] = {{FALSE, nullptr, "Save"}, {TRUE, nullptr, "Save As"}, {TRUE, "Export Slides", "Export Slides"}};
  for (const auto& c : cases) {
    Scripted<bxCSaveFileDialog> dialog(c.captionFlag, ".qsd", nullptr, OFN_HIDEREADONLY, kFilter, 0, nullptr);
    dialog.m_ofn.lpstrInitialDir = "E:\\";
    if (c.title) dialog.SetTitle(c.title);
    std::string caption;
    bool olderShown = false;
    dialog.script = [&](Scripted<bxCSaveFileDialog>& d) {
      char text[128] = {};
      ::GetWindowTextA(d.m_hWnd, text, sizeof text);
      caption = text;
      HWND older = ::GetDlgItem(d.m_hWnd, IDC_SAVE_OLDER_FORMAT);
      olderShown = older && ::IsWindowVisible(older) && ::IsWindowEnabled(older);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, c.caption);
    EXPECT_TRUE(olderShown) << c.caption;
  }
}

// What a user sees: the open dialog with the preview pane on the first
// slide of the bundled sample, against the reviewed picture.
TEST_F(PreviewFileDialogTest, TheOpenDialogWithItsPreviewPaneLooksAsReviewed) {
  fs::copy_file(QND_SAMPLE, root_ / "Sample.qsd");
  WritePresentation(root_ / "Notes.qsd", 1);
  OpenDoc dialog(kFilter, nullptr);
  Prepare(dialog);
  const std::string shot = (root_.parent_path() / "open_dialog_preview.png").string();
  bool saved = false;
  dialog.script = [&](OpenDoc& d) {
    ClickToolbarButton(d, ID_VIEW_PREVIEW_PANE);
    ClickFile(d, "Sample.qsd");
    d.UpdateWindow();
    Pump();
    saved = platform::display::SaveWindowPng(d.m_hWnd, shot);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_TRUE(saved);
  EXPECT_EQ(qndtest::GoldenDifference(shot, GOLDEN_DIR "/open_dialog_preview.png"), "0");
}

// A media dialog of one kind: "All Files" after the caller's filter, the
// catalogue asked for the kind's views and formats, media data that comes
// back ends the dialog and is the caller's; without a kind there is no
// catalogue button.
TEST_F(PreviewFileDialogTest, AMediaDialogAsksTheCatalogueForItsKindAndKeepsTheDataSent) {
  using Media = Scripted<bxCMediaFileDialog>;
  {
    Media none(0, "Wave (*.wav)|*.wav||", nullptr);
    none.m_ofn.lpstrInitialDir = "E:\\";
    bool hasButton = true;
    none.script = [&hasButton](Media& d) { hasButton = ::GetDlgItem(d.m_hWnd, IDC_AMBROLEX) != 0; };
    EXPECT_EQ(none.DoModal(), IDCANCEL);
    EXPECT_TRUE(none.ran);
    EXPECT_FALSE(hasButton) << "media flag 0 has no catalogue button";
  }
  std::vector<RecordingHub::Call> calls;
  std::string answer;
  class DataHub : public RecordingHub {
   public:
    BOOL LaunchAmbrolex(CWnd* owner, const WORD* views, const WORD* formats, int mode, int flag,
                        bxHubDelivery* out) override {
      RecordingHub::LaunchAmbrolex(owner, views, formats, mode, flag, out);
      out->text = "Chimes";
      out->first = GlobalAlloc(GMEM_MOVEABLE, 16);
      return TRUE;
    }
  };
  Media sounds(0x1000, "Wave (*.wav)|*.wav||", nullptr);
  auto hub = std::make_unique<DataHub>();
  hub->calls = &calls;
  hub->answer = &answer;
  sounds.m_pHub = std::move(hub);
  sounds.m_ofn.lpstrInitialDir = "E:\\";
  std::vector<std::string> filters;
  sounds.script = [&filters](Media& d) {
    for (LPCSTR entry = d.m_ofn.lpstrFilter; entry && *entry; entry += std::strlen(entry) + 1) filters.emplace_back(entry);
    HWND button = ::GetDlgItem(d.m_hWnd, IDC_AMBROLEX);
    ASSERT_TRUE(button);
    RECT rect{};
    ::GetClientRect(button, &rect);
    ClickAt(button, rect);
  };
  EXPECT_EQ(sounds.DoModal(), IDOK);
  EXPECT_EQ(filters, (std::vector<std::string>{"Wave (*.wav)", "*.wav", "All known types", "*.wav", "All Files (*.*)",
                                               "*.*"}));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].views, (std::vector<WORD>{8}));
  EXPECT_EQ(calls[0].formats, (std::vector<WORD>{402, 401, 403}));
  ASSERT_TRUE(sounds.HasMediaData());
  CString name;
  EXPECT_TRUE(sounds.GetMediaName(name));
  EXPECT_EQ(std::string(name), "Chimes");
  const HGLOBAL data = sounds.GetMediaData();
  ASSERT_NE(data, HGLOBAL{0});
  EXPECT_EQ(sounds.GetMediaData(), HGLOBAL{0}) << "the block is the caller's once taken";
  GlobalFree(data);
}

// The sound dialog's button plays the selected file and stops it again; a
// file that does not play leaves the button as it was.
TEST_F(PreviewFileDialogTest, PlaySoundPlaysTheSelectedFileAndStopsIt) {
  {
    // A second of 8-bit mono silence at 8000 samples a second.
    std::ofstream wave(root_ / "tone.wav", std::ios::binary);
    auto put32 = [&wave](uint32_t v) { wave.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&wave](uint16_t v) { wave.write(reinterpret_cast<const char*>(&v), 2); };
    wave << "RIFF";
    put32(36 + 8000);
    wave << "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    wave << "data";
    put32(8000);
    wave << std::string(8000, static_cast<char>(0x80));
  }
  std::ofstream(root_ / "broken.wav") << "not a sound";
  using Sound = Scripted<bxCSoundFileDialog>;
  Sound dialog(0x1000, "Wave (*.wav)|*.wav||", nullptr);
  dialog.m_ofn.lpstrInitialDir = "E:\\";
  std::vector<std::string> texts;
  dialog.script = [&texts](Sound& d) {
    HWND button = ::GetDlgItem(d.m_hWnd, IDC_PLAY_SOUND);
    ASSERT_TRUE(button);
    EXPECT_TRUE(::IsWindowVisible(button));
    auto text = [button] {
      char caption[64] = {};
      ::GetWindowTextA(button, caption, sizeof caption);
      return std::string(caption);
    };
    RECT rect{};
    ::GetClientRect(button, &rect);
    texts.push_back(text());
    ClickFile(d, "broken.wav");
    ClickAt(button, rect);
    texts.push_back(text());
    ClickFile(d, "tone.wav");
    ClickAt(button, rect);
    texts.push_back(text());
    ClickAt(button, rect);
    texts.push_back(text());
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(texts, (std::vector<std::string>{"Play &Sound", "Play &Sound", "Stop &Sound", "Play &Sound"}));
}

class RecordingSaveOptions : public qndSaveOptions {
 public:
  explicit RecordingSaveOptions(int* runs) : runs_(runs) {}
  INT_PTR Run(CWnd*) override {
    ++*runs_;
    return IDCANCEL;
  }

 private:
  int* runs_;
};

void ClickControl(CWnd& dialog, int id) {
  HWND control = ::GetDlgItem(dialog.m_hWnd, id);
  ASSERT_TRUE(control) << id;
  RECT rect{};
  ::GetClientRect(control, &rect);
  ClickAt(control, rect);
}

// Save As through the program's picker services: "Save For Quendar 2.0/3.0"
// clicked on, a name typed and Save pressed give the path and the older
// format; "O&ptions..." shows the save options.
TEST_F(PreviewFileDialogTest, SaveAsGivesThePathAndTheOlderFormatChosen) {
  int optionRuns = 0;
  auto previous = qndSetSaveOptions(std::make_unique<RecordingSaveOptions>(&optionRuns));
  SetCurrentDirectoryA("E:\\");
  // The services make the dialog; a thread timer finds it by its caption
  // once it shows and works it.
  static std::function<void()> tick;
  UINT_PTR timer = 0;
  tick = [&] {
    HWND dialog = ::FindWindowA(nullptr, "Save As");
    if (!dialog || !::IsWindowVisible(dialog)) return;
    ::KillTimer(0, timer);
    CWnd* wnd = CWnd::FromHandle(dialog);
    ClickControl(*wnd, IDC_SAVE_OPTIONS);
    EXPECT_EQ(optionRuns, 1);
    ClickControl(*wnd, IDC_SAVE_OLDER_FORMAT);
    ::SetDlgItemTextA(dialog, 1152, "Talk.qsd");
    ClickControl(*wnd, IDOK);
  };
  timer = ::SetTimer(0, 0, 40, [](HWND, UINT, UINT_PTR, DWORD) { tick(); });
  qndFileChoice choice;
  qndMediaPickerServices services;
  EXPECT_EQ(services.RunSaveFileDialog(FALSE, ".qsd", kFilter, nullptr, nullptr, choice), IDOK);
  ::KillTimer(0, timer);
  tick = nullptr;
  EXPECT_EQ(std::string(choice.path), "E:\\Talk.qsd");
  EXPECT_TRUE(choice.olderFormat);
  EXPECT_EQ(optionRuns, 1);
  qndSetSaveOptions(std::move(previous));
}

// The kinds of save dialog: without options and older format for exports,
// and with a title of its own and the options out of sight for a template.
TEST_F(PreviewFileDialogTest, TheSaveDialogKindsShowWhatTheyOffer) {
  Scripted<bxCSaveFileDialogEx> exporting(FALSE, ".htm", nullptr, OFN_HIDEREADONLY, kFilter, nullptr);
  exporting.m_ofn.lpstrInitialDir = "E:\\";
  bool options = true, older = true;
  exporting.script = [&](Scripted<bxCSaveFileDialogEx>& d) {
    options = ::GetDlgItem(d.m_hWnd, IDC_SAVE_OPTIONS) != 0;
    older = ::GetDlgItem(d.m_hWnd, IDC_SAVE_OLDER_FORMAT) != 0;
  };
  EXPECT_EQ(exporting.DoModal(), IDCANCEL);
  EXPECT_FALSE(options);
  EXPECT_FALSE(older);

  Scripted<bxCSaveFileDialogText> text(TRUE, ".qst", nullptr, OFN_HIDEREADONLY, kFilter, "Save Template As...", -1,
                                       nullptr);
  text.m_ofn.lpstrInitialDir = "E:\\";
  std::string caption;
  bool optionsShown = true, selfContainedShown = true;
  text.script = [&](Scripted<bxCSaveFileDialogText>& d) {
    char title[64] = {};
    ::GetWindowTextA(d.m_hWnd, title, sizeof title);
    caption = title;
    HWND button = ::GetDlgItem(d.m_hWnd, IDC_SAVE_OPTIONS);
    optionsShown = button && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
    HWND self = ::GetDlgItem(d.m_hWnd, IDC_SELF_CONTAINED);
    selfContainedShown = self && ::IsWindowVisible(self);
  };
  EXPECT_EQ(text.DoModal(), IDCANCEL);
  EXPECT_EQ(caption, "Save Template As...");
  EXPECT_FALSE(optionsShown);
  EXPECT_FALSE(selfContainedShown);
}

}  // namespace
