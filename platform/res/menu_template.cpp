/*
 * Reads a menu template into a tree of items, one recursive call for each level. The header picks
 * the classic or the extended layout and tells how far to skip to the first item. A level ends at
 * the item flagged as its last, and a popup's children directly follow the popup itself.
 */
#include "res/menu_template.h"

#include "res/template_reader.h"

#include <platform/core.h>

namespace platform::res {
namespace {

constexpr WORD kPopup = 0x10;  // MF_POPUP
constexpr WORD kEnd = 0x80;    // MF_END
constexpr int kMaxDepth = 32;

bool items(TemplateReader& r, bool extended, int depth, std::vector<MenuItemTemplate>& out) {
  // The top level is depth 1, so 32 levels pass; the limit keeps nested input from exhausting the
  // stack.
  if (depth > kMaxDepth) return false;
  while (true) {
    MenuItemTemplate it;
    bool last = false;
    if (extended) {
      r.align();
      it.type = r.dword();
      it.state = r.dword();
      it.id = r.dword();
      WORD info = r.word();
      it.text = r.text();
      r.align();
      it.popup = info & 0x01;
      last = info & kEnd;
      if (it.popup) it.helpId = r.dword();
    } else {
      WORD flags = r.word();
      it.popup = flags & kPopup;
      last = flags & kEnd;
      it.type = flags & ~(kPopup | kEnd);
      if (!it.popup) it.id = r.word();
      it.text = r.text();
    }
    // A failed reader returns zeros, which never carry the end flag, so without this check the
    // loop would not stop.
    if (!r.ok()) return false;
    if (it.popup && !items(r, extended, depth + 1, it.children)) return false;
    out.push_back(std::move(it));
    if (last) return true;
  }
}

}  // namespace

std::optional<MenuTemplate> ParseMenuTemplate(std::span<const BYTE> bytes) {
  TemplateReader r(bytes);
  MenuTemplate m;
  WORD version = r.word();
  WORD offset = r.word();
  m.extended = version == 1;
  if (!r.ok() || version > 1) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  // The offset counts from the end of the header's two words.
  if (m.extended && offset >= 4) m.helpId = r.dword();
  // The help id has used 4 bytes of an extended offset: 6 skips 2 more here, while a classic 6
  // skips all 6.
  if (offset > (m.extended ? 4 : 0)) r.take(offset - (m.extended ? 4u : 0u));
  if (!r.ok() || !items(r, m.extended, 1, m.items)) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  return m;
}

}  // namespace platform::res
