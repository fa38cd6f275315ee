// Byte-exact layouts of the compiled dialogs, menus and accelerator tables,
// symbols from #define and #include, and the messages of bad scripts.
#include "script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Reads two hex digits per byte. Spaces, newlines and bars may stand between bytes but not inside
// one, so digits must come in pairs. Adjacent literals can be joined without a separator, since
// the pairs still line up.
std::vector<uint8_t> hex(const char* text) {
  std::vector<uint8_t> out;
  for (const char* p = text; *p;) {
    if (*p == ' ' || *p == '\n' || *p == '|') {
      ++p;
      continue;
    }
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    p += 2;
  }
  return out;
}

// Compiles a script that must yield exactly one resource. The count check alone does not stop the
// test; with an empty result at(0) throws instead of reading past the end.
rescomp::Resource only(const std::string& text) {
  auto resources = rescomp::Compile(rescomp::Parse(text, "."));
  EXPECT_EQ(resources.size(), 1u);
  return resources.at(0);
}

TEST(RescompLayout, Dialog) {
  auto r = only(
      "DIALOG 100 10, 20, 100, 50\n"
      "STYLE DS_MODALFRAME | WS_POPUP\n"
      "CAPTION \"Hi\"\n"
      "FONT 8, \"A\"\n"
      "{\n"
      "  DEFPUSHBUTTON \"OK\", IDOK, 5, 6, 40, 14\n"
      "  LTEXT \"\", IDC_STATIC, 1, 2, 3, 4, NOT WS_GROUP\n"
      "}\n");
  EXPECT_EQ(std::get<uint16_t>(r.type), 5);
  EXPECT_EQ(std::get<uint16_t>(r.name), 100);
  // The style holds more than the script states: CAPTION adds WS_CAPTION (0x00C00000) and FONT
  // adds DS_SETFONT (0x40), giving 0x80C000C0. The header with caption and font is 34 bytes long,
  // so two zeros follow to start the first control on a multiple of 4; its 30 bytes are padded to
  // 32 in the same way. IDC_STATIC is -1, stored as FF FF, and NOT WS_GROUP takes the group bit
  // out of LTEXT's default style, leaving 0x50000000.
  EXPECT_EQ(r.bytes, hex("C0 00 C0 80 | 00 00 00 00 | 02 00 | 0A 00 14 00 64 00 32 00 | 00 00 | 00 00 |"
                         "48 00 69 00 00 00 | 08 00 | 41 00 00 00 | 00 00"
                         "01 00 01 50 | 00 00 00 00 | 05 00 06 00 28 00 0E 00 | 01 00 | FF FF 80 00 |"
                         "4F 00 4B 00 00 00 | 00 00 | 00 00"
                         "00 00 00 50 | 00 00 00 00 | 01 00 02 00 03 00 04 00 | FF FF | FF FF 82 00 | 00 00 | 00 00"));
}

TEST(RescompLayout, DialogEx) {
  auto r = only(
      "DIALOGEX 101 10, 20, 100, 50, 77\n"
      "STYLE DS_MODALFRAME | WS_POPUP\n"
      "EXSTYLE WS_EX_CONTEXTHELP\n"
      "CAPTION \"Hi\"\n"
      "FONT 8, \"A\", 700, 1, 0\n"
      "BEGIN\n"
      "  EDITTEXT 300, 1, 2, 3, 4, ES_NUMBER, WS_EX_CLIENTEDGE, 55\n"
      "END\n");
  // The extended header starts with version 1 and the mark FFFF, then help id 77 (4D), and puts
  // the extended style before the style. The font gains a weight, 700 = 0x02BC, and one byte each
  // for italic and character set. Controls also begin with help id and extended style, and their
  // id is a full dword: 300 is 2C 01 00 00. The edit style 0x50812000 joins the defaults for
  // child, visible, border and tab stop with ES_NUMBER.
  EXPECT_EQ(r.bytes, hex("01 00 FF FF | 4D 00 00 00 | 00 04 00 00 | C0 00 C0 80 | 01 00 | 0A 00 14 00 64 00 32 00 |"
                         "00 00 | 00 00 | 48 00 69 00 00 00 | 08 00 | BC 02 | 01 | 00 | 41 00 00 00 | 00 00"
                         "37 00 00 00 | 00 02 00 00 | 00 20 81 50 | 01 00 02 00 03 00 04 00 | 2C 01 00 00 |"
                         "FF FF 81 00 | 00 00 | 00 00"));
}

