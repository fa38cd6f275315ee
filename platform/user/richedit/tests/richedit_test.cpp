// The rich edit control: its RTF reader on its own, and the class that
// loading "RICHED32.DLL" registers, driven by its messages.
#include <gtest/gtest.h>

#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <platform/user/richedit.h>
#include <platform/gdi.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "rtf_reader.h"

namespace {

using platform::user::rich::Document;
using platform::user::rich::ReadRtf;

std::string TextOf(const Document& d, size_t paragraph) {
  std::string text;
  for (const auto& r : d.paragraphs[paragraph].runs) text += r.text;
  return text;
}

TEST(RtfReader, RunsCarryTheirCharacterFormat) {
  const auto d = ReadRtf(
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset2 Symbol;}}"
      "{\\colortbl;\\red255\\green0\\blue0;}"
      "\\f0\\fs24 plain {\\b bold} {\\i\\cf1 red} {\\f1\\fs4 tiny}\\ul under\\ulnone\\strike s\\strike0\\par}");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->paragraphs.size(), 1u);
  EXPECT_EQ(TextOf(*d, 0), "plain bold red tinyunders");
  const auto& runs = d->paragraphs[0].runs;
  struct Row {
    const char* text;
    DWORD effects;
    LONG height;
    bool autoColor;
    const char* face;
  };
  const Row rows[] = {{"plain ", 0, 240, true, "Arial"},     {"bold", CFE_BOLD, 240, true, "Arial"},
                      {" ", 0, 240, true, "Arial"},          {"red", CFE_ITALIC, 240, false, "Arial"},
                      {" ", 0, 240, true, "Arial"},          {"tiny", 0, 40, true, "Symbol"},
                      {"under", CFE_UNDERLINE, 240, true, "Arial"}, {"s", CFE_STRIKEOUT, 240, true, "Arial"}};
  ASSERT_EQ(runs.size(), std::size(rows));
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(rows[i].text);
    EXPECT_EQ(runs[i].text, rows[i].text);
    EXPECT_EQ(runs[i].format.effects, rows[i].effects);
    EXPECT_EQ(runs[i].format.height, rows[i].height);
    EXPECT_EQ(runs[i].format.autoColor, rows[i].autoColor);
    EXPECT_EQ(runs[i].format.face, rows[i].face);
  }
  EXPECT_EQ(runs[3].format.color, RGB(255, 0, 0));
  EXPECT_EQ(runs[5].format.charset, 2);
}

TEST(RtfReader, ParagraphsCarryIndentsAlignmentTabsAndBullets) {
  const auto d = ReadRtf(
      "{\\rtf1\\ansi\\pard\\qc centred\\par"
      "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li1440\\tx720\\tx2880 bullet\\par"
      "\\pard\\qr\\ri720 right}");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->paragraphs.size(), 3u);
  EXPECT_EQ(TextOf(*d, 0), "centred");
  EXPECT_EQ(d->paragraphs[0].format.alignment, PFA_CENTER);
  const auto& bullet = d->paragraphs[1].format;
  EXPECT_EQ(TextOf(*d, 1), "bullet") << "the bullet's own text is not text";
  EXPECT_EQ(bullet.numbering, PFN_BULLET);
  EXPECT_EQ(bullet.startIndent, 1080);
  EXPECT_EQ(bullet.offset, 360);
  EXPECT_EQ(bullet.tabs, (std::vector<LONG>{720, 2880}));
  EXPECT_EQ(d->paragraphs[2].format.alignment, PFA_RIGHT);
  EXPECT_EQ(d->paragraphs[2].format.rightIndent, 720);
  EXPECT_EQ(d->paragraphs[2].format.numbering, 0);
}

