// The framework's OLE dialogs, run modally and driven by input injected as
// a person gives it: Insert Object with picture files, Paste Special over a
// data source, Links and Update Links over a document's linked items, and
// Convert between the picture classes. Each dialog is also saved as a PNG
// in the test's scratch folder for a person to look at.
#include <platform/afx.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/ole.h>
#include <platform/user/message_box.h>

#include <gtest/gtest.h>

#include "picture_fixture.h"
#include "temp_path.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using afx_testing::Block;
using afx_testing::DrawsAsStripes;
using afx_testing::StripedDib;
using afx_testing::WriteBmp;
using platform::display::Button;
using platform::display::InjectChar;
using platform::display::InjectKey;
using platform::display::InjectMouse;

// What a person does while a dialog runs: one step every few ticks of a
// thread timer, so that the input of one step is handled before the next
// begins. Nested boxes and dialogs keep the timer running.
std::deque<std::function<void()>> steps;
int idle_ticks = 0;
bool stalled = false;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (++idle_ticks < 3) return;
  idle_ticks = 0;
  if (!steps.empty()) {
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
    return;
  }
  // A dialog still up when the script is done: the test failed; close it.
  if (const HWND active = GetActiveWindow()) {
    stalled = true;
    PostMessageA(active, WM_COMMAND, IDCANCEL, 0);
  }
}

class Script {
 public:
  explicit Script(std::vector<std::function<void()>> todo) {
    steps.assign(todo.begin(), todo.end());
    stalled = false;
    idle_ticks = 0;
    timer_ = SetTimer(0, 0, 5, &Tick);
  }
  ~Script() {
    KillTimer(0, timer_);
    steps.clear();
  }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

 private:
  UINT_PTR timer_;
};

void ClickAt(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  InjectMouse(x, y);
  InjectMouse(x, y, Button::Left, true);
  InjectMouse(x, y, Button::Left, false);
}

void Click(int id) { ClickAt(GetDlgItem(GetActiveWindow(), id)); }

// A click on a line of a list box.
void ClickLine(int id, int line) {
  const HWND list = GetDlgItem(GetActiveWindow(), id);
  RECT r{};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r));
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(list, &at);
  InjectMouse(at.x, at.y);
  InjectMouse(at.x, at.y, Button::Left, true);
  InjectMouse(at.x, at.y, Button::Left, false);
}

void Press(UINT key) {
  InjectKey(key, true);
  InjectKey(key, false);
}

void Type(const std::string& text) {
  for (const char c : text) InjectChar(c);
}

// The texts of the message boxes shown since the last call, each taking
// its default button as Enter would.
std::vector<std::string> Boxes() {
  std::vector<std::string> texts;
  for (const auto& box : platform::user::RecordedMessageBoxes()) texts.push_back(box.text);
  platform::user::ClearMessageBoxRecord();
  return texts;
}

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> ListLines(HWND dialog, int id) {
  std::vector<std::string> lines;
  const auto count = SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char line[512] = {};
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
    lines.emplace_back(line);
  }
  return lines;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

// A look at the active dialog, kept beside the test's other files.
void Capture(const std::string& name) {
  const std::string path = afx_testing::ScratchName(name).substr(2);
  EXPECT_TRUE(platform::display::SaveWindowPng(GetActiveWindow(), path)) << path;
}

class ItemDoc : public COleLinkingDoc {
 public:
  ItemDoc() { m_bAutoDelete = FALSE; }
};

// A picture file and its Windows-form name.
struct PictureFile {
  std::string name;
  std::string host() const { return name.substr(2); }
  // Writes the striped DIB with `shift` and dates the file `age` seconds
  // from now, so that a link sees it change.
  void Write(int shift, int age = 0) const {
    ASSERT_TRUE(WriteBmp(StripedDib(shift), host()));
    std::filesystem::last_write_time(host(), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(age));
  }
};

PictureFile Picture(const std::string& name, int shift = 0) {
  PictureFile file{afx_testing::ScratchName(name)};
  file.Write(shift);
  return file;
}


class OleDialogs : public testing::Test {
 protected:
  void SetUp() override { OleInitialize(nullptr); }
  void TearDown() override {
    EXPECT_FALSE(stalled) << "a dialog was still up when its script ended";
    OleUninitialize();
  }
};

