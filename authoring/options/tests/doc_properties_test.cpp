// The Document Properties sheet run modally with scripted input: what the
// General page shows of a file, the Summary page's edits reaching the
// section only on OK, the template name kept, and a page that cannot save
// keeping the sheet open on it.
#include "options/doc_properties_dlg.h"
#include "options/options_ids.h"

#include <platform/display.h>
#include <platform/ole.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ScriptedSheet = qndtest::ScriptedDialog<bxCDocPropertiesDlg>;

// The summary information property set.
const FMTID kSummaryInformation = {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};

// A file time from seconds since 1970 (UTC).
FILETIME FileTimeAt(unsigned long long seconds) {
  // A FILETIME counts units of 100 nanoseconds from 1601, which lies 11644473600 seconds before
  // 1970. Zero seconds thus give 116444736000000000 ticks, split below into a low and a high half.
  const unsigned long long ticks = (seconds + 11644473600ULL) * 10000000ULL;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Gives each test a property set with one summary section and a file status to hand to a sheet. As
// the tests read them, ids 2 to 7 are title, subject, author, keywords, comments and template
// name.
class DocPropertiesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The General page's texts are compared to the minute, so the zone is fixed; tzset makes the C
    // library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    section = set.AddSection(kSummaryInformation);
    ASSERT_NE(section, nullptr);
    // Each property exists with an empty text first, so one that no test fills, such as 3, can be
    // compared with an empty string.
    for (DWORD id = 2; id <= 7; ++id) ASSERT_TRUE(section->SetProperty(id, "", VT_LPSTR));
    ASSERT_TRUE(section->SetPropertyValue(2, "Quarterly Review"));
    ASSERT_TRUE(section->SetPropertyValue(4, "Ann Example"));
    ASSERT_TRUE(section->SetPropertyValue(7, "Business.qst"));
    status.m_ctime = FileTimeAt(1773480600);  // 14 March 2026, 9:30
    status.m_mtime = FileTimeAt(1796144700);  // 1 December 2026, 17:05
    status.m_atime = FileTimeAt(1798704000);  // 31 December 2026, 8:00
    // One byte past 1024 * 1024, the first size that is shown in MB.
    status.m_size = 1048577;
    // Read-only and hidden, the two boxes the General page is expected to check.
    status.m_attribute = 0x01 | 0x02;
    lstrcpynA(status.m_szFullName, "C:\\talks\\Deck.qsd", sizeof status.m_szFullName);
  }
  void TearDown() override {
    // Without this the fixed zone would stay in force for later tests of the same process.
    unsetenv("TZ");
    tzset();
  }
  static std::string Text(CWnd* page, UINT id) {
    CString text;
    page->GetDlgItemText(id, text);
    return std::string(text);
  }
  static std::string Caption(CWnd& sheet) {
    CString text;
    sheet.GetWindowText(text);
    return std::string(text);
  }
  static bool Checked(CWnd* page, UINT id) { return page->IsDlgButtonChecked(id) == BST_CHECKED; }
  static bool Enabled(CWnd* page, UINT id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)) != FALSE; }
  static bool Exists(CWnd* page, UINT id) { return ::GetDlgItem(page->m_hWnd, id) != 0; }
  static void Type(CWnd* page, UINT id, const char* text) { qndtest::TypeInto(::GetDlgItem(page->m_hWnd, id), text); }
  // Finds the page's slot instead of assuming its number, then lets pending messages run before a
  // test reads or types in its controls.
  static void ShowSummary(ScriptedSheet& sheet) {
    sheet.SetActivePage(sheet.FindPageSlot(sheet.GetSummaryPage()));
    qndtest::PumpMessages();
  }
  // Saves a picture of the sheet and compares it with the stored one of the same name; a
  // difference of "0" passes. QND_TEST_TMP has to be set, since its value goes straight into a
  // path.
  void ExpectLooksAsReviewed(CWnd& sheet, const char* name) {
    qndtest::PumpMessages();
    ::UpdateWindow(sheet.m_hWnd);
    const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "options";
    std::filesystem::create_directories(folder);
    const std::string shot = (folder / name).string();
    ASSERT_TRUE(platform::display::SaveWindowPng(sheet.m_hWnd, shot));
    EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name), "0") << name;
  }

  bxCPropertySet set;
  // The section that SetUp adds to the set, so an edit made through a sheet is also part of what
  // the set writes.
  bxCPropertySection* section = nullptr;
  CFileStatus status{};
};

