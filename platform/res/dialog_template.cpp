/*
 * Reads a dialog template front to back into a DialogTemplate: the header, the optional font, then
 * the items. One TemplateReader carries the position and a failure flag that stays set, so the
 * helpers read without checking and the result is tested at a few points. The classic and the
 * extended layout share the helpers and differ in field order and widths, chosen by the flag that
 * the first four bytes decide.
 */
#include "res/dialog_template.h"

#include "res/template_reader.h"

#include <platform/core.h>

namespace platform::res {
namespace {

constexpr DWORD kSetFont = 0x40;  // DS_SETFONT; DS_SHELLFONT includes it

NameOrOrdinal nameOrOrdinal(TemplateReader& r) {
  NameOrOrdinal n;
  // 0 is "none"; 0xFFFF comes before an ordinal; anything else starts a text.
  WORD first = r.word();
  if (first == 0) return n;
  if (first == 0xFFFF) {
    n.isOrdinal = true;
    n.ordinal = r.word();
    return n;
  }
  // The word already read is the first character, so it is handed on rather than lost.
  n.text = r.text(first);
  return n;
}

void rect(TemplateReader& r, SHORT& x, SHORT& y, SHORT& cx, SHORT& cy) {
  x = static_cast<SHORT>(r.word());
  y = static_cast<SHORT>(r.word());
  cx = static_cast<SHORT>(r.word());
  cy = static_cast<SHORT>(r.word());
}

bool item(TemplateReader& r, bool extended, DialogItemTemplate& it) {
  // Items start on a DWORD boundary, counted from the start of the template.
  r.align();
  if (extended) {
    it.helpId = r.dword();
    it.exStyle = r.dword();
    it.style = r.dword();
  } else {
    it.style = r.dword();
    it.exStyle = r.dword();
  }
  rect(r, it.x, it.y, it.cx, it.cy);
  it.id = extended ? r.dword() : r.word();
  it.windowClass = nameOrOrdinal(r);
  it.title = nameOrOrdinal(r);
  // The classic count includes its own word; the extended one does not.
  WORD count = r.word();
  // A classic count of 6 means 4 bytes of data and 0 means none; 1 could not even cover its own
  // word and would wrap in the subtraction below.
  if (!extended && count == 1) return false;
  size_t extra = extended ? count : (count ? count - 2u : 0u);
  auto data = r.take(extra);
  it.creationData.assign(data.begin(), data.end());
  return r.ok();
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes) {
  TemplateReader r(bytes);
  DialogTemplate d;
  // The extended layout opens with the words 1 and 0xFFFF; anything else is read as a classic
  // style.
  d.extended = bytes.size() >= 4 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0xFF && bytes[3] == 0xFF;
  if (d.extended) {
    r.dword();
    d.helpId = r.dword();
    d.exStyle = r.dword();
    d.style = r.dword();
  } else {
    d.style = r.dword();
    d.exStyle = r.dword();
  }
  WORD count = r.word();
  rect(r, d.x, d.y, d.cx, d.cy);
  d.menu = nameOrOrdinal(r);
  d.windowClass = nameOrOrdinal(r);
  d.title = r.text();
  if (d.style & kSetFont) {
    d.hasFont = true;
    d.pointSize = r.word();
    if (d.extended) {
      d.weight = r.word();
      d.italic = r.byte();
      d.charset = r.byte();
    }
    d.faceName = r.text();
  }
  // Each item takes at least 24 bytes: a count beyond that is a lie.
  if (!r.ok() || count > r.remaining() / 24) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  d.items.resize(count);
  for (DialogItemTemplate& it : d.items) {
    if (!item(r, d.extended, it)) {
      SetLastError(ERROR_INVALID_DATA);
      return std::nullopt;
    }
  }
  return d;
}

const char* PredefinedClassName(WORD atom) {
  static const char* const kNames[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  return atom >= 0x80 && atom <= 0x85 ? kNames[atom - 0x80] : nullptr;
}

}  // namespace platform::res
