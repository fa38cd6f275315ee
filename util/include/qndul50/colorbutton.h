// The colour button: a push button showing a colour swatch and an arrow.
// A click opens a flyout with a colour well and three tools: the screen
// eyedropper, the mixer (the colour dialog on the library's template) and
// the spectrum dialog of 128 fixed colours. Usable from dialog templates as
// class "bxCColorButton" (owner-drawn).
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/color_dialog.h>
#include <platform/afx/toolbar_ctrl.h>
#include <platform/afx/tooltip_ctrl.h>
#include <qndul50/colorwell.h>
#include <qndul50/ctlclass.h>
#include <qndul50/popup.h>
#include <qndul50/uidialog.h>

#include <memory>

// The button's state flags.
#define BX_CBS_NOCOLOR 0x1   // no single colour: no swatch, GetColor fails
#define BX_CBS_DROPDOWN 0x2  // the flyout opens below; without it, to the right

// The button's private messages: open the flyout; set the colour (wParam
// the notify flag, lParam the colour).
#define BX_CBM_OPENFLYOUT 0x601
#define BX_CBM_SETCOLOR 0x602

// Tool commands of the flyout.
#define BX_CB_EYEDROPPER 257
#define BX_CB_MIXER 258
#define BX_CB_SPECTRUM 259

// WM_COMMAND codes to the parent.
#define BX_CBN_COLORCHANGED 0x197
#define BX_CBN_COLORCHANGING 0x198
#define BX_CBN_FLYOUTOPENING 0x199
#define BX_CBN_FLYOUTCLOSED 0x19A

// The flyout's and spectrum's well and the flyout's tool-strip place.
#define BX_IDC_COLOR_WELL 182
#define BX_IDC_COLOR_TOOLS 183

// Fills the swatch instead of a solid brush of the colour.
typedef void(CALLBACK* bxColorButtonDrawProc)(HDC dc, const RECT* rect, bxColor color);

class bxCColorFlyout;

class QNDUL_API bxCColorButton : public bxTRegisteredControl<bxCColorButton, CButton> {
  DECLARE_DYNAMIC(bxCColorButton)
 public:
  static const bxControlClassInfo kClassInfo;

  bxCColorButton();
  explicit bxCColorButton(bxColor color);

  using CButton::Create;
  // Adds BS_OWNERDRAW.
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetColor(bxColor color, BOOL notify);
  // FALSE and 0 while BX_CBS_NOCOLOR is set.
  BOOL GetColor(bxColor* color) const;
  void SetFlags(DWORD flags);
  DWORD GetFlags() const { return m_dwFlags; }
  void SetDrawCallback(bxColorButtonDrawProc callback) { m_pfnDraw = callback; }

  virtual bxCColorFlyout* CreateFlyout();
  virtual void DestroyFlyout(bxCColorFlyout* flyout);

  // The id of the registered message "eyedropNOTIFYMSG".
  static UINT EyedropMessage();

 protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void NotifyParent(UINT code);
  void RunFlyout();
  void RunEyedropper();
  void RunMixer();
  void RunSpectrum();
  // Takes a colour a tool chose: notify set, button and parent repainted.
  void TakeToolColor(bxColor color);
  CWnd* DialogParent();

  bxColor m_color = 0;
  DWORD m_dwFlags = BX_CBS_DROPDOWN;
  bxColorButtonDrawProc m_pfnDraw = nullptr;
};

class QNDUL_API bxCColorFlyout : public bxCPopupDialog {
  DECLARE_DYNAMIC(bxCColorFlyout)
 public:
  explicit bxCColorFlyout(CWnd* parent);
  ~bxCColorFlyout() override;

  // Called once the well has 4 rows by 4 columns; the programs' flyouts
  // fill its cells here.
  virtual void FillColors();
  // The chosen cell or tool command, 0 for none.
  UINT GetChoice() const { return m_nChoice; }
  // The chosen colour; null when none was chosen.
  const bxColor* GetChosenColor() const { return m_chosen == BX_COLOR_EMPTY ? nullptr : &m_chosen; }

  BOOL OnInitDialog() override;
  void OnItemHover(UINT id, int x, int y) override;
  void OnItemChosen(UINT id, const POINT* point) override;
  void OnItemClick(UINT id, POINT point) override;

 protected:
  bxCColorWell m_well;
  CToolBarCtrl m_tools;
  HBITMAP m_hBitmap = 0;
  CToolTipCtrl m_tips;
  int m_nPressed = 0;
  int m_nHot = -1;
  UINT m_nChoice = 0;
  bxColor m_chosen = BX_COLOR_EMPTY;

 private:
  // Puts the tool strip where the placeholder button lies; FALSE when it
  // cannot be made.
  BOOL CreateTools();
  // The tool command (0 for none) and the cell (-1 for none) under a point
  // of the flyout's client area.
  int ToolAt(POINT client) const;
  int CellAt(POINT client) const;
  void PressTool(int command);
};

class QNDUL_API bxCColorPickerDialog : public CColorDialog {
  DECLARE_DYNAMIC(bxCColorPickerDialog)
 public:
  bxCColorPickerDialog(COLORREF color, DWORD flags, CWnd* parent);
  BOOL OnInitDialog() override;
};

class QNDUL_API bxCSpectrumDialog : public bxCDialog {
  DECLARE_DYNAMIC(bxCSpectrumDialog)
 public:
  bxCSpectrumDialog(BOOL allowDrag, CWnd* parent);

  bxColor* GetChosenColor() { return &m_chosen; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  bxCColorWell m_well;
  bxColor m_chosen = 0;
  BOOL m_bAllowDrag;
};