TEST_F(OleDialogs, InsertObjectMakesAnItemOfAPictureFileEmbeddedOrLinked) {
  const PictureFile bmp = Picture("insert.bmp", 30);
  struct Case {
    bool link;
    UINT selection;
    OLE_OBJTYPE type;
  } cases[] = {{false, COleInsertDialog::insertFromFile, OT_STATIC}, {true, COleInsertDialog::linkToFile, OT_LINK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link ? "linked" : "embedded");
    COleInsertDialog dialog;
    bool createNewEnabled = true;
    std::string result;
    Script script({[&] {
                     createNewEnabled = Enabled(GetActiveWindow(), IDC_IO_CREATENEW);
                     Type(bmp.name);
                     if (c.link) Click(IDC_IO_LINKFILE);
                   },
                   [&] {
                     result = ItemText(GetActiveWindow(), IDC_IO_RESULTTEXT);
                     Capture(c.link ? "insert_object_link.png" : "insert_object.png");
                     Press(VK_RETURN);
                   }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(createNewEnabled);
    EXPECT_EQ(dialog.GetSelectionType(), c.selection);
    EXPECT_STREQ(dialog.GetPathName(), bmp.name.c_str());
    EXPECT_NE(result.find(c.link ? "linked to the file" : "as the file holds it now"), std::string::npos) << result;

    ItemDoc doc;
    auto* item = new COleClientItem(&doc);
    ASSERT_TRUE(dialog.CreateItem(item));
    EXPECT_EQ(item->GetType(), c.type);
    EXPECT_TRUE(DrawsAsStripes(*item, 30));
  }
}

TEST_F(OleDialogs, InsertObjectBrowsesForTheFile) {
  const PictureFile bmp = Picture("browsed.bmp", 45);
  COleInsertDialog dialog(IOF_SELECTCREATEFROMFILE | IOF_CHECKLINK);
  std::string browseTitle, shown;
  Script script({[] { Click(IDC_IO_FILE); },
                 [&] {
                   char title[64] = {};
                   GetWindowTextA(GetActiveWindow(), title, sizeof title);
                   browseTitle = title;
                   Type(bmp.name);
                   Press(VK_RETURN);
                 },
                 [&] {
                   shown = ItemText(GetActiveWindow(), IDC_IO_FILEDISPLAY);
                   Press(VK_RETURN);
                 }});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(browseTitle, "Browse");
  std::string expected = bmp.name;
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(dialog.GetSelectionType(), static_cast<UINT>(COleInsertDialog::linkToFile));
  ItemDoc doc;
  auto* item = new COleClientItem(&doc);
  ASSERT_TRUE(dialog.CreateItem(item));
  EXPECT_TRUE(DrawsAsStripes(*item, 45));
}

TEST_F(OleDialogs, InsertObjectKeepsTheDialogForAMissingFileOrOneWithoutAPicture) {
  const std::string text = afx_testing::ScratchName("notes.txt");
  std::ofstream(text.substr(2)) << "not a picture";
  const std::string missing = afx_testing::ScratchName("gone.bmp");
  std::filesystem::remove(missing.substr(2));
  struct Case {
    std::string file;
    std::string says;
  } cases[] = {{missing, "cannot be found"}, {text, "holds no picture"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    COleInsertDialog dialog;
    HWND dialogWindow = 0;
    bool backInDialog = false;
    Boxes();
    Script script({[&] {
                     dialogWindow = GetActiveWindow();
                     Type(c.file);
                     Press(VK_RETURN);
                   },
                   [&] {
                     backInDialog = GetActiveWindow() == dialogWindow;
                     Press(VK_ESCAPE);
                   }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.file), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(c.says), std::string::npos) << boxes[0];
    EXPECT_TRUE(backInDialog);
  }
}

TEST_F(OleDialogs, PasteSpecialOffersTheAddedFormatsTheDataHoldsInTheirOrder) {
  const UINT item = COlePasteSpecialDialog::RegisterFormat("Quendar 4.0 Item");
  COleDataSource source;
  source.CacheGlobalData(CF_DIB, Block(StripedDib(60)));
  const std::string text = "words";
  source.CacheGlobalData(CF_TEXT, Block(std::vector<BYTE>(text.begin(), text.end() + 1)));
  COleDataObject data;
  data.Attach(&source);

  // Down once: from the first offered line to the second.
  struct Case {
    int downs;
    CLIPFORMAT format;
    UINT selection;
    bool creates;
  } cases[] = {{0, CF_DIB, COlePasteSpecialDialog::pasteStatic, true},
               {1, CF_TEXT, COlePasteSpecialDialog::pasteOther, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE, &data);
    // Named by the program's strings, as "name\nresult".
    dialog.AddFormat(item, TYMED_HGLOBAL, 42300, FALSE, FALSE);
    dialog.AddStandardFormats();
    dialog.AddFormat(CF_TEXT, TYMED_HGLOBAL, 42306, FALSE, FALSE);
    std::vector<std::string> lines;
    std::string result, source_text;
    bool linkEnabled = true;
    Script script({[&] {
                     const HWND d = GetActiveWindow();
                     lines = ListLines(d, IDC_PS_PASTELIST);
                     linkEnabled = Enabled(d, IDC_PS_PASTELINK);
                     source_text = ItemText(d, IDC_PS_SOURCETEXT);
                     for (int i = 0; i < c.downs; ++i) Press(VK_DOWN);
                   },
                   [&] {
                     result = ItemText(GetActiveWindow(), IDC_PS_RESULTTEXT);
                     if (c.downs == 0) Capture("paste_special.png");
                     Press(VK_RETURN);
                   }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(lines, (std::vector<std::string>{"Device Independent Bitmap", "Unformatted Text"}));
    EXPECT_FALSE(linkEnabled);
    EXPECT_EQ(source_text, "Unknown");
    EXPECT_EQ(result, c.format == CF_DIB
                          ? "Inserts the contents of the Clipboard into your document as a device independent bitmap."
                          : "Inserts the contents of the Clipboard into your document as text without any formatting.");
    EXPECT_EQ(dialog.GetSelectedFormat(), c.format);
    EXPECT_EQ(dialog.GetSelectionType(), c.selection);
    ItemDoc doc;
    auto* made = new COleClientItem(&doc);
    EXPECT_EQ(dialog.CreateItem(made), c.creates);
    if (c.creates) EXPECT_TRUE(DrawsAsStripes(*made, 60));
    else EXPECT_EQ(made->GetLastStatus(), REGDB_E_CLASSNOTREG);
  }
}

TEST_F(OleDialogs, PasteSpecialLinksToThePictureFileTheDataNames) {
  const PictureFile bmp = Picture("pasted_link.bmp", 90);
  COleDataSource source;
  source.CacheGlobalData(COlePasteSpecialDialog::RegisterFormat("FileName"),
                         Block(std::vector<BYTE>(bmp.name.begin(), bmp.name.end() + 1)));
  COleDataObject data;
  data.Attach(&source);
  COlePasteSpecialDialog dialog(PSF_SELECTPASTE, &data);
  dialog.AddStandardFormats();
  std::vector<std::string> pasteLines, linkLines;
  std::string source_text;
  Script script({[&] {
                   pasteLines = ListLines(GetActiveWindow(), IDC_PS_PASTELIST);
                   source_text = ItemText(GetActiveWindow(), IDC_PS_SOURCETEXT);
                   Click(IDC_PS_PASTELINK);
                 },
                 [&] {
                   linkLines = ListLines(GetActiveWindow(), IDC_PS_PASTELIST);
                   Press(VK_RETURN);
                 }});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(pasteLines.empty());
  EXPECT_EQ(linkLines, std::vector<std::string>{"Picture File"});
  EXPECT_EQ(source_text, bmp.name);
  EXPECT_EQ(dialog.GetSelectionType(), static_cast<UINT>(COlePasteSpecialDialog::pasteLink));
  ItemDoc doc;
  auto* item = new COleClientItem(&doc);
  ASSERT_TRUE(dialog.CreateItem(item));
  EXPECT_EQ(item->GetType(), OT_LINK);
  EXPECT_STREQ(item->GetLinkSourceName(), bmp.name.c_str());
}

class LinkedDocument : public OleDialogs {
 protected:
  void SetUp() override {
    OleDialogs::SetUp();
    for (int i = 0; i < 2; ++i) {
      files_.push_back(Picture("link" + std::to_string(i) + ".bmp", 10 * i));
      auto* item = new COleClientItem(&doc_);
      ASSERT_TRUE(item->CreateLinkFromFile(files_.back().name.c_str()));
      links_.push_back(item);
    }
    auto* still = new COleClientItem(&doc_);
    ASSERT_TRUE(still->CreateFromFile(files_[0].name.c_str()));
  }

  ItemDoc doc_;
  std::vector<PictureFile> files_;
  std::vector<COleClientItem*> links_;
};

TEST_F(LinkedDocument, LinksListsTheLinksAndUpdatesChangesAndBreaksThem) {
  const PictureFile other = Picture("other_source.bmp", 70);
  files_[0].Write(40, 5);
  std::filesystem::remove(files_[1].host());
  COleLinksDialog dialog(&doc_, nullptr);
  std::vector<std::string> first, afterManual, afterUpdate, afterBreak;
  std::string closeText, sourceText;
  Boxes();
  bool openSource = false;
  Script script({
      [&] {
        const HWND d = GetActiveWindow();
        first = ListLines(d, IDC_EL_LINKSLISTBOX);
        openSource = Enabled(d, IDC_EL_OPENSOURCE);
        sourceText = ItemText(d, IDC_EL_LINKSOURCE);
        Capture("links.png");
        // Both lines: the first is selected, Shift+Down takes the second.
        InjectKey(VK_SHIFT, true);
        Press(VK_DOWN);
        InjectKey(VK_SHIFT, false);
      },
      [&] { Click(IDC_EL_MANUAL); },
      [&] {
        afterManual = ListLines(GetActiveWindow(), IDC_EL_LINKSLISTBOX);
        closeText = ItemText(GetActiveWindow(), IDCANCEL);
        Click(IDC_EL_UPDATENOW);
      },
      [&] {
        afterUpdate = ListLines(GetActiveWindow(), IDC_EL_LINKSLISTBOX);
        // The first line alone, then its source changed.
        ClickLine(IDC_EL_LINKSLISTBOX, 0);
      },
      [&] { Click(IDC_EL_CHANGESOURCE); },
      [&] {
        // The file dialog starts on the current source: typed over.
        Press(VK_HOME);
        InjectKey(VK_SHIFT, true);
        Press(VK_END);
        InjectKey(VK_SHIFT, false);
        Type(other.name);
        Press(VK_RETURN);
      },
      [&] {
        sourceText = ItemText(GetActiveWindow(), IDC_EL_LINKSOURCE);
        Click(IDC_EL_CANCELLINK);
      },
      [&] {
        afterBreak = ListLines(GetActiveWindow(), IDC_EL_LINKSLISTBOX);
        Press(VK_ESCAPE);
      },
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(first, (std::vector<std::string>{files_[0].name + "\tPicture\tAutomatic",
                                             files_[1].name + "\tPicture\tAutomatic"}));
  EXPECT_TRUE(openSource);
  EXPECT_EQ(afterManual, (std::vector<std::string>{files_[0].name + "\tPicture\tManual",
                                                   files_[1].name + "\tPicture\tManual"}));
  EXPECT_EQ(closeText, "Close");
  EXPECT_EQ(afterUpdate, (std::vector<std::string>{files_[0].name + "\tPicture\tManual",
                                                   files_[1].name + "\tPicture\tUnavailable"}));
  std::string shown = other.name;
  std::replace(shown.begin(), shown.end(), '/', '\\');
  EXPECT_EQ(sourceText, shown);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Break the selected links?"), std::string::npos) << boxes[0];
  EXPECT_EQ(afterBreak, std::vector<std::string>{files_[1].name + "\tPicture\tUnavailable"});

  // The first link was updated, moved to the other file and broken: a
  // static picture of that file now. The second kept its last picture.
  EXPECT_EQ(links_[0]->GetType(), OT_STATIC);
  EXPECT_TRUE(DrawsAsStripes(*links_[0], 70));
  EXPECT_EQ(links_[1]->GetType(), OT_LINK);
  EXPECT_TRUE(DrawsAsStripes(*links_[1], 10));
  EXPECT_EQ(links_[1]->GetLinkUpdateOptions(), OLEUPDATE_ONCALL);
  EXPECT_TRUE(doc_.IsModified());
}

TEST_F(LinkedDocument, OpenSourceHandsTheFileToTheDesktopsOpenerAndNeverRunsIt) {
  // The opener records what it is given; the source can be run, but must
  // not be.
  const std::string record = afx_testing::ScratchName("opened.txt").substr(2);
  const std::string opener = afx_testing::ScratchName("opener.sh").substr(2);
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  std::filesystem::permissions(files_[0].host(), std::filesystem::perms::owner_all);
  std::filesystem::remove(files_[1].host());
  setenv("QND_OPENER", opener.c_str(), 1);
  COleLinksDialog dialog(&doc_, nullptr);
  Boxes();
  Script script({[] { Click(IDC_EL_OPENSOURCE); },
                 [] { ClickLine(IDC_EL_LINKSLISTBOX, 1); },
                 [] { Click(IDC_EL_OPENSOURCE); },
                 [] { Press(VK_ESCAPE); }});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  unsetenv("QND_OPENER");
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) Sleep(10);
  Sleep(50);
  std::string opened;
  std::getline(std::ifstream(record), opened);
  EXPECT_EQ(opened, files_[0].host());
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(files_[1].name), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("cannot be found"), std::string::npos) << boxes[0];
}

TEST_F(LinkedDocument, UpdateLinksUpdatesTheOutOfDateAutomaticLinksAndNamesTheUnavailable) {
  // A third link, manual, whose source changes too; the second's source goes.
  files_.push_back(Picture("manual.bmp", 20));
  auto* manual = new COleClientItem(&doc_);
  ASSERT_TRUE(manual->CreateLinkFromFile(files_[2].name.c_str()));
  manual->SetLinkUpdateOptions(OLEUPDATE_ONCALL);
  files_[0].Write(50, 5);
  files_[2].Write(55, 5);
  std::filesystem::remove(files_[1].host());
  EXPECT_FALSE(links_[0]->IsLinkUpToDate());

  COleUpdateDialog dialog(&doc_);
  Boxes();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(files_[1].name), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[0].find(files_[0].name), std::string::npos) << boxes[0];
  EXPECT_TRUE(DrawsAsStripes(*links_[0], 50));
  EXPECT_TRUE(links_[0]->IsLinkUpToDate());
  EXPECT_TRUE(DrawsAsStripes(*links_[1], 10));
  EXPECT_TRUE(DrawsAsStripes(*manual, 20));
  EXPECT_TRUE(doc_.IsModified());

  // The unavailable link stays out of date; made manual, nothing is left
  // to update and no dialog shows at all.
  EXPECT_FALSE(links_[1]->IsLinkUpToDate());
  links_[1]->SetLinkUpdateOptions(OLEUPDATE_ONCALL);
  COleUpdateDialog again(&doc_);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(again.GetLastError(), S_OK);
}

TEST_F(OleDialogs, UpdateLinksStopsBetweenTwoLinks) {
  ItemDoc doc;
  const PictureFile bmp = Picture("many.bmp", 5);
  for (int i = 0; i < 400; ++i) ASSERT_TRUE((new COleClientItem(&doc))->CreateLinkFromFile(bmp.name.c_str()));
  bmp.Write(6, 5);
  COleUpdateDialog dialog(&doc);
  Script script({[&] {
    Capture("update_links.png");
    Click(IDC_UL_STOP);
  }});
  EXPECT_EQ(dialog.DoModal(), IDABORT);
  int updated = 0;
  for (COleClientItem* item : doc.GetClientItems()) updated += item->IsLinkUpToDate() ? 1 : 0;
  EXPECT_GT(updated, 0);
  EXPECT_LT(updated, 400);
}

TEST_F(OleDialogs, ConvertDrawsAStaticPictureAgainAsAnotherClass) {
  const PictureFile bmp = Picture("convert.bmp", 80);
  struct Case {
    const char* what;
    int downs;
    const CLSID* to;
    UINT selection;
  } cases[] = {{"kept", 0, &CLSID_Picture_Dib, COleConvertDialog::noConversion},
               {"enhanced metafile", 1, &CLSID_Picture_EnhMetafile, COleConvertDialog::convertItem},
               {"metafile", 2, &CLSID_Picture_Metafile, COleConvertDialog::convertItem}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemDoc doc;
    auto* item = new COleClientItem(&doc);
    ASSERT_TRUE(item->CreateFromFile(bmp.name.c_str()));
    COleConvertDialog dialog(item);
    std::vector<std::string> lines;
    std::string current, result;
    bool activateAs = true;
    Script script({[&] {
                     const HWND d = GetActiveWindow();
                     lines = ListLines(d, IDC_CV_OBJECTTYPE);
                     current = ItemText(d, IDC_CV_CURRENTTYPE);
                     activateAs = Enabled(d, IDC_CV_ACTIVATEAS);
                     for (int i = 0; i < c.downs; ++i) Press(VK_DOWN);
                   },
                   [&] {
                     result = ItemText(GetActiveWindow(), IDC_CV_RESULTTEXT);
                     if (c.downs == 1) Capture("convert.png");
                     Press(VK_RETURN);
                   }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(lines, (std::vector<std::string>{"Picture (Device Independent Bitmap)", "Picture (Enhanced Metafile)",
                                               "Picture (Metafile)"}));
    EXPECT_EQ(current, "Picture (Device Independent Bitmap)");
    EXPECT_FALSE(activateAs);
    EXPECT_EQ(dialog.GetSelectionType(), c.selection);
    EXPECT_NE(result.find(c.downs ? "Permanently changes" : "stays as it is"), std::string::npos) << result;
    ASSERT_TRUE(dialog.DoConvert(item));
    CLSID now{};
    item->GetClassID(&now);
    EXPECT_TRUE(now == *c.to);
    EXPECT_TRUE(DrawsAsStripes(*item, 80));
  }
}

TEST_F(OleDialogs, ConvertOffersALinkOnlyItsSourcesClass) {
  const PictureFile bmp = Picture("convert_link.bmp", 3);
  ItemDoc doc;
  auto* item = new COleClientItem(&doc);
  ASSERT_TRUE(item->CreateLinkFromFile(bmp.name.c_str()));
  COleConvertDialog dialog(item);
  std::vector<std::string> lines;
  Script script({[&] {
    lines = ListLines(GetActiveWindow(), IDC_CV_OBJECTTYPE);
    Press(VK_RETURN);
  }});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(lines, std::vector<std::string>{"Picture (Device Independent Bitmap)"});
  EXPECT_EQ(dialog.GetSelectionType(), static_cast<UINT>(COleConvertDialog::noConversion));
  EXPECT_EQ(item->GetType(), OT_LINK);

  COleConvertDialog none(nullptr);
  EXPECT_EQ(none.DoModal(), -1);
  EXPECT_EQ(none.GetLastError(), E_INVALIDARG);
}

// The Edit Links command of a container document and the update of its
// menu items, asked as a menu would.
class UpdateAnswer : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on;
    CCmdUI::Enable(on);
  }
  BOOL enabled = -1;
};

BOOL Enabled(CCmdTarget& target, UINT id) {
  UpdateAnswer ui;
  ui.m_nID = id;
  ui.DoUpdate(&target, TRUE);
  return ui.enabled;
}

TEST_F(LinkedDocument, TheDocumentRunsEditLinksWhileItHasLinks) {
  EXPECT_TRUE(Enabled(doc_, ID_OLE_EDIT_LINKS));
  // Without a view nothing is selected: no verbs and no Convert.
  EXPECT_FALSE(Enabled(doc_, ID_OLE_EDIT_CONVERT));
  EXPECT_FALSE(Enabled(doc_, ID_OLE_VERB_FIRST));

  std::string title;
  std::vector<std::string> lines;
  Script script({[&] {
    char text[64] = {};
    GetWindowTextA(GetActiveWindow(), text, sizeof text);
    title = text;
    lines = ListLines(GetActiveWindow(), IDC_EL_LINKSLISTBOX);
    Press(VK_ESCAPE);
  }});
  EXPECT_TRUE(doc_.OnCmdMsg(ID_OLE_EDIT_LINKS, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(title, "Links");
  EXPECT_EQ(lines.size(), 2u);

  for (COleClientItem* link : links_) link->FreezeLink();
  EXPECT_FALSE(Enabled(doc_, ID_OLE_EDIT_LINKS));
}

TEST_F(OleDialogs, TheDocumentConvertsTheItemItsViewSelected) {
  const PictureFile bmp = Picture("convert_command.bmp", 15);
  ItemDoc doc;
  auto* item = new COleClientItem(&doc);
  ASSERT_TRUE(item->CreateFromFile(bmp.name.c_str()));
  struct Picker : CView {
    const CObject* chosen = nullptr;
    BOOL IsSelected(const CObject* object) const override { return object == chosen; }
    void OnDraw(CDC*) override {}
  } view;
  doc.AddView(&view);
  EXPECT_FALSE(Enabled(doc, ID_OLE_EDIT_CONVERT));
  view.chosen = item;
  EXPECT_TRUE(Enabled(doc, ID_OLE_EDIT_CONVERT));
  EXPECT_FALSE(Enabled(doc, ID_OLE_VERB_FIRST));

  Script script({[] { Press(VK_DOWN); }, [] { Press(VK_RETURN); }});
  EXPECT_TRUE(doc.OnCmdMsg(ID_OLE_EDIT_CONVERT, CN_COMMAND, nullptr, nullptr));
  CLSID now{};
  item->GetClassID(&now);
  EXPECT_TRUE(now == CLSID_Picture_EnhMetafile);
  EXPECT_TRUE(DrawsAsStripes(*item, 15));
  EXPECT_TRUE(doc.IsModified());
  doc.RemoveView(&view);
}

}  // namespace