TEST(RescompLayout, ControlsClassesAndTexts) {
  // Every control here is checked at a fixed offset, so changing one text or class name in the
  // script moves the ranges of the controls behind it. The header takes 24 bytes, the first
  // control 28 and the second 40.
  auto r = only(
      "DIALOG 1 0, 0, 10, 10 {\n"
      "  CONTROL \"x\", 7, \"scrollbar\", SBS_VERT, 0, 0, 1, 1\n"
      "  CONTROL 5, 8, \"MyClass\", WS_TABSTOP | NOT WS_VISIBLE, 0, 0, 1, 1, WS_EX_STATICEDGE\n"
      "  ICON 9, 10, 3, 4\n"
      "}\n");
  // Header: default popup style, no caption or font, 3 controls.
  EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin(), r.bytes.begin() + 24),
            hex("00 00 88 80 | 00 00 00 00 | 03 00 | 00 00 00 00 0A 00 0A 00 | 00 00 | 00 00 | 00 00"));
  // A predefined class named by text becomes its atom.
  EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin() + 24, r.bytes.begin() + 52),
            hex("01 00 00 50 | 00 00 00 00 | 00 00 00 00 01 00 01 00 | 07 00 | FF FF 84 00 | 78 00 00 00 | 00 00"));
  // A class of its own by name; a numeric text is an ordinal.
  EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin() + 52, r.bytes.begin() + 92),
            hex("00 00 01 40 | 00 00 02 00 | 00 00 00 00 01 00 01 00 | 08 00 |"
                "4D 00 79 00 43 00 6C 00 61 00 73 00 73 00 00 00 | FF FF 05 00 | 00 00"));
  // ICON may leave out width and height, which become 0. Its first argument, 9, is stored as the
  // ordinal of the icon to show, and class 0x82 is the static control with style SS_ICON (3).
  EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin() + 92, r.bytes.end()),
            hex("03 00 00 50 | 00 00 00 00 | 03 00 04 00 00 00 00 00 | 0A 00 | FF FF 82 00 | FF FF 09 00 | 00 00"));
}

// Checks the style and class that each short control keyword stands for when the script gives no
// style of its own.
TEST(RescompLayout, ShorthandStyles) {
  struct Case {
    const char* control;
    uint32_t style;
    uint16_t atom;
  };
  // All rows share 0x50000000, child and visible. The bit 0x00010000 is the tab stop, which radio
  // buttons, the group box and the scroll bar do not get; 0x00020000 is the group bit of the text
  // controls, and 0x00800000 the list box's border.
  const Case cases[] = {
      {"PUSHBUTTON \"a\", 1,", 0x50010000, 0x80},     {"CHECKBOX \"a\", 1,", 0x50010002, 0x80},
      {"AUTOCHECKBOX \"a\", 1,", 0x50010003, 0x80},   {"RADIOBUTTON \"a\", 1,", 0x50000004, 0x80},
      {"AUTORADIOBUTTON \"a\", 1,", 0x50000009, 0x80}, {"GROUPBOX \"a\", 1,", 0x50000007, 0x80},
      {"CTEXT \"a\", 1,", 0x50020001, 0x82},          {"RTEXT \"a\", 1,", 0x50020002, 0x82},
      {"LISTBOX 1,", 0x50800001, 0x83},               {"COMBOBOX 1,", 0x50010001, 0x85},
      {"SCROLLBAR 1,", 0x50000000, 0x84},
  };
  for (const Case& c : cases) {
    // Each row ends in a comma so that the same rectangle can be appended to all of them.
    auto r = only(std::string("DIALOG 1 0, 0, 10, 10 { ") + c.control + " 0, 0, 1, 1 }");
    // Without caption and font the header is 24 bytes, so the control's style starts at byte 24.
    const uint32_t style = r.bytes[24] | (r.bytes[25] << 8) | (r.bytes[26] << 16) | (r.bytes[27] << 24);
    EXPECT_EQ(style, c.style) << c.control;
    // Style, extended style, rectangle and id take 18 bytes, so the class starts at 42 with FFFF
    // and its atom follows at 44.
    EXPECT_EQ(r.bytes[44] | (r.bytes[45] << 8), c.atom) << c.control;
  }
}

