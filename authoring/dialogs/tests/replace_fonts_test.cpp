// Replace Unavailable Fonts over a scripted font table and the fonts the
// tests pin (platform/testing/fonts.conf): what is collected, the default
// replacements, the pages, Finish, and the preview against a reviewed golden.
#include "dialogs/replace_fonts_dlg.h"

#include <platform/afx/controls.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds one table entry, with the name both in the entry and in its LOGFONT, from which a
// substitute can be chosen. The default family of 0 expresses no preference.
qndFontEntry Font(LONG index, const char* name, LONG uses, BOOL installed, BYTE pitchAndFamily = 0) {
  qndFontEntry entry;
  entry.index = index;
  entry.name = name;
  entry.useCount = uses;
  entry.installed = installed;
  std::strncpy(entry.logfont.lfFaceName, name, LF_FACESIZE - 1);
  entry.logfont.lfPitchAndFamily = pitchAndFamily;
  return entry;
}

// The dialog over a font table of the test's and recording the replacements.
class ScriptedFontsDlg : public bxCReplaceFontsDlg {
 public:
  ScriptedFontsDlg(qxObject* presentation, std::vector<qndFontEntry> fonts, CWnd* parent = nullptr)
      : bxCReplaceFontsDlg(presentation, parent), table(std::move(fonts)) {}
  std::vector<qndFontEntry> table;
  std::vector<std::pair<LONG, LONG>> replaced;
  LONG answer = 0;

 protected:
  BOOL ReadFontEntry(LONG index, qndFontEntry& entry) override {
    // Font indexes count from 1 while the vector counts from 0. With the six entries of Table(), 1
    // to 6 are answered and 0 and 7 give FALSE.
    if (index < 1 || index > static_cast<LONG>(table.size())) return FALSE;
    entry = table[static_cast<size_t>(index - 1)];
    return TRUE;
  }
  LONG ReplaceFont(LONG font, LONG replacement) override {
    replaced.emplace_back(font, replacement);
    // The pair is recorded first, so size 2 means the second call: that one returns the scripted
    // answer and the others succeed. The count runs across calls of Apply, so clear the record
    // before applying again.
    return replaced.size() == 2 ? answer : 0;
  }
};

using ScriptedFonts = qndtest::ScriptedDialog<ScriptedFontsDlg>;

// Three installed faces, two used missing ones and an unused missing one.
std::vector<qndFontEntry> Table() {
  // Each index has to equal the entry's place in the vector counted from 1, because ReadFontEntry
  // looks entries up by place. The faces are deliberately not in alphabetical order.
  return {Font(1, "Times New Roman", 1, TRUE),  Font(2, "Zapfino Script", 3, FALSE),
          Font(3, "Arial", 2, TRUE),            Font(4, "Obscura Sans", 0, FALSE),
          Font(5, "DejaVu Sans Mono", 0, TRUE), Font(6, "Aldus Serif", 1, FALSE, FF_ROMAN)};
}

class ReplaceFontsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK); }
  void TearDown() override { qxDisposeObject(presentation); }
  static std::string Text(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return static_cast<LPCSTR>(text);
  }
  static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // The message goes straight to the dialog and not through the button, so it arrives even when
  // the button is disabled.
  static void Click(CWnd& dialog, int id) {
    dialog.SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
  }
  qxObject* presentation = nullptr;
};

