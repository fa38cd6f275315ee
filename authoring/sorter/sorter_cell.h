// bxCSorterCell: one cell of the slide sorter, the sorter's copy of what it
// shows of one page (name, duration, transition, sound, next slide,
// marker, hidden flag, thumbnail) with the cell's rectangles and the
// drawing of its parts. The cell changes nothing in the presentation but
// its page's selection in the sorter's view port.
#pragma once

#include <platform/afx/dc.h>
#include <platform/afx/image_list.h>
#include <platform/afx/string.h>
#include <qnden50/objects.h>
#include <qndul50/dib.h>

#include "editor/sorter_thumbnails.h"
#include "sorter/sorter_geometry.h"

// Parts of a cell to draw.
enum : UINT {
  qndCellFocus = 1,
  qndCellSelection = 2,
  qndCellInformation = 4,
  qndCellThumbnail = 8,
  qndCellAll = 15,
};
// Stale bits: the information must be read again, the thumbnail rendered.
enum : DWORD {
  qndStaleInfo = 1,
  qndStaleThumbnail = 4,
  qndStaleAll = 0xFFFFFFFF,
};

class bxCSorterCell : public bxCSorterThumbnail {
 public:
  explicit bxCSorterCell(qxObject* page);
  ~bxCSorterCell() override;
  bxCSorterCell(const bxCSorterCell&) = delete;
  bxCSorterCell& operator=(const bxCSorterCell&) = delete;

  void ForgetRects();
  void Place(const RECT& cell, bool information);
  void MoveRects(int dx, int dy);
  // The empty cell: face, raised edge, sunken boxes and the bevel.
  void DrawTemplate(CDC* dc, const RECT& cell, bool information);
  // The parts of `mask`; `icons` may be null (no icons drawn).
  void Draw(CDC* dc, const RECT& cell, CImageList* icons, UINT mask, bool focused, bool information);
  CString FormatDuration() const;
  // The flag kept and the page's selection in the port made to match it.
  void SetSelected(qxObject* viewPort, qxObject* presentation, bool selected);
  // Re-reads the page's information; TRUE when something changed.
  BOOL ReadInfo();
  // A copy of the picture is kept; the thumbnail is no longer stale.
  void SetThumbnail(bxPackedDib dib);
  bxPackedDib GetThumbnail() const { return m_hThumbnail; }

  CString m_name;
  DWORD m_dwDuration = 9500;
  LONG m_nTransition = 0;
  qxObject* m_pSound = nullptr;
  LONG_PTR m_nNextSlide = 0;
  qxObject* m_pMarker = nullptr;
  LONG m_bHidden = 0;
  qndCellRects m_rects;
  RECT m_rcTransitionIcon = kUnknownRect;
  RECT m_rcSoundIcon = kUnknownRect;
  RECT m_rcNextIcon = kUnknownRect;
  RECT m_rcHiddenIcon = kUnknownRect;
  DWORD m_dwStale = qndStaleThumbnail;

  // The sorter font's text height, shared by every cell's layout.
  static int s_nTextHeight;

 private:
  void DrawInformation(CDC* dc, CImageList* icons);
  void DrawThumbnail(CDC* dc);
  void FreeThumbnail();

  bxPackedDib m_hThumbnail = nullptr;
};
