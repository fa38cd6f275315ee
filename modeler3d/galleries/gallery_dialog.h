// The child dialog that shows ready-made items as a ring of twelve picture
// cells cut from one bitmap strip round a live preview of the picked item.
// A host (a modal apply dialog or a text-wizard page) holds a derived
// gallery and creates it inside itself with CreateIn; the derived gallery
// gives the captions, makes the preview and says what picking means. The
// preview follows the checked cell one double-click time after the last
// click; a click while a preview renders raises AbortState instead.
#pragma once

#include <platform/afx/dialog.h>
#include <platform/afx/msg_map.h>

#include <array>
#include <memory>

#include "galleries/gallery_layout.h"
#include "render/devices/palette_bitmaps.h"
#include "shell/controls/thumbnail_button.h"

class ZTPreviewWnd;

inline constexpr UINT kFirstGalleryCellId = 1500;
inline constexpr UINT_PTR kGalleryTimerId = 2645;
// The program context's message filters while a gallery is open and after.
inline constexpr int kGalleryOpenFilter = 2;
inline constexpr int kGalleryClosedFilter = 3;

class GalleryDialog : public CDialog {
 public:
  static constexpr int kMaxCells = 16;

  GalleryDialog();
  ~GalleryDialog() override;

  int Configure(int cellCount, int stripId, int cellWidth, int cellHeight);
  int CreateCells();
  // 0 when the strip's bitmap resource cannot be loaded (the cells then
  // show nothing).
  int LoadStrip(int stripId);
  void RefreshLabels();

  virtual int GetCellLabelId(int cell);
  virtual RECT GetCellRect(int cell);
  virtual RECT GetPreviewArea();
  virtual RECT GetPreviewRect();
  virtual int GetCheckedCell();
  virtual void CheckCell(int cell);
  virtual int OnInitGallery() { return 0; }
  virtual int ClosePreview();
  virtual BOOL CreateIn(POINT position, CWnd* parent, UINT templateId);
  virtual int IsPreviewBusy();
  virtual int OnPreviewTimer() { return 0; }
  virtual int StartPreviewTimer();
  virtual int StopPreviewTimer();
  virtual int StopPreview();
  virtual int OnSelectionChanged();

  ZTPreviewWnd* Preview() const { return preview_; }
  int TimerInterval() const { return timerInterval_; }
  UINT_PTR RunningTimer() const { return timer_; }
  int CellCount() const { return cellCount_; }
  ThumbnailButton& Cell(int i) { return cells_[static_cast<size_t>(i)]; }
  PaletteBitmap& Strip() { return strip_; }
  int StripId() const { return stripId_; }
  int IsBusy() const { return busy_; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnCellClicked(UINT id);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* changer);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  // Creates the preview made by a derived gallery at the preview rectangle
  // and keeps it; a preview that cannot be created is deleted and the
  // gallery goes on without one.
  template <class Window>
  Window* AdoptPreview(std::unique_ptr<Window> preview);

  GalleryGrid Grid() const;

  std::array<ThumbnailButton, kMaxCells> cells_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int cellCount_ = 0;
  COLORREF labelColour_ = 0;
  PaletteBitmap strip_;
  int stripId_ = 0;
  ZTPreviewWnd* preview_ = nullptr;
  int timerInterval_ = 1000;
  UINT_PTR timer_ = 0;
  int holdsContextState_ = 0;
  int busy_ = 0;
  RECT previewRect_{};
  RECT clientRect_{};

 private:
  bool PreviewCreated(ZTPreviewWnd* preview);
};

template <class Window>
Window* GalleryDialog::AdoptPreview(std::unique_ptr<Window> preview) {
  if (!PreviewCreated(preview.get())) return nullptr;
  // The created window deletes itself when it is destroyed.
  return preview.release();
}
