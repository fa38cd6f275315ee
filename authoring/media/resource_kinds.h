// The resources pane's kinds: the kind tree and its 16-bit filters, which
// engine media kinds pass a filter, the filter a resource's kind selects,
// the size column's text and the hub's view and format codes of a filter.
#pragma once

#include <platform/types.h>

#include <span>
#include <string>
#include <vector>

// One row of the kind tree: its text's string id, its filter and the filter
// of its parent (0 for the root, All Resources).
struct bxResourceKind {
  UINT textId;
  WORD filter;
  WORD parent;
};
// The tree's rows in the order they are built.
std::span<const bxResourceKind> ResourceKindTree();

// The test a resource's media kind must pass: (kind AND mask) = value.
struct bxKindTest {
  DWORD mask;
  DWORD value;
};
// A filter missing from the table gives mask 0x0FFFFFFF and value 0.
bxKindTest KindTestOfFilter(WORD filter);
BOOL KindPassesFilter(DWORD mediaKind, WORD filter);
// The class filter (0x0100 ... 0x1000) of an engine media kind; 0xFFFF when
// no class row takes it.
WORD FilterFromMediaKind(DWORD mediaKind);
// The filter several resources that came in at once select: the class bytes
// ANDed together (0 for a resource without a kind), 0xFFFF when that leaves 0.
WORD CombinedClassFilter(std::span<const DWORD> mediaKinds);

// The small image of a media kind's class: 0 picture, 1 sound, 2 movie,
// 3 animation, 4 MCI script, 5 other.
int SmallImageOfMediaKind(DWORD mediaKind);

// The size column: "Unavailable" for 0, else KB (a size under 1024 counts
// as 1024) below 0x200000 bytes and MB from there, both rounded.
std::string ResourceSizeText(DWORD size, const std::string& unavailable);

// Which of the toolbar's New and Import the filter allows; New on the
// Narration filter only with a wave input.
BOOL FilterAllowsNew(WORD filter, BOOL haveWaveInput);
BOOL FilterAllowsImport(WORD filter);
// The import filter that replaces a resource of the type code (0x0401 ...
// 0x0406); 0 for a type that cannot be replaced.
WORD ReplaceFilterOfType(DWORD resourceType);