TEST(RtfReader, EscapesDestinationsAndDamage) {
  struct Row {
    const char* rtf;
    const char* text;  // null: not readable
  };
  const Row rows[] = {
      {"{\\rtf1 caf\\'e9}", "caf\xe9"},
      {"{\\rtf1 na\\u239?ve}", "na\xefve"},
      {"{\\rtf1\\uc2 x\\u8364 ab y}", "x\x80 y"},
      {"{\\rtf1 \\u1049?}", "?"},
      {"{\\rtf1 a{\\*\\unknown skipped}b}", "ab"},
      {"{\\rtf1 a{\\*\\fldinst HYPERLINK}{\\fldrslt b}c}", "abc"},
      {"{\\rtf1{\\stylesheet{\\s1 Heading;}}\\ldblquote q\\rdblquote\\tab\\emdash}", "\x93q\x94\t\x97"},
      {"{\\rtf1 \\{braces\\}}", "{braces}"},
      {"{\\rtf1 unclosed", "unclosed"},
      {"{\\rtf1 bad \\'g0}", nullptr},
      {"plain text", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rtf);
    const auto d = ReadRtf(r.rtf);
    ASSERT_EQ(d.has_value(), r.text != nullptr);
    if (d) {
      EXPECT_EQ(TextOf(*d, 0), r.text);
    }
  }
}

DWORD CALLBACK ReadString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
  auto* rest = reinterpret_cast<std::string*>(cookie);
  const size_t n = std::min(rest->size(), static_cast<size_t>(size));
  std::memcpy(buffer, rest->data(), n);
  rest->erase(0, n);
  *read = static_cast<LONG>(n);
  return 0;
}

class RichEditControl : public testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadLibraryA("RICHED32.DLL");
    ASSERT_NE(library_, HMODULE{});
    control_ = CreateWindowExA(0, RICHEDIT_CLASSA, "", ES_MULTILINE, 0, 0, 10000, 10000, 0, 0, 0, nullptr);
    ASSERT_NE(control_, HWND{});
  }
  void TearDown() override {
    DestroyWindow(control_);
    FreeLibrary(library_);
  }
  LRESULT StreamIn(std::string data, WPARAM format, DWORD* error) {
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&data), 0, ReadString};
    const LRESULT read = SendMessageA(control_, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
    *error = stream.dwError;
    return read;
  }
  std::string Line(int line) {
    char buffer[256] = {};
    const WORD room = 200;
    std::memcpy(buffer, &room, sizeof room);
    const auto n = SendMessageA(control_, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer, static_cast<size_t>(n));
  }
  void Select(LONG from, LONG to) {
    CHARRANGE range{from, to};
    SendMessageA(control_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }

  HMODULE library_ = 0;
  HWND control_ = 0;
};