TEST(RescompLayout, Menu) {
  auto r = only(
      "MENU 1 {\n"
      "  POPUP \"&F\" {\n"
      "    MENUITEM \"&O\", 100, CHECKED\n"
      "    MENUITEM SEPARATOR\n"
      "    MENUITEM \"X\", 101, GRAYED\n"
      "  }\n"
      "  MENUITEM \"H\", 102, HELP\n"
      "}\n");
  EXPECT_EQ(std::get<uint16_t>(r.type), 4);
  // A popup has flags and a text but no id; its items follow directly. The last item of each level
  // carries 0x80: "X" has 0x81 (grayed and last), "H" has 0x4080 (help and last), and the popup
  // only 0x10 because "H" comes after it. A separator is an entry with flags, id and text all
  // zero.
  EXPECT_EQ(r.bytes, hex("00 00 00 00 | 10 00 26 00 46 00 00 00 | 08 00 64 00 26 00 4F 00 00 00 |"
                         "00 00 00 00 00 00 | 81 00 65 00 58 00 00 00 | 80 40 66 00 48 00 00 00"));
}

TEST(RescompLayout, MenuEx) {
  auto r = only(
      "MENUEX 2 {\n"
      "  POPUP \"F\", 200, 0, 0, 9 {\n"
      "    MENUITEM \"O\", 201, MFT_RADIOCHECK, MFS_CHECKED\n"
      "    MENUITEM SEPARATOR\n"
      "  }\n"
      "}\n");
  // After the 8-byte header, each item holds type, state and id as dwords, then a flag word: 0x01
  // for a popup and 0x80 for the last of its level, so the lone popup has 0x81. Texts are padded
  // to a multiple of 4, and a popup's help id, here 9, stands between that padding and its first
  // item. The separator is marked by type 0x800, not by an empty entry as in a plain menu.
  EXPECT_EQ(r.bytes, hex("01 00 04 00 00 00 00 00 |"
                         "00 00 00 00 | 00 00 00 00 | C8 00 00 00 | 81 00 | 46 00 00 00 | 00 00 | 09 00 00 00 |"
                         "00 02 00 00 | 08 00 00 00 | C9 00 00 00 | 00 00 | 4F 00 00 00 | 00 00 |"
                         "00 08 00 00 | 00 00 00 00 | 00 00 00 00 | 80 00 | 00 00"));
}

TEST(RescompLayout, Accelerators) {
  auto r = only(
      "ACCELERATORS 3 {\n"
      "  \"^C\", 10\n"
      "  \"a\", 11\n"
      "  VK_F1, 12, VIRTKEY, SHIFT\n"
      "  \"x\", 13, VIRTKEY, CONTROL, ALT, NOINVERT\n"
      "}\n");
  EXPECT_EQ(std::get<uint16_t>(r.type), 9);
  // Each entry is flags, key, id and a zero word. "^C" becomes the control character 3, while "a"
  // keeps its own code, 0x61. With VIRTKEY a letter is stored in upper case, so "x" gives 0x58.
  // The last flags add up as 1 + 2 + 4 * 0 + 8 + 16 = 0x1B for VIRTKEY, NOINVERT, CONTROL and ALT,
  // and 0x80 for the end of the table makes 0x9B.
  EXPECT_EQ(r.bytes, hex("00 00 03 00 0A 00 00 00 | 00 00 61 00 0B 00 00 00 | 05 00 70 00 0C 00 00 00 |"
                         "9B 00 58 00 0D 00 00 00"));
}

TEST(RescompLayout, TextsAreUtf16FromCodePage1252) {
  // The doubled backslashes leave the escapes for the script's own lexer. Bytes 0x93 and 0x80 map
  // to U+201C and U+20AC, while 0xE9 keeps its value.
  auto r = only("DIALOG 1 0, 0, 1, 1 CAPTION \"\\x93\\xE9\\x80\" { }");
  // Caption after style, exstyle, count, rect, menu and class.
  EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin() + 22, r.bytes.end()), hex("1C 20 E9 00 AC 20 00 00"));
}

