// bxCHiddenAnimationDlg: the small flight over a tiled plain that Remove
// Format Overrides hides (a right double click with Ctrl and Shift while
// only Alignment is cleared). It runs modally on that dialog's template,
// with the template's controls taken away, in a 320 x 200 client area: the
// keys steer the viewpoint (flight_view.h) every millisecond tick, and a
// line of text scrolls from right to left over the bottom of the picture.
#pragma once

#include <qndul50/uidialog.h>

#include <vector>

#include "actors/flight_view.h"

class bxCHiddenAnimationDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplate = 727;
  static constexpr UINT kTileBitmap = 340;
  static constexpr UINT kTitle = 60001;
  static constexpr UINT kTimer = 1;
  static constexpr int kTextStep = 3;

  explicit bxCHiddenAnimationDlg(CWnd* parent);
  ~bxCHiddenAnimationDlg() override;

  BOOL OnInitDialog() override;

  // What a tick did, for the tests: the viewpoint, the line scrolling and
  // its place.
  const bxFlightView& View() const { return m_view; }
  int TextIndex() const { return m_nText; }
  int TextLeft() const { return m_nTextLeft; }

  // The texts that scroll by in turn.
  static const std::vector<const char*>& Texts();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL MakePicture();
  void Tick();
  void Paint();
  void Free();

  bxFlightView m_view;
  std::vector<BYTE> m_tile;
  HPALETTE m_hPalette = 0;
  HBITMAP m_hPicture = 0;
  BYTE* m_pPixels = nullptr;
  HFONT m_hFont = 0;
  int m_nText = 0;
  int m_nTextLeft = bxFlightView::kWidth;
  BOOL m_bTimer = FALSE;
};
