// The Notation Pens page of the Options sheet: the four pens the presenter
// draws with during a show get their colours (dragged from a colour well
// onto the pen well, or double-clicked), sizes and styles.
#pragma once

#include <qndul50/colorwell.h>
#include <qndul50/pagedialog.h>
#include <qnden50/objects.h>

#define QND_IDD_NOTATION_PENS 643
#define QND_IDC_PEN_WELL 1527
#define QND_IDC_PEN_COLORS 1528
#define QND_IDC_PEN_NORMAL 1529
#define QND_IDC_PEN_HIGHLIGHTER 1502
#define QND_IDC_PEN_SIZE 1533
#define QND_IDC_PEN_SIZE_BOX 1551

struct bxPenRecord {
  DWORD color;     // RGB, red in the low byte
  qxMeasure size;  // unit 3 over base 100: the numerator is the size in pixels
  LONG style;      // 0 normal, 1 highlighter
};

class bxCNotationPensPage : public bxCTabPage {
 public:
  static constexpr int kPenCount = 4;
  static constexpr int kLargestSize = 50;

  explicit bxCNotationPensPage(CWnd* parent = nullptr);

  bxPenRecord m_pens[kPenCount];
  int m_nCurrentPen = 0;
  BOOL m_bChanged = FALSE;
  int m_nStyle = 0;
  // The Slideshow page's "Show Notation Pens" switch, turned on when the
  // page is left after a change.
  BOOL* m_pShowPens = nullptr;

  // "WM_NotifyPixelSizeChanged", sent by the size box.
  static UINT PixelSizeMessage();
  // The colours of the well, in cell order.
  static const DWORD kWellColors[16];

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnKillActive() override;
  BOOL OnSetActive() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowCurrentPen();
  void OnPenChosen();
  void OnColorChosen();
  void OnSizeTyped();
  void OnSizeDragged();
  LRESULT OnColorDrop(WPARAM kind, const bxColorDropQuery* query);
  void SetPenSize(int pixels);

  // The size edit writes its first text while the page's window is made:
  // typed sizes count only once the page shows the current pen.
  BOOL m_bPenShown = FALSE;
};
