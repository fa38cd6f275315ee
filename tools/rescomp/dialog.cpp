// Dialog templates: the header, then each control on a 4-byte boundary.
#include "statements.h"
#include "writer.h"

#include <cctype>

namespace rescomp {
namespace {

// Reads a dialog statement into a Dialog value and then encodes that value in one pass. Parsing
// finishes first because the header holds the number of controls and style bits that later options
// can change. The extended flag follows the data through both halves: it admits the extra DIALOGEX
// fields while parsing and selects the other field order and widths while encoding.
constexpr uint32_t kChildVisible = 0x50000000;  // WS_CHILD | WS_VISIBLE
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kBorder = 0x00800000;
constexpr uint32_t kSetFont = 0x40;
constexpr uint32_t kCaption = 0x00C00000;
constexpr uint32_t kDefaultDialogStyle = 0x80880000;  // WS_POPUP | WS_BORDER | WS_SYSMENU

// The predefined classes a template names by atom.
constexpr uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84,
                   kComboBox = 0x85;

// A keyword that implies a class and a style, so the statement need not spell them out. Without
// hasText the statement starts directly with the control id.
struct Shorthand {
  const char* keyword;
  uint16_t atom;
  uint32_t style;  // besides WS_CHILD | WS_VISIBLE
  bool hasText;
};

constexpr Shorthand kShorthands[] = {
    {"PUSHBUTTON", kButton, 0x0000 | kTabStop, true},
    {"DEFPUSHBUTTON", kButton, 0x0001 | kTabStop, true},
    {"CHECKBOX", kButton, 0x0002 | kTabStop, true},
    {"AUTOCHECKBOX", kButton, 0x0003 | kTabStop, true},
    {"RADIOBUTTON", kButton, 0x0004, true},
    {"STATE3", kButton, 0x0005 | kTabStop, true},
    {"AUTO3STATE", kButton, 0x0006 | kTabStop, true},
    {"GROUPBOX", kButton, 0x0007, true},
    {"AUTORADIOBUTTON", kButton, 0x0009, true},
    {"LTEXT", kStatic, 0x0000 | kGroup, true},
    {"CTEXT", kStatic, 0x0001 | kGroup, true},
    {"RTEXT", kStatic, 0x0002 | kGroup, true},
    {"ICON", kStatic, 0x0003, true},
    {"EDITTEXT", kEdit, kBorder | kTabStop, false},
    {"LISTBOX", kListBox, 0x0001 | kBorder, false},
    {"COMBOBOX", kComboBox, 0x0001 | kTabStop, false},
    {"SCROLLBAR", kScrollBar, 0x0000, false},
};

// A Key holds either a text or a 16-bit number, which is how a class can be a name or an atom. The
// id has 32 bits because the extended template stores it as a dword.
struct Control {
  Key text = std::string();
  uint32_t id = 0;
  Key windowClass = uint16_t{0};
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
};

// The initial values are what the template gets when the matching option statement is absent.
struct Dialog {
  uint32_t style = kDefaultDialogStyle;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  Key menu = std::string();
  Key windowClass = std::string();
  std::string caption;
  bool font = false;
  uint16_t pointSize = 0, weight = 0;
  uint8_t italic = 0, charset = 1;
  std::string face;
  std::vector<Control> controls;
};

// Compares without regard to case and needs both texts to end together, so "edit" matches "Edit"
// but "EditX" does not. The casts matter because tolower is undefined for negative char values.
bool sameText(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

// A class named by text becomes its atom when it is a predefined one.
Key classKey(const Token& t, Parser& p) {
  if (t.kind != Kind::Text) return p.nameFrom(t, "a control class");
  const std::pair<const char*, uint16_t> atoms[] = {{"Button", kButton},       {"Edit", kEdit},
                                                    {"Static", kStatic},       {"ListBox", kListBox},
                                                    {"ScrollBar", kScrollBar}, {"ComboBox", kComboBox}};
  for (auto& [name, atom] : atoms)
    if (sameText(t.text, name)) return atom;
  if (t.text.empty()) Fail(t.line, "a control class cannot be an empty text");
  return t.text;
}

// A control's text: a quoted text, or the id of an icon or bitmap.
Key controlText(Parser& p) {
  Token t = p.next();
  if (t.kind == Kind::Text) return t.text;
  return p.nameFrom(t, "a control's text");
}

void rect(Parser& p, Control& c, const char* what) {
  c.x = p.coordinate(what);
  p.expectComma(what);
  c.y = p.coordinate(what);
  p.expectComma(what);
  c.cx = p.coordinate(what);
  p.expectComma(what);
  c.cy = p.coordinate(what);
}

// The optional tail of a control: style, extended style, help id.
void tail(Parser& p, Control& c, bool extended, bool hasStyle, const char* what) {
  // CONTROL passes false, as its style is a required field that was read before the rectangle.
  if (hasStyle) {
    if (!p.comma()) return;
    c.style = p.styles(c.style, what);
  }
  if (!p.comma()) return;
  c.exStyle = p.number(what);
  // For a plain DIALOG the test stops before p.comma(), so a further comma is not taken as the
  // start of a help id. Each absent field ends the tail and leaves the defaults.
  if (!extended || !p.comma()) return;
  c.helpId = p.number(what);
}

Control parseControl(Parser& p, const Token& keyword, bool extended) {
  Control c;
  // Points into the token's text, so the token must outlive the parse; ParseDialog holds it for
  // the whole call.
  const char* what = keyword.text.c_str();
  // The general form has its own field order, with class and style ahead of the rectangle; the
  // shorthands put the style after it.
  if (keyword.text == "CONTROL") {
    c.text = controlText(p);
    p.expectComma(what);
    c.id = p.number(what);
    p.expectComma(what);
    c.windowClass = classKey(p.next(), p);
    p.expectComma(what);
    c.style = p.styles(kChildVisible, what);
    p.expectComma(what);
    rect(p, c, what);
    tail(p, c, extended, false, what);
    return c;
  }
  for (const Shorthand& s : kShorthands) {
    if (keyword.text != s.keyword) continue;
    c.windowClass = s.atom;
    // DEFPUSHBUTTON, for example, starts as 0x50000000 | 0x00010000 | 0x0001 = 0x50010001.
    c.style = kChildVisible | s.style;
    if (s.hasText) {
      c.text = controlText(p);
      p.expectComma(what);
    }
    c.id = p.number(what);
    p.expectComma(what);
    if (keyword.text == "ICON") {
      // x, y [, cx, cy [, style [, exstyle [, help id]]]]
      c.x = p.coordinate(what);
      p.expectComma(what);
      c.y = p.coordinate(what);
      // An icon may stop after its position, leaving width and height 0. Once a width is given,
      // the height is required.
      if (!p.comma()) return c;
      c.cx = p.coordinate(what);
      p.expectComma(what);
      c.cy = p.coordinate(what);
    } else {
      rect(p, c, what);
    }
    tail(p, c, extended, true, what);
    return c;
  }
  Fail(keyword.line, "unknown control '" + keyword.text + "'");
}

// Each word is only peeked at until it is recognized. Anything else stays in the input, where the
// caller's expectOpen meets it.
void parseOptions(Parser& p, Dialog& d, bool extended) {
  while (true) {
    const Token& t = p.peek();
    if (t.kind != Kind::Word) return;
    if (t.text == "STYLE") {
      p.next();
      d.style = p.styles(0, "STYLE");
    } else if (t.text == "EXSTYLE") {
      p.next();
      d.exStyle = p.number("EXSTYLE");
    } else if (t.text == "CAPTION") {
      p.next();
      d.caption = p.text("CAPTION");
      // A caption brings its style bits with it: the default 0x80880000 becomes 0x80C80000.
      d.style |= kCaption;
    } else if (t.text == "FONT") {
      p.next();
      d.font = true;
      d.pointSize = static_cast<uint16_t>(p.number("FONT"));
      p.expectComma("FONT");
      d.face = p.text("FONT");
      // Each of these fields is optional in turn, so a FONT with only a weight of 400 keeps italic
      // 0 and charset 1.
      if (extended && p.comma()) {
        d.weight = static_cast<uint16_t>(p.number("FONT"));
        if (p.comma()) d.italic = static_cast<uint8_t>(p.number("FONT"));
        if (p.comma()) d.charset = static_cast<uint8_t>(p.number("FONT"));
      }
    } else if (t.text == "MENU") {
      p.next();
      d.menu = p.name("a dialog's MENU");
    } else if (t.text == "CLASS") {
      p.next();
      d.windowClass = p.name("a dialog's CLASS");
    } else {
      return;
    }
  }
}

// An empty text stands for "none" in the menu and class fields.
void noneOrKey(Writer& w, const Key& key) {
  // A numeric key makes get_if return null and goes to nameOrId, so only an empty text is written
  // as the zero word.
  if (auto* s = std::get_if<std::string>(&key); s && s->empty())
    w.word(0);
  else
    w.nameOrId(key);
}

std::vector<uint8_t> encode(const Dialog& d, bool extended, int line) {
  // The count is written as a 16-bit word, so a larger number could not be represented.
  if (d.controls.size() > 0xFFFF) Fail(line, "a dialog holds at most 65535 controls");
  Writer w;
  // The font bit follows from the FONT statement, so STYLE need not name it.
  const uint32_t style = d.font ? d.style | kSetFont : d.style;
  // Besides the two leading words and the help id, the extended header puts the extended style
  // before the style; the plain one has them the other way round. Controls follow the same
  // pattern.
  if (extended) {
    w.word(1);
    w.word(0xFFFF);
    w.dword(d.helpId);
    w.dword(d.exStyle);
    w.dword(style);
  } else {
    w.dword(style);
    w.dword(d.exStyle);
  }
  w.word(static_cast<uint32_t>(d.controls.size()));
  // The cast keeps a negative coordinate within its 16 bits: -1 is written as 0xFFFF.
  for (int16_t v : {d.x, d.y, d.cx, d.cy}) w.word(static_cast<uint16_t>(v));
  noneOrKey(w, d.menu);
  noneOrKey(w, d.windowClass);
  w.text(d.caption);
  // Tests the style actually written, not d.font, so the font fields are present exactly when the
  // header's bit announces them, even if STYLE set it.
  if (style & kSetFont) {
    w.word(d.pointSize);
    if (extended) {
      w.word(d.weight);
      w.byte(d.italic);
      w.byte(d.charset);
    }
    w.text(d.face);
  }
  for (const Control& c : d.controls) {
    // The texts before this point vary in length, so the padding is redone before each control,
    // the first included. None is added after the last.
    w.align();
    if (extended) {
      w.dword(c.helpId);
      w.dword(c.exStyle);
      w.dword(c.style);
    } else {
      w.dword(c.style);
      w.dword(c.exStyle);
    }
    for (int16_t v : {c.x, c.y, c.cx, c.cy}) w.word(static_cast<uint16_t>(v));
    if (extended)
      w.dword(c.id);
    else
      w.word(c.id);
    w.nameOrId(c.windowClass);
    w.nameOrId(c.text);
    w.word(0);  // no creation data
  }
  return w.take();
}

}  // namespace

Resource ParseDialog(Parser& p, Key name, bool extended) {
  const char* what = extended ? "DIALOGEX" : "DIALOG";
  // Taken before parsing so that encode can report too many controls at the start of the
  // statement.
  int line = p.peek().line;
  Dialog d;
  d.x = p.coordinate(what);
  p.expectComma(what);
  d.y = p.coordinate(what);
  p.expectComma(what);
  d.cx = p.coordinate(what);
  p.expectComma(what);
  d.cy = p.coordinate(what);
  if (extended && p.comma()) d.helpId = p.number(what);
  parseOptions(p, d, extended);
  p.expectOpen(what);
  while (true) {
    Token t = p.next();
    if (t.kind == Kind::Close) break;
    // The end of the input is not a word either, so a missing closing brace fails here and cannot
    // keep the loop running.
    if (t.kind != Kind::Word) Fail(t.line, "a control statement expected in " + std::string(what));
    Control c = parseControl(p, t, extended);
    // 0xFFFFFFFF is -1 as a 32-bit value and is let through as an exception to the 16-bit range.
    // Extended dialogs skip the check because their ids are stored in 32 bits.
    if (!extended && c.id > 0xFFFF && c.id != 0xFFFFFFFF)
      Fail(t.line, "control id " + std::to_string(c.id) + " is outside 0..65535 (use DIALOGEX)");
    d.controls.push_back(std::move(c));
  }
  return {uint16_t{5}, std::move(name), encode(d, extended, line)};
}

}  // namespace rescomp