// The header mixes lines that must give symbols with lines that must be passed over without an
// error: guards, a text define, a malformed number, a system include, an absent header and plain
// C++. It also includes itself, which must neither loop nor list it twice.
TEST(RescompSymbols, DefinesAndIncludedHeaders) {
  auto folder = std::filesystem::path(std::getenv("QND_TEST_TMP"));
  std::ofstream(folder / "ids.h") << "#pragma once\n"
                                     "#ifndef IDS_H\n#define IDS_H\n#endif\n"
                                     "// Ids shared with the code.\n"
                                     "#define IDS_BASE 0x100  // strings\n"
                                     "#define IDS_HELLO (IDS_BASE + 1)\n"
                                     "#define APP_NAME \"text is skipped\"\n"
                                     "#include \"more.h\"\n"
                                     "#include <vector>\n"
                                     "#include \"ids.h\"\n"
                                     "#include \"elsewhere/absent.h\"\n"
                                     "#define BAD_ONE 0x1G\n"
                                     "extern int notRead;\n";
  // The L suffix of a C++ constant has to be accepted in a number.
  std::ofstream(folder / "more.h") << "#define IDD_MAIN 300L\n";
  rescomp::Script s = rescomp::Parse(
      "#include \"ids.h\"\n"
      "#define IDC_SUM IDD_MAIN + 2 /* arithmetic */\n"
      "STRINGTABLE { IDS_HELLO, \"hi\" }\n"
      "DIALOG IDD_MAIN 0, 0, 1, 1 { EDITTEXT IDC_SUM, 0, 0, 1, 1 }\n",
      folder);
  // IDS_HELLO is built from another symbol: 0x100 + 1 = 0x101.
  EXPECT_EQ(s.strings.at(0x101), "hi");
  ASSERT_EQ(s.built.size(), 1u);
  EXPECT_EQ(std::get<uint16_t>(s.built[0].name), 300);
  // IDC_SUM is 300 + 2 = 302, or 0x012E. The control starts at byte 24 and its id lies 16 bytes
  // further on, at 40 and 41, low byte first.
  EXPECT_EQ(s.built[0].bytes[40], 302 & 0xFF);
  EXPECT_EQ(s.built[0].bytes[41], 302 >> 8);
  // Headers are listed in the order they are reached, each once; the absent one and the system
  // header are left out.
  EXPECT_EQ(s.includes, (std::vector<std::filesystem::path>{folder / "ids.h", folder / "more.h"}));
}

TEST(RescompErrors, BadScriptsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"DIALOG 1 0, 0, 1, 1\n{\n  PUSHBUTTON \"a\", 1, 2, 3\n}", "line 4: ',' expected in PUSHBUTTON"},
      {"DIALOG 1 0, 0, 1, 1 {\n  WIDGET \"a\", 1, 0, 0, 1, 1\n}", "line 2: unknown control 'WIDGET'"},
      {"DIALOG 1 0, 0, 1, 1 {\n  LTEXT \"a\", IDC_NOPE, 0, 0, 1, 1\n}", "line 2: unknown symbol 'IDC_NOPE'"},
      {"DIALOG 1 0, 0, 99999, 1 { }", "line 1: DIALOG 99999 is outside -32768..32767"},
      {"DIALOG 1 0, 0, 1, 1 {\n LTEXT \"a\", 70000, 0, 0, 1, 1 }",
       "line 2: control id 70000 is outside 0..65535 (use DIALOGEX)"},
      {"DIALOG 1 0, 0, 1, 1\nSTYLE\n{ }", "line 3: STYLE needs a number"},
      {"MENU 1 {\n POPUP \"a\" {\n }\n}", "line 2: POPUP \"a\" has no items"},
      {"MENU 1 {\n MENUITEM \"a\", 1, SHINY\n}", "line 2: unknown menu option 'SHINY'"},
      {"MENU 1 {\n LTEXT \"a\"\n}", "line 2: MENUITEM or POPUP expected in MENU"},
      {"MENU 1 { }", "line 1: MENU has no items"},
      {"ACCELERATORS 1 {\n \"ab\", 1\n}", "line 2: an accelerator key is one character or ^ and a letter"},
      {"ACCELERATORS 1 {\n \"a\", 1, CONTROL\n}", "line 2: SHIFT and CONTROL need VIRTKEY"},
      {"ACCELERATORS 1 {\n \"^1\", 1\n}", "line 2: ^ needs a letter"},
      {"ACCELERATORS 1 {\n \"a\", 1, BLINK\n}", "line 2: unknown accelerator option 'BLINK'"},
      {"#define\n", "line 1: #define needs a name"},
      {"\n#define X 1 2\n", "line 2: #define X has more than a number"},
      {"#include \"no-such-header.h\"", "line 1: cannot read ./no-such-header.h"},
      {"/* open\n\n", "line 1: unterminated comment"},
      {"DIALOG 1 0, 0, 1, 1 { LTEXT \"a\", (1, 0, 0, 1, 1 }", "line 1: ')' missing in LTEXT"},
      {"BITMAP 1 \"a.bmp\"\nBITMAP 1 \"b.bmp\"", "line 2: resource 2 1 is defined twice"},
      {"RCDATA 1 \"a\" @", "line 1: unexpected character '@'"},
  };
  for (const Case& c : cases) {
    try {
      // Only Parse runs, so the bitmaps named by the duplicate case need not exist; the clash is
      // found before any file is read.
      rescomp::Parse(c.text, ".");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const rescomp::ScriptError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
}

}  // namespace
