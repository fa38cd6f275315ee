// Menu templates: MENU is a header of two zero words and items whose flags
// carry MF_POPUP (0x10) and, on the last item of each level, MF_END (0x80).
// MENUEX items are DWORD-aligned with type, state, id and a popup's help id.
#include "statements.h"
#include "writer.h"

namespace rescomp {
namespace {

constexpr uint32_t kPopup = 0x10;
constexpr uint32_t kEnd = 0x80;
constexpr uint32_t kSeparatorType = 0x800;  // MFT_SEPARATOR

struct Item {
  bool popup = false;
  std::string text;
  uint32_t id = 0;
  uint32_t flags = 0;  // MENU: the option flags; MENUEX: the type
  uint32_t state = 0;
  uint32_t helpId = 0;
  std::vector<Item> children;
};

constexpr std::pair<const char*, uint32_t> kOptions[] = {
    {"GRAYED", 0x0001},      {"INACTIVE", 0x0002},  {"BITMAP", 0x0004}, {"CHECKED", 0x0008},
    {"MENUBARBREAK", 0x0020}, {"MENUBREAK", 0x0040}, {"OWNERDRAW", 0x0100}, {"HELP", 0x4000},
};

// MENU options: words after the id or the popup's text, with or without commas.
uint32_t options(Parser& p) {
  uint32_t flags = 0;
  while (true) {
    bool hadComma = p.comma();
    const Token& t = p.peek();
    bool known = false;
    for (auto& [word, value] : kOptions)
      if (t.kind == Kind::Word && t.text == word) {
        flags |= value;
        known = true;
      }
    if (!known) {
      if (hadComma) Fail(t.line, "unknown menu option '" + t.text + "'");
      return flags;
    }
    p.next();
  }
}

std::vector<Item> items(Parser& p, bool extended, const char* what);

Item item(Parser& p, const Token& keyword, bool extended) {
  Item it;
  if (keyword.text == "MENUITEM" && p.peek().is(Kind::Word, "SEPARATOR")) {
    p.next();
    if (extended) it.flags = kSeparatorType;
    return it;
  }
  it.popup = keyword.text == "POPUP";
  it.text = p.text(keyword.text.c_str());
  if (extended) {
    // MENUITEM "text" [, id [, type [, state]]]; POPUP adds [, help id].
    uint32_t* fields[] = {&it.id, &it.flags, &it.state, &it.helpId};
    size_t count = it.popup ? 4 : 3;
    for (size_t i = 0; i < count && p.comma(); ++i) *fields[i] = p.number(keyword.text.c_str());
  } else if (it.popup) {
    it.flags = options(p);
  } else {
    p.expectComma("MENUITEM");
    it.id = p.number("MENUITEM");
    if (it.id > 0xFFFF) Fail(keyword.line, "menu id " + std::to_string(it.id) + " is outside 0..65535 (use MENUEX)");
    it.flags = options(p);
  }
  if (it.popup) {
    it.children = items(p, extended, "POPUP");
    if (it.children.empty()) Fail(keyword.line, "POPUP \"" + it.text + "\" has no items");
  }
  return it;
}

std::vector<Item> items(Parser& p, bool extended, const char* what) {
  p.expectOpen(what);
  std::vector<Item> list;
  while (true) {
    Token t = p.next();
    if (t.kind == Kind::Close) return list;
    if (!t.is(Kind::Word, "MENUITEM") && !t.is(Kind::Word, "POPUP"))
      Fail(t.line, std::string("MENUITEM or POPUP expected in ") + what);
    list.push_back(item(p, t, extended));
  }
}

void encode(Writer& w, const std::vector<Item>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Item& it = list[i];
    uint32_t flags = it.flags | (it.popup ? kPopup : 0) | (i + 1 == list.size() ? kEnd : 0);
    w.word(flags);
    if (!it.popup) w.word(it.id);
    w.text(it.text);
    if (it.popup) encode(w, it.children);
  }
}

void encodeEx(Writer& w, const std::vector<Item>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Item& it = list[i];
    w.align();
    w.dword(it.flags);
    w.dword(it.state);
    w.dword(it.id);
    w.word((i + 1 == list.size() ? kEnd : 0) | (it.popup ? 0x01 : 0));
    w.text(it.text);
    w.align();
    if (!it.popup) continue;
    w.dword(it.helpId);
    encodeEx(w, it.children);
  }
}

}  // namespace

Resource ParseMenu(Parser& p, Key name, bool extended) {
  const char* what = extended ? "MENUEX" : "MENU";
  int line = p.peek().line;
  std::vector<Item> list = items(p, extended, what);
  if (list.empty()) Fail(line, std::string(what) + " has no items");
  Writer w;
  if (extended) {
    w.word(1);  // version
    w.word(4);  // the items start 4 bytes after this field, behind the help id
    w.dword(0);
    encodeEx(w, list);
  } else {
    w.word(0);
    w.word(0);
    encode(w, list);
  }
  return {uint16_t{4}, std::move(name), w.take()};
}

}  // namespace rescomp
