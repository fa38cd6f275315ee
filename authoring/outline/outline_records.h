// The outline's three kinds of record: one per slide, per text item shown
// and per paragraph, each owned by its list in display order and linked to
// the others by pointer, so that a record keeps its identity while records
// around it come and go.
#pragma once

#include <platform/types.h>

#include <string>

#include "outline/packed_index.h"

struct qxObject;
struct bxOutlineItem;
struct bxOutlinePara;

// Paragraph flags.
constexpr DWORD kParaHidden = 1;
constexpr DWORD kParaCollapsed = 2;
constexpr DWORD kParaHasSubpoints = 4;

// Placeholder kinds of the master placeholder an item follows.
constexpr LONG kPlaceNone = 0;
constexpr LONG kPlaceTitle = 2;
constexpr LONG kPlaceBody = 3;
constexpr LONG kPlaceSubtitle = 4;

struct bxOutlineSlide {
  qxObject* slide = nullptr;  // the slide or a pending handle
  bxOutlineItem* firstItem = nullptr;
  int itemCount = 0;
};

struct bxOutlineItem {
  qxObject* item = nullptr;  // the text item, a pending handle, or null for the title placeholder
  bxOutlinePara* firstPara = nullptr;
  bxOutlineSlide* slide = nullptr;
  int paraCount = 0;
  LONG placeholderKind = kPlaceNone;
};

struct bxOutlinePara {
  bxOutlineItem* item = nullptr;
  // Without its paragraph break; may hold carriage returns and tabs.
  std::string text;
  bool laidOut = false;
  bxCPackedIndex lineEnds;  // the character offset after each wrapped line
  // Each character's right edge, plus line × text-area width.
  bxCPackedIndex charX;
  WORD style = 0;
  int lineCount = 1;
  DWORD flags = 0;
};
