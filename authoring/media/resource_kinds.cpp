/*
 * Translates between the engine's media kinds, the pane's 16-bit filters and the hub's code lists.
 * One table of masked tests serves both directions: from a filter to the kinds that pass it, and
 * from a kind back to its class filter. The rest are small lookups by kind, filter or type and the
 * text for a size. Nothing here keeps state, so the calls may come in any order.
 */
#include "media/resource_kinds.h"

#include "media/media_pickers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>

namespace {

// The view looks for a row's parent among the rows already inserted, so a child moved above its
// parent would land at the top level. A filter's high byte is its class, which CombinedClassFilter
// relies on.
constexpr bxResourceKind kKindTree[] = {
    {49000, 0xFFFF, 0},      {49009, 0x0800, 0xFFFF}, {49010, 0x0801, 0x0800}, {49011, 0x0802, 0x0800},
    {49012, 0x1000, 0xFFFF}, {49013, 0x1001, 0x1000}, {49014, 0x1008, 0x1000}, {49015, 0x1002, 0x1000},
    {49016, 0x1004, 0x1000}, {49024, 0x1010, 0x1000}, {49003, 0x0200, 0xFFFF}, {49004, 0x0201, 0x0200},
    {49005, 0x0202, 0x0200}, {49006, 0x0204, 0x0200}, {49007, 0x0208, 0x0200}, {49008, 0x0210, 0x0200},
    {49017, 0x0220, 0x0200}, {49001, 0x0100, 0xFFFF}, {49002, 0x0400, 0xFFFF},
};

struct KindFilterRow {
  WORD filter;
  bxKindTest test;
};

// For kind 0x80003 the class mask leaves 0x80000 and the exact mask 0x80003, so it passes the
// filters 0x0200 and 0x0204. All three masks ignore the top four bits.
constexpr DWORD kKindClassMask = 0x0FFF0000;
constexpr DWORD kKindImageMask = 0x0FFFF000;
constexpr DWORD kKindExactMask = 0x0FFFFFFF;

// In this order: FilterFromMediaKind answers the class row that precedes a match.
constexpr KindFilterRow kKindFilters[] = {
    {0xFFFF, {0, 0}},
    {0x0100, {kKindClassMask, 0x10000}},
    {0x0200, {kKindClassMask, 0x80000}},
    {0x0201, {kKindExactMask, 0x80001}},
    {0x0202, {kKindExactMask, 0x80002}},
    {0x0204, {kKindExactMask, 0x80003}},
    {0x0208, {kKindExactMask, 0x80004}},
    {0x0210, {kKindExactMask, 0x80005}},
    {0x0220, {kKindExactMask, 0x80006}},
    {0x0800, {kKindClassMask, 0x20000}},
    {0x0801, {kKindImageMask, 0x21000}},
    {0x0802, {kKindImageMask, 0x22000}},
    {0x1000, {kKindClassMask, 0x40000}},
    {0x1001, {kKindExactMask, 0x40001}},
    {0x1008, {kKindExactMask, 0x40002}},
    {0x1010, {kKindExactMask, 0x40005}},
    {0x1002, {kKindExactMask, 0x40003}},
    {0x1004, {kKindExactMask, 0x40004}},
    {0x0400, {kKindClassMask, 0x100000}},
};

// Writes N codes and a closing 0, so `out` needs room for N + 1 words.
template <size_t N>
void CopyHubList(WORD* out, const WORD (&list)[N]) {
  std::copy(std::begin(list), std::end(list), out);
  out[N] = 0;
}

// `out` moves on to the closing 0, which the next call overwrites, so several calls build one
// list.
void AppendHubList(WORD*& out, std::initializer_list<WORD> list) {
  for (WORD code : list) *out++ = code;
  *out = 0;
}

}  // namespace

std::span<const bxResourceKind> ResourceKindTree() { return kKindTree; }

bxKindTest KindTestOfFilter(WORD filter) {
  for (const KindFilterRow& row : kKindFilters) {
    if (row.filter == filter) return row.test;
  }
  return {kKindExactMask, 0};
}

BOOL KindPassesFilter(DWORD mediaKind, WORD filter) {
  const bxKindTest test = KindTestOfFilter(filter);
  return (mediaKind & test.mask) == test.value ? TRUE : FALSE;
}

WORD FilterFromMediaKind(DWORD mediaKind) {
  // The first row passes every kind, so the search starts after it.
  for (size_t i = 1; i < std::size(kKindFilters); ++i) {
    // The class row comes first, so kind 0x80003 gives 0x0200 and not 0x0204.
    if ((mediaKind & kKindFilters[i].test.mask) == kKindFilters[i].test.value) return kKindFilters[i].filter;
  }
  return 0xFFFF;
}

WORD CombinedClassFilter(std::span<const DWORD> mediaKinds) {
  WORD combined = 0xFFFF;
  for (DWORD kind : mediaKinds) combined &= kind == 0 ? 0 : FilterFromMediaKind(kind);
  // Two pictures give 0x0800 AND 0x0800 = 0x0800; a picture and a sound give 0x0800 AND 0x1000 =
  // 0, which becomes 0xFFFF.
  combined &= 0xFF00;
  return combined == 0 ? 0xFFFF : combined;
}

