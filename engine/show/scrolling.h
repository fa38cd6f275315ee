// Scrolling text boxes in the show: a scroll bar the viewer drags, or a
// crawl that moves the text by itself and starts again below its box.
#pragma once

#include <platform/user.h>

#include <memory>
#include <unordered_map>

#include "model/records.h"

struct shwShowRecord;

// Style flag of a scrolling text box, and of a box drawn with a frame line.
constexpr WORD kStyleScrolling = 0x10;
constexpr WORD kStyleFramed = 0x02;
// Text record scroll flag: the crawl runs upwards (else sideways).
constexpr WORD kScrollVertical = 2;
constexpr LONG kDefaultScrollSpeed = 18;

struct shwScrollRecord {
  std::unique_ptr<shwScrollRecord> next;
  qxPage* slide = nullptr;
  shwShowRecord* show = nullptr;
  qxItem* item = nullptr;
  HWND bar = 0;
  WNDPROC barProc = nullptr;  // the control's own procedure
  LONG x = 0;
  LONG y = 0;
  LONG rangeX = 0;
  LONG rangeY = 0;
  LONG stepX = 0;
  LONG stepY = 0;
  LONG visibleWidth = 0;
  LONG visibleHeight = 0;
  LONG speed = 0;
  DWORD lastStep = 0;
  BOOL automatic = FALSE;
  BOOL firstPass = FALSE;
  // The frame and display rectangle of each moved item as they were.
  std::unordered_map<qxItem*, std::pair<RECT, RECT>> saved;
};

// Operations: 1 create, 2 destroy the bar, 3 the item of a bar window
// (value in: the window), 4 the bar, 5 set the vertical position, 6 the
// vertical offset, 7 the vertical range, 8 the visible height, 9 show the
// bar, 10 hide it, 11 the horizontal offset. TRUE on success.
BOOL shwScrollBar(shwShowRecord* show, qxItem* item, LONG operation, LONG_PTR* value);
// The rendering's question for a scrolling field's offsets (6 vertical, 11 horizontal).
BOOL shwItemScroll(shwShowRecord* show, qxItem* item, LONG code, LONG* value);
void shwShowScrollBars(shwShowRecord* show, BOOL visible);
// Frees the scroll records, all of them, or all but those of one slide.
void shwFreeScrollers(shwShowRecord* show, qxPage* slide);
// WM_VSCROLL of the show window from a text box's bar.
BOOL shwOnScroll(shwShowRecord* show, HWND bar, WORD code, WORD position);
bool shwIsScrollingText(const qxItem* item);
