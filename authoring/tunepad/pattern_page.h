// The Pattern sub-page of the Fill, Border and Shadow tabs (template 601):
// 58 two-colour patterns in an owner-drawn strip, a foreground and a
// background colour button and Invert.
#pragma once

#include "objdlg/color_button.h"
#include "tunepad/tunepad_page.h"

#include <platform/afx/controls.h>
#include <platform/gdi.h>

// The strip of patterns: cells of 26 pixels, pattern n (2..59) at x = 26 n,
// drawn in the two colours by the engine.
class bxCPatternListBox {
 public:
  static constexpr int kCell = 26;
  static constexpr int kFirstPattern = 2;
  static constexpr int kLastPattern = 59;

  ~bxCPatternListBox();
  // Redraws the strip when the colours changed (or `force`).
  void SetColors(COLORREF foreground, COLORREF background, BOOL force = FALSE);
  // Copies the pattern's cell and frames it when selected.
  void DrawItem(const DRAWITEMSTRUCT* item, BOOL enabled);
  COLORREF GetForeground() const { return m_foreground; }

 private:
  void Rebuild();

  COLORREF m_foreground = RGB(0, 0, 0);
  COLORREF m_background = RGB(255, 255, 255);
  HBITMAP m_hStrip = 0;
};

class bxCTunepadPatternPage : public bxCTunepadStylePage {
 public:
  static constexpr UINT kTemplate = 601;
  static constexpr UINT kForeground = 1043;
  static constexpr UINT kBackground = 1045;
  static constexpr UINT kList = 1124;
  static constexpr UINT kInvert = 1046;

  bxCTunepadPatternPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                        bxCTunepadStyleSelector* selector);

  void InitAttrRequest(qxStyleAttrs* attrs) override;
  // Reads and prepares the change; a switch to patterns also sets pattern 2.
  virtual LONG QueryPatternAttrs(qxStyleAttrs* request, qxStyleAttrs* change);
  void UpdateFromAttrs() override;
  BOOL OnInitDialog() override;

  void OnColorChosen(UINT id);
  void OnPatternChosen();
  void OnInvert();
  bxCQndColorButton& GetForegroundButton() { return m_foreground; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void TakeButtonColors();

  bxCQndColorButton m_foreground;
  bxCQndColorButton m_background;
  bxCPatternListBox m_strip;
};