TEST_F(ReplaceFontsTest, TheSubstituteIsTheFaceThePinnedFontsDrawForTheName) {
  struct Case {
    const char* name;
    BYTE pitchAndFamily;
    const char* substitute;
  };
  // The last three names are all unknown; only the family or pitch tells them apart, leading to
  // the sans serif, the serif and the fixed-pitch face.
  const Case cases[] = {
      {"Arial", 0, "Arial"},                        // drawn by its metric twin, reported by its own name
      {"DejaVu Serif", 0, "DejaVu Serif"},          // installed as it is
      {"Zapfino Script", 0, "DejaVu Sans"},         // unknown: the sans serif
      {"Aldus Serif", FF_ROMAN, "DejaVu Serif"},    // unknown, a roman face
      {"Typewriter", FIXED_PITCH, "DejaVu Sans Mono"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The structure is zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
    // always ends in a null.
    LOGFONTA logfont{};
    std::strncpy(logfont.lfFaceName, c.name, LF_FACESIZE - 1);
    logfont.lfPitchAndFamily = c.pitchAndFamily;
    EXPECT_EQ(std::string(SubstituteFace(logfont, nullptr)), c.substitute);
  }
}

TEST_F(ReplaceFontsTest, TheDefaultIsTheLastInstalledFaceSortingAtOrBeforeTheSubstitute) {
  // Neither sorted nor in one letter case, so the function has to order the faces itself and
  // ignore case.
  const std::vector<qndFontEntry> installed = {Font(7, "times new roman", 1, TRUE), Font(3, "Arial", 1, TRUE),
                                               Font(5, "DejaVu Sans", 1, TRUE)};
  struct Case {
    const char* substitute;
    // The font's index in the table, not its place in the vector: Arial stands second here but is
    // font 3.
    LONG expected;
  };
  const Case cases[] = {
      {"DejaVu Sans", 5},  // the same face
      {"dejavu serif", 5},  // after DejaVu Sans, before Times: case does not count
      {"Courier", 3},       // between Arial and DejaVu Sans
      {"Aachen", 3},        // before every installed face: the first of them
      {"Zurich", 7},        // after every one: the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.substitute);
    // The 9 is the missing font's own index. It matches none of the installed fonts, so it would
    // show if it were returned by mistake.
    EXPECT_EQ(DefaultReplacement(installed, c.substitute, 9), c.expected);
  }
  EXPECT_EQ(DefaultReplacement({}, "DejaVu Sans", 9), 9) << "nothing installed: the font stays";
}

TEST_F(ReplaceFontsTest, OnlyUsedFontsThatAreNotInstalledAreCollected) {
  ScriptedFontsDlg dialog(presentation, Table());
  // Collecting needs no window, so the records can be checked without running the dialog.
  ASSERT_TRUE(dialog.Collect());
  const auto& missing = dialog.GetMissing();
  // Of the three fonts that are not installed, Obscura Sans is left out because its use count is
  // 0.
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].index, 2);
  EXPECT_EQ(std::string(missing[0].name), "Zapfino Script");
  EXPECT_EQ(missing[0].replacement, 3) << "DejaVu Sans sorts after Arial, before DejaVu Sans Mono";
  EXPECT_EQ(missing[1].index, 6);
  // FF_ROMAN in the table entry is what leads to the serif substitute; with no family it would be
  // DejaVu Sans and the answer Arial.
  EXPECT_EQ(missing[1].replacement, 5) << "DejaVu Serif sorts after DejaVu Sans Mono";
  // Lost Face is missing but unused, so nothing is collected and the answer is FALSE.
  ScriptedFontsDlg allThere(presentation, {Font(1, "Arial", 4, TRUE), Font(2, "Lost Face", 0, FALSE)});
  EXPECT_FALSE(allThere.Collect());
}

TEST_F(ReplaceFontsTest, ANewPresentationsFontsAreAllInstalled) {
  // The dialog itself, without the scripted table, so the fonts come from the presentation.
  bxCReplaceFontsDlg dialog(presentation);
  EXPECT_FALSE(dialog.Collect());
  EXPECT_TRUE(dialog.GetMissing().empty());
}