TEST_F(DocPropertiesTest, TheGeneralPageShowsTheFileAndNamesTheSheetAfterIt) {
  ScriptedSheet sheet(FALSE, nullptr);
  sheet.SetFileInfo(status, section);
  // The body runs while DoModal is active, so it has to end by sending a command that closes the
  // sheet.
  sheet.body = [&](ScriptedSheet& d) {
    qndtest::PumpMessages();
    CWnd* general = d.GetGeneralPage();
    EXPECT_EQ(d.GetActivePage(), general);
    EXPECT_EQ(Caption(d), "Deck.qsd Properties");
    EXPECT_EQ(Text(general, IDC_DOC_FILE_NAME), "Deck.qsd");
    // The stored path is C:\talks\Deck.qsd; the page shows its folder without the drive and with a
    // forward slash.
    EXPECT_EQ(Text(general, IDC_DOC_LOCATION), "/talks");
    EXPECT_EQ(Text(general, IDC_DOC_SHORT_NAME), "Deck.qsd");
    EXPECT_EQ(Text(general, IDC_DOC_SIZE), "1MB (1048577 bytes)");
    EXPECT_EQ(Text(general, IDC_DOC_CREATED), "Saturday, March 14, 2026 9:30:00 AM");
    EXPECT_EQ(Text(general, IDC_DOC_MODIFIED), "Tuesday, December 1, 2026 5:05:00 PM");
    // The access time shows the date alone, although the status holds 8:00.
    EXPECT_EQ(Text(general, IDC_DOC_ACCESSED), "Thursday, December 31, 2026");
    // One of the two type controls remains on the page, so the test asks for existence and not for
    // visibility.
    EXPECT_TRUE(Exists(general, IDC_DOC_TYPE_PRESENTATION));
    EXPECT_FALSE(Exists(general, IDC_DOC_TYPE_TEMPLATE));
    EXPECT_TRUE(Checked(general, IDC_DOC_READ_ONLY));
    EXPECT_TRUE(Checked(general, IDC_DOC_HIDDEN));
    EXPECT_FALSE(Checked(general, IDC_DOC_ARCHIVE));
    EXPECT_FALSE(Checked(general, IDC_DOC_SYSTEM));
    // The boxes report the attributes and cannot be changed, checked or not.
    for (UINT box : {IDC_DOC_READ_ONLY, IDC_DOC_ARCHIVE, IDC_DOC_HIDDEN, IDC_DOC_SYSTEM})
      EXPECT_FALSE(Enabled(general, box)) << box;
    ExpectLooksAsReviewed(d, "doc_properties_general.png");
    ShowSummary(d);
    ExpectLooksAsReviewed(d, "doc_properties_summary.png");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  };
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(DocPropertiesTest, ATemplateShowsItsTypeAndAnEmptyPathLeavesThePageAsMade) {
  // With no full name the caption has no file name, the texts stay empty and the three times read
  // "(unknown)".
  CFileStatus empty{};
  ScriptedSheet sheet(TRUE, nullptr);
  sheet.SetFileInfo(empty, section);
  sheet.body = [&](ScriptedSheet& d) {
    qndtest::PumpMessages();
    CWnd* general = d.GetGeneralPage();
    EXPECT_EQ(Caption(d), "Properties");
    EXPECT_TRUE(Exists(general, IDC_DOC_TYPE_TEMPLATE));
    EXPECT_FALSE(Exists(general, IDC_DOC_TYPE_PRESENTATION));
    EXPECT_EQ(Text(general, IDC_DOC_TYPE_TEMPLATE), "Quendar 5.0 Template");
    EXPECT_EQ(Text(general, IDC_DOC_FILE_NAME), "");
    EXPECT_EQ(Text(general, IDC_DOC_SIZE), "");
    for (UINT id : {IDC_DOC_CREATED, IDC_DOC_MODIFIED, IDC_DOC_ACCESSED}) EXPECT_EQ(Text(general, id), "(unknown)");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  };
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(DocPropertiesTest, OkWritesTheEditsAndKeepsTheTemplateNameCancelWritesNothing) {
  ScriptedSheet cancelled(FALSE, nullptr);
  cancelled.SetFileInfo(status, section);
  // Kept outside the body so that they can be compared after the sheet has closed.
  std::string titleShown, authorShown;
  cancelled.body = [&](ScriptedSheet& d) {
    ShowSummary(d);
    titleShown = Text(d.GetSummaryPage(), IDC_DOC_TITLE);
    authorShown = Text(d.GetSummaryPage(), IDC_DOC_AUTHOR);
    Type(d.GetSummaryPage(), IDC_DOC_TITLE, "Changed");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  };
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(titleShown, "Quarterly Review");
  EXPECT_EQ(authorShown, "Ann Example");
  // The section still holds the old title although the edit held "Changed", so typing alone does
  // not reach it.
  EXPECT_EQ(section->GetPropertyText(2), "Quarterly Review");

  // A second sheet over the same section, which the cancelled one left as it was.
  ScriptedSheet edited(FALSE, nullptr);
  edited.SetFileInfo(status, section);
  edited.body = [&](ScriptedSheet& d) {
    ShowSummary(d);
    Type(d.GetSummaryPage(), IDC_DOC_TITLE, "Year in Review");
    Type(d.GetSummaryPage(), IDC_DOC_SUBJECT, "Sales");
    Type(d.GetSummaryPage(), IDC_DOC_KEYWORDS, "north, south");
    Type(d.GetSummaryPage(), IDC_DOC_COMMENTS, "Draft");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(edited.DoModal(), IDOK);
  EXPECT_EQ(section->GetPropertyText(2), "Year in Review");
  EXPECT_EQ(section->GetPropertyText(3), "Sales");
  // The author was not typed, so OK has to write back what the page had loaded.
  EXPECT_EQ(section->GetPropertyText(4), "Ann Example");
  EXPECT_EQ(section->GetPropertyText(5), "north, south");
  EXPECT_EQ(section->GetPropertyText(6), "Draft");
  EXPECT_EQ(section->GetPropertyText(7), "Business.qst");
}

// The set as a save writes it: the summary stream of a compound file.
bool WriteSummaryFile(const bxCPropertySet& set, const std::string& path) {
  // The storage functions take wide names ending in a null, hence the copy and the zero pushed
  // after it. Each byte becomes one wide character, which suits plain ASCII paths.
  std::vector<WCHAR> name(path.begin(), path.end());
  name.push_back(0);
  IStorage* storage = nullptr;
  if (FAILED(StgCreateDocfile(name.data(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage)))
    return false;
  // An octal escape ends after three digits, so this is the byte 5 followed by the name; that byte
  // belongs to the stream's name.
  const std::string streamName = "\005SummaryInformation";
  std::vector<WCHAR> stream(streamName.begin(), streamName.end());
  stream.push_back(0);
  IStream* out = nullptr;
  bool written = SUCCEEDED(storage->CreateStream(stream.data(), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                                 0, 0, &out));
  if (written) {
    written = set.WriteToStream(out) != FALSE;
    out->Release();
  }
  // Commit stands first in the expression so that it runs even after a failed write; the result is
  // true only when both succeeded.
  written = SUCCEEDED(storage->Commit(0)) && written;
  // Releasing the storage closes the file, which was opened for exclusive use and is read next by
  // another program.
  storage->Release();
  return written;
}

// Reads the file with a separate implementation of the format, so a mistake shared by the
// program's own writer and reader would still show.
TEST_F(DocPropertiesTest, ASavedSummaryReadsBackWithOlefileItsTemplateKept) {
  QND_REQUIRE_PROGRAMS("python3");
  ScriptedSheet sheet(FALSE, nullptr);
  sheet.SetFileInfo(status, section);
  sheet.body = [&](ScriptedSheet& d) {
    ShowSummary(d);
    Type(d.GetSummaryPage(), IDC_DOC_TITLE, "Board Meeting");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  const std::string path = (std::filesystem::path(std::getenv("QND_TEST_TMP")) / "summary.qsd").string();
  ASSERT_TRUE(WriteSummaryFile(set, path));
  const std::string out = qndtest::CommandOutput(
      "/usr/bin/python3 -c 'import olefile,sys; p=olefile.OleFileIO(sys.argv[1]).getproperties(\"\\x05SummaryInformation\"); "
      "print(p[2].decode(), p[4].decode(), p[7].decode(), sep=\"|\")' '" + path + "'");
  EXPECT_EQ(out, "Board Meeting|Ann Example|Business.qst\n");
}

TEST_F(DocPropertiesTest, AFileWithNoTemplateNameIsMarkedUnknown) {
  // OK replaces the empty name with "Unknown" even though nothing is edited.
  ASSERT_TRUE(section->SetPropertyValue(7, ""));
  ScriptedSheet sheet(FALSE, nullptr);
  sheet.SetFileInfo(status, section);
  sheet.body = [&](ScriptedSheet& d) {
    ShowSummary(d);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(section->GetPropertyText(7), "Unknown");
}

// The subject is valid and the title is one character too long. Neither may reach the section, so
// a refused page writes nothing at all.
TEST_F(DocPropertiesTest, ASummaryThatCannotBeSavedKeepsTheSheetOpenOnIt) {
  qndtest::RecordedMessageBoxes boxes;
  ScriptedSheet sheet(FALSE, nullptr);
  sheet.SetFileInfo(status, section);
  bool stayedOnSummary = false;
  sheet.body = [&](ScriptedSheet& d) {
    ShowSummary(d);
    Type(d.GetSummaryPage(), IDC_DOC_SUBJECT, "Kept back");
    // Pasted past the edit's limit, as a program may put it there.
    d.GetSummaryPage()->SetDlgItemText(IDC_DOC_TITLE, std::string(bxCDocSummaryPage::kTextLimit + 1, 'x').c_str());
    // General is active when OK is pressed, which shows that the refusal itself brings the Summary
    // page back.
    d.SetActivePage(d.FindPageSlot(d.GetGeneralPage()), nullptr, FALSE);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
    // Noted before Cancel, as the sheet is gone once DoModal returns.
    stayedOnSummary = d.IsWindowVisible() && d.GetActivePage() == d.GetSummaryPage();
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  };
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayedOnSummary);
  // The refusal is reported once, not once for each edited field.
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(section->GetPropertyText(2), "Quarterly Review");
  EXPECT_EQ(section->GetPropertyText(3), "");
}

}  // namespace