TEST_F(RichEditControl, LinesAndFormatsOfStreamedRtf) {
  DWORD error = 0;
  EXPECT_GT(StreamIn("{\\rtf1\\ansi\\qc mi{\\b xed}\\par\\pard\\fs4 two}", SF_RTF, &error), 0);
  EXPECT_EQ(error, 0u);
  ASSERT_EQ(SendMessageA(control_, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(Line(0), "mixed\r\n");
  EXPECT_EQ(Line(1), "two");
  EXPECT_EQ(SendMessageA(control_, EM_LINEINDEX, 1, 0), 7);
  EXPECT_EQ(SendMessageA(control_, EM_LINELENGTH, 7, 0), 3);

  CHARFORMATA cf{};
  cf.cbSize = sizeof cf;
  Select(0, 5);
  DWORD mask = static_cast<DWORD>(SendMessageA(control_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
  EXPECT_EQ(mask & CFM_BOLD, 0u) << "bold changes inside the selection";
  EXPECT_NE(mask & CFM_SIZE, 0u);
  Select(2, 3);
  SendMessageA(control_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_EQ(cf.dwEffects & CFE_BOLD, static_cast<DWORD>(CFE_BOLD));
  Select(7, 10);
  SendMessageA(control_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_EQ(cf.yHeight, 40);

  PARAFORMAT pf{};
  pf.cbSize = sizeof pf;
  Select(0, 0);
  SendMessageA(control_, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
  EXPECT_EQ(pf.wAlignment, PFA_CENTER);
  Select(7, 7);
  SendMessageA(control_, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
  EXPECT_EQ(pf.wAlignment, PFA_LEFT);
}

TEST_F(RichEditControl, TextThatIsNotRtfIsRefusedAsRtfAndReadAsText) {
  DWORD error = 0;
  EXPECT_EQ(StreamIn("just text\r\nsecond", SF_RTF, &error), 0);
  EXPECT_NE(error, 0u);
  EXPECT_EQ(StreamIn("just text\r\nsecond", SF_TEXT, &error), 17);
  EXPECT_EQ(Line(0), "just text\r\n");
  EXPECT_EQ(Line(1), "second");
}

TEST_F(RichEditControl, PasteTakesTheClipboardsRtfFirst) {
  const UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  ASSERT_TRUE(OpenClipboard(control_));
  EmptyClipboard();
  auto put = [](UINT format, const char* text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
    GlobalUnlock(block);
    SetClipboardData(format, block);
  };
  put(rtf, "{\\rtf1 {\\i formatted}}");
  put(CF_TEXT, "plain");
  CloseClipboard();
  SendMessageA(control_, WM_PASTE, 0, 0);
  EXPECT_EQ(Line(0), "formatted");
  CHARFORMATA cf{};
  cf.cbSize = sizeof cf;
  Select(0, 9);
  SendMessageA(control_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_EQ(cf.dwEffects & CFE_ITALIC, static_cast<DWORD>(CFE_ITALIC));
}

// A parent that keeps the heights its rich edit child asks for.
LRESULT CALLBACK ResizeParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* request = reinterpret_cast<const REQRESIZE*>(lParam);
    if (request->nmhdr.code == EN_REQUESTRESIZE) {
      auto* heights = reinterpret_cast<std::vector<LONG>*>(GetWindowLongPtrA(window, GWLP_USERDATA));
      heights->push_back(request->rc.bottom - request->rc.top);
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(RichEditControl, ShownWrappedAtItsWidthOverItsBackground) {
  WNDCLASSA parentClass{};
  parentClass.lpfnWndProc = ResizeParentProc;
  parentClass.lpszClassName = "RichEditResizeParent";
  RegisterClassA(&parentClass);
  std::vector<LONG> heights;
  HWND parent = CreateWindowExA(0, "RichEditResizeParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0,
                                nullptr);
  SetWindowLongPtrA(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&heights));
  HWND child = CreateWindowExA(0, RICHEDIT_CLASSA, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 300, 200, parent,
                               static_cast<HMENU>(100), 0, nullptr);
  std::swap(child, control_);
  DWORD error = 0;
  StreamIn("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 {\\b Charts} show numbers as "
           "pictures that a reader takes in at a glance.\\par Second.\\par}",
           SF_RTF, &error);
  ASSERT_EQ(error, 0u);

  SendMessageA(control_, EM_REQUESTRESIZE, 0, 0);
  EXPECT_TRUE(heights.empty());  // not asked for
  SendMessageA(control_, EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);
  SendMessageA(control_, EM_REQUESTRESIZE, 0, 0);
  SetWindowPos(control_, 0, 0, 0, 90, 200, SWP_NOMOVE | SWP_NOZORDER);
  SendMessageA(control_, EM_REQUESTRESIZE, 0, 0);
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_GT(heights[0], 20);       // two lines at least at 300 pixels
  EXPECT_GT(heights[1], heights[0]);  // more once wrapped at 90

  EXPECT_EQ(SendMessageA(control_, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 192)), GetSysColor(COLOR_WINDOW));
  UpdateWindow(control_);
  HDC dc = GetDC(control_);
  EXPECT_EQ(GetPixel(dc, 85, 195), RGB(255, 255, 192));
  int dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) dark += GetPixel(dc, x, y) == RGB(0, 0, 0);
  EXPECT_GT(dark, 20);  // the bold word is drawn in the window text colour
  ReleaseDC(control_, dc);
  std::swap(child, control_);
  DestroyWindow(parent);
}

TEST(RichEditLibrary, TheClassLivesWhileTheLibraryIsLoaded) {
  HMODULE library = LoadLibraryA("RICHED32.DLL");
  ASSERT_NE(library, HMODULE{});
  WNDCLASSA info{};
  EXPECT_TRUE(GetClassInfoA(0, RICHEDIT_CLASSA, &info));
  FreeLibrary(library);
  EXPECT_FALSE(GetClassInfoA(0, RICHEDIT_CLASSA, &info));
}

}  // namespace
