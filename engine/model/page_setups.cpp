/*
 * Converts page setups between PageSetupEntry and their fixed byte layout, and fills a
 * presentation's table from the user's registry settings. The table has a two-byte head, then
 * entries laid end to end; get and set go through the same two converters as the registry values,
 * so one layout serves both. Entries are handed out as copies: a change reaches the table only
 * through objSetPageSetupEntry, which does not carry it on to the registry.
 */
#include "model/page_setups.h"

#include <platform/core.h>
#include <qndul50/memory.h>
#include <qndul50/settings.h>

#include <algorithm>
#include <cstring>

#include "model/engine_state.h"

namespace {

// The presentation buffer that holds the table.
constexpr size_t kTableBuffer = 0;
constexpr size_t kTableHead = 2;
constexpr size_t kFooterAt = kPageSetupTextBytes;
// Ten four-byte values follow the two texts: 2 * 254 + 10 * 4 = 548 bytes.
constexpr size_t kValuesAt = 2 * kPageSetupTextBytes;
constexpr const CHAR* kSection = "PageSetup";
constexpr const CHAR* kValueNames[] = {"Slides", "Handouts", "Outlines"};

// Puts the value together byte by byte, low byte first, so p needs no alignment.
LONG ReadLong(const BYTE* p) {
  return static_cast<LONG>(static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
                           static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24);
}

void WriteLong(BYTE* p, LONG value) {
  const auto v = static_cast<DWORD>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

std::string ReadText(const BYTE* field) {
  const auto* text = reinterpret_cast<const char*>(field);
  return std::string(text, strnlen(text, kPageSetupTextBytes - 1));
}

void WriteText(BYTE* field, const std::string& text) {
  // Clearing the whole field first ends the text with a zero and leaves no old bytes behind it;
  // longer text is cut at 253 characters.
  std::memset(field, 0, kPageSetupTextBytes);
  std::memcpy(field, text.data(), std::min(text.size(), kPageSetupTextBytes - 1));
}

// Entry 1 starts at 2 + 548 = 550. The number isn't checked, so callers must keep it from 0 to 4.
BYTE* EntryAt(BYTE* table, LONG number) { return table + kTableHead + static_cast<size_t>(number) * kPageSetupBytes; }

}  // namespace

BOOL objReadPageSetupValue(std::span<const BYTE> value, PageSetupEntry* entry) {
  if (value.size() != kPageSetupBytes || entry == nullptr) return FALSE;
  const BYTE* p = value.data();
  entry->header = ReadText(p);
  entry->footer = ReadText(p + kFooterAt);
  // This order is the byte order of the record and must stay the same as in
  // objWritePageSetupValue.
  LONG* fields[] = {&entry->headerOn, &entry->footerOn, &entry->left,     &entry->top,
                    &entry->right,    &entry->bottom,   &entry->sizeCode, &entry->width,
                    &entry->height,   &entry->portrait};
  for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = ReadLong(p + kValuesAt + 4 * i);
  return TRUE;
}

std::array<BYTE, kPageSetupBytes> objWritePageSetupValue(const PageSetupEntry& entry) {
  std::array<BYTE, kPageSetupBytes> bytes{};
  WriteText(bytes.data(), entry.header);
  WriteText(bytes.data() + kFooterAt, entry.footer);
  const LONG fields[] = {entry.headerOn, entry.footerOn, entry.left,  entry.top,    entry.right,
                         entry.bottom,   entry.sizeCode, entry.width, entry.height, entry.portrait};
  for (size_t i = 0; i < std::size(fields); ++i) WriteLong(bytes.data() + kValuesAt + 4 * i, fields[i]);
  return bytes;
}

PageSetupEntry objDefaultPageSetup(LONG number) {
  PageSetupEntry entry;
  if (number == kSlidesSetup) {
    const EngState& state = engState();
    entry.sizeCode = 9;
    // 640 pixels as 16.16 inches: at 96 dots per inch MulDiv rounds to 436907, about 6.67 inches.
    entry.width = MulDiv(640, 0x10000, state.screenDpiX);
    entry.height = MulDiv(480, 0x10000, state.screenDpiY);
    entry.portrait = 0;
  } else if (number == kHandoutsSetup || number == kOutlinesSetup) {
    // 8.5 by 11 inches with margins of 1 inch, in 16.16.
    entry.width = 0x88000;
    entry.height = 0xB0000;
    entry.left = entry.top = entry.right = entry.bottom = 0x10000;
  }
  return entry;
}

BYTE* objPageSetupTable(qxPresentation* presentation) {
  auto*& slot = presentation->buffers[kTableBuffer];
  if (slot != nullptr) return static_cast<BYTE*>(slot);
  auto* table = static_cast<BYTE*>(bxNewPtrN(static_cast<LONG>(kTableHead + kPageSetupCount * kPageSetupBytes)));
  if (table == nullptr) return nullptr;
  table[0] = kPageSetupCount;
  bxCUserRegSettings store;
  for (LONG n = 0; n < kPageSetupCount; ++n) {
    PageSetupEntry entry = objDefaultPageSetup(n);
    // Entries 3 and 4 have no registry value and keep their defaults.
    if (n < static_cast<LONG>(std::size(kValueNames))) {
      std::array<BYTE, kPageSetupBytes> value{};
      if (!store.GetBinary(kSection, kValueNames[n], value.data(), kPageSetupBytes) ||
          !objReadPageSetupValue(value, &entry)) {
        const auto defaults = objWritePageSetupValue(entry);
        store.WriteBinary(kSection, kValueNames[n], defaults.data(), kPageSetupBytes);
      }
    }
    objSetPageSetupEntry(table, n, entry);
  }
  // The presentation owns the table from here; objFreePresentation disposes of it with the other
  // buffers.
  slot = table;
  return table;
}

PageSetupEntry objGetPageSetupEntry(const BYTE* table, LONG number) {
  PageSetupEntry entry;
  objReadPageSetupValue(std::span<const BYTE>(EntryAt(const_cast<BYTE*>(table), number), kPageSetupBytes), &entry);
  return entry;
}

void objSetPageSetupEntry(BYTE* table, LONG number, const PageSetupEntry& entry) {
  const auto bytes = objWritePageSetupValue(entry);
  std::memcpy(EntryAt(table, number), bytes.data(), kPageSetupBytes);
}