int SmallImageOfMediaKind(DWORD mediaKind) {
  switch (mediaKind & kKindClassMask) {
    case 0x10000: return 3;
    case 0x20000: return 0;
    case 0x40000: return 1;
    case 0x80000: return 2;
    case 0x100000: return 4;
    default: return 5;
  }
}

std::string ResourceSizeText(DWORD size, const std::string& unavailable) {
  if (size == 0) return unavailable;
  size = std::max<DWORD>(size, 1024);
  char text[32];
  // 1536 bytes give (1536 + 512) / 1024 = 2 KB, and 0x200000 is the first size shown in MB, as 2
  // MB. The 64-bit addend in the MB branch keeps a size near 4 GB from wrapping around.
  if (size < 0x200000) {
    std::snprintf(text, sizeof text, "%0u KB", static_cast<unsigned>((size + 512) / 1024));
  } else {
    std::snprintf(text, sizeof text, "%0u MB", static_cast<unsigned>((size + 0x80000ull) / 0x100000));
  }
  return text;
}

BOOL FilterAllowsNew(WORD filter, BOOL haveWaveInput) {
  if (filter == 0x1002) return haveWaveInput ? TRUE : FALSE;
  return filter == 0x0220 || filter == 0x0400 || filter == 0x1004 ? TRUE : FALSE;
}

// The filters refused here are the four that FilterAllowsNew names, so New and Import are never
// both on.
BOOL FilterAllowsImport(WORD filter) {
  return filter == 0x0220 || filter == 0x0400 || filter == 0x1002 || filter == 0x1004 ? FALSE : TRUE;
}

WORD ReplaceFilterOfType(DWORD resourceType) {
  switch (resourceType) {
    case 0x0401: return 0x0200;
    case 0x0402: return 0x0100;
    case 0x0403: return 0x0800;
    case 0x0404: return 0x1000;
    case 0x0406: return 0x0400;
    default: return 0;
  }
}

// Both lists end in 0, and a filter with no codes gives two empty lists. `formats` needs room for
// 31 words: the 30 codes of 0xFFFF and the 0.
void GetHubMediaFormats(DWORD kindFilter, WORD* views, WORD* formats) {
  views[0] = formats[0] = 0;
  switch (kindFilter) {
    case 0x0100: CopyHubList(views, {4}); break;
    case 0x0200: CopyHubList(views, {1, 2}); break;
    case 0x0201:
    case 0x0202:
    case 0x0204: CopyHubList(views, {2}); break;
    case 0x0208:
    case 0x0210: CopyHubList(views, {1}); break;
    case 0x0800: CopyHubList(views, {16, 32}); break;
    case 0x0801: CopyHubList(views, {16}); break;
    case 0x0802: CopyHubList(views, {32}); break;
    case 0x1000:
    case 0x1001:
    case 0x1008:
    case 0x1010: CopyHubList(views, {8}); break;
    case 0x10000: CopyHubList(views, {128}); break;
    case 0x10001:
    case 0x10002:
    case 0x10003: CopyHubList(views, {64}); break;
    case 0x10004: CopyHubList(views, {256}); break;
    case 0x10005: CopyHubList(views, {512}); break;
    default: break;
  }
  WORD* out = formats;
  const auto is = [kindFilter](std::initializer_list<DWORD> filters) {
    return std::find(filters.begin(), filters.end(), kindFilter) != filters.end();
  };
  if (kindFilter == 0xFFFF) {
    CopyHubList(formats, {301, 202, 201, 203, 101, 102, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 701, 702,
                       703, 706, 1101, 1102, 402, 401, 901, 801, 802, 803, 1001});
    return;
  }
  // A class filter collects the codes of its subkinds: 0x0200 gives 202, 201, 203, 101, 102, 0,
  // while 0x0201 gives 202, 0.
  if (is({0x0100})) AppendHubList(out, {301});
  if (is({0x0201, 0x0200})) AppendHubList(out, {202});
  if (is({0x0204, 0x0200})) AppendHubList(out, {201});
  if (is({0x0202, 0x0200})) AppendHubList(out, {203});
  if (is({0x0208, 0x0200})) AppendHubList(out, {101});
  if (is({0x0210, 0x0200})) AppendHubList(out, {102});
  if (is({0x0801, 0x0800})) AppendHubList(out, {601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611});
  if (is({0x0802, 0x0800})) AppendHubList(out, {701, 702, 703, 706});
  if (is({0x1001, 0x1000})) AppendHubList(out, {402});
  if (is({0x1008, 0x1000})) AppendHubList(out, {401});
  if (is({0x1010, 0x1000})) AppendHubList(out, {403});
  if (is({0x10000})) AppendHubList(out, {901});
  if (is({0x10001, 0x10002, 0x10003})) AppendHubList(out, {801, 802, 803});
  if (is({0x10004})) AppendHubList(out, {1001});
  if (is({0x10005})) AppendHubList(out, {1101, 1102});
}