TEST_F(ReplaceFontsTest, OneMissingFontDisablesBackAndNext) {
  ScriptedFonts dialog(presentation, std::vector<qndFontEntry>{Font(1, "Arial", 1, TRUE), Font(2, "Lost Face", 1, FALSE)});
  // The records have to be collected before DoModal, since the pages show them.
  ASSERT_TRUE(dialog.Collect());
  dialog.body = [&](ScriptedFonts& d) {
    EXPECT_EQ(Text(d, IDC_FONTS_COUNTER), "1 of 1");
    EXPECT_EQ(Text(d, IDC_FONTS_MISSING), "Font missing:  Lost Face");
    EXPECT_EQ(Text(d, IDC_FONTS_REPLACEMENT), "Arial");
    EXPECT_FALSE(Enabled(d, IDC_FONTS_BACK));
    EXPECT_FALSE(Enabled(d, IDC_FONTS_NEXT));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // A cancelled dialog has replaced nothing.
  EXPECT_TRUE(dialog.replaced.empty());
}

TEST_F(ReplaceFontsTest, BackAndNextStepThePagesAndFinishAppliesEveryRecordVisitedOrNot) {
  std::vector<qndFontEntry> table = Table();
  // A third missing font as entry 7. Its page is never opened, which shows that its default is
  // applied all the same.
  table.push_back(Font(7, "Lost Gothic", 1, FALSE));
  ScriptedFonts dialog(presentation, table);
  ASSERT_TRUE(dialog.Collect());
  ASSERT_EQ(dialog.GetMissing().size(), 3u);
  dialog.body = [&](ScriptedFonts& d) {
    EXPECT_FALSE(Enabled(d, IDC_FONTS_BACK));
    EXPECT_TRUE(Enabled(d, IDC_FONTS_NEXT));
    Click(d, IDC_FONTS_NEXT);
    EXPECT_EQ(Text(d, IDC_FONTS_COUNTER), "2 of 3");
    EXPECT_EQ(Text(d, IDC_FONTS_MISSING), "Font missing:  Aldus Serif");
    EXPECT_TRUE(Enabled(d, IDC_FONTS_BACK));
    // Times New Roman for Aldus Serif.
    const HWND list = d.GetDlgItem(IDC_FONTS_REPLACEMENT)->m_hWnd;
    // The list offers the installed faces: Arial, DejaVu Sans Mono and Times New Roman.
    ASSERT_EQ(::SendMessageA(list, CB_GETCOUNT, 0, 0), 3);
    // Finds the row by its text, so the test does not depend on the order of the list.
    const LRESULT times = ::SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>("Times New Roman"));
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(times), 0);
    // CB_SETCURSEL sends no notification, so the dialog has to be told of the choice by hand.
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_FONTS_REPLACEMENT, CBN_SELCHANGE), static_cast<LPARAM>(list));
    Click(d, IDC_FONTS_BACK);
    EXPECT_EQ(Text(d, IDC_FONTS_COUNTER), "1 of 3");
    // The choice made on page 2 belongs to that record; page 1 still shows its own default.
    EXPECT_EQ(Text(d, IDC_FONTS_REPLACEMENT), "Arial");
    // Back is disabled on the first page, but Click reaches the dialog regardless, so the handler
    // itself has to stop at page 1.
    Click(d, IDC_FONTS_BACK);
    EXPECT_EQ(Text(d, IDC_FONTS_COUNTER), "1 of 3") << "no wrap-around";
    Click(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The replacements are made here and not by Finish: the record below holds exactly one pair for
  // each font.
  EXPECT_EQ(dialog.Apply(), 0);
  // Font 6 goes to the chosen Times New Roman, font 1, in place of its default 5. Fonts 2 and 7
  // keep their default, Arial, font 3.
  const std::vector<std::pair<LONG, LONG>> expected = {{2, 3}, {6, 1}, {7, 3}};
  EXPECT_EQ(dialog.replaced, expected);
  // The last failure is the answer.
  dialog.replaced.clear();
  // The second of the three replacements now fails and the third succeeds. The answer is still 25,
  // so a later success neither hides a failure nor turns it into 0.
  dialog.answer = 25;
  EXPECT_EQ(dialog.Apply(), 25);
  bxCReplaceFontsDlg none(nullptr);
  // Without a presentation Apply answers an error code of its own.
  EXPECT_EQ(none.Apply(), 2);
}

TEST_F(ReplaceFontsTest, ThePreviewLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "replace_fonts";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / "replace_fonts_preview.png").string();
  ScriptedFonts dialog(presentation, Table());
  ASSERT_TRUE(dialog.Collect());
  dialog.body = [&](ScriptedFonts& d) {
    qndtest::PumpMessages();
    // The shot is of the preview control alone, so the rest of the dialog does not affect the
    // golden.
    CWnd* preview = d.GetDlgItem(IDC_FONTS_PREVIEW);
    ::UpdateWindow(preview->m_hWnd);
    EXPECT_TRUE(platform::display::SaveWindowPng(preview->m_hWnd, shot));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/replace_fonts_preview.png"), "0");
}

}  // namespace
