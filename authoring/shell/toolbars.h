// The main window's seven toolbars, each with its id, caption, bitmap,
// buttons and combo boxes. The Standard bar is the real one; each of the
// others stands in for the bar of the part of the program that owns its
// controls until the owner brings the real one.
#pragma once

#include <platform/afx/controls.h>
#include <qnden50/objects.h>
#include <qnden50/text.h>
#include <qndul50/menubutton.h>
#include <qndul50/numbercombo.h>
#include <qndul50/sectioncombo.h>
#include <qndul50/toolbar.h>

#include <memory>

#include "frame/slide_bar.h"

class CView;

// The window style every bar is created with.
#define QND_BAR_STYLE 0x5000283C

// One bar's fixed description: what it is made of.
struct qndBarSpec {
  UINT id;           // control id
  UINT caption;      // string id of the caption
  UINT bitmap;       // toolbar bitmap (0: none)
  const UINT* buttons;
  int count;
  DWORD dockSides;   // CBRS_ALIGN_ bits it may dock to
};

// Base of the bars made from a description: creation, the caption set.
class qndCStandInBar : public bxCToolBar {
  DECLARE_DYNAMIC(qndCStandInBar)
 public:
  explicit qndCStandInBar(const qndBarSpec& spec) : m_spec(spec) {}
  virtual BOOL Create(CWnd* frame);

 protected:
  // A combo box over the button at `index` (a separator made `width` wide).
  BOOL PlaceCombo(CComboBox& combo, int index, int width, UINT id, DWORD style, int dropHeight);
  const qndBarSpec& m_spec;
};

// Bit 1: the Slide bar, its page list and magnification list, filled for a
// view of the program.
void UpdateSlideList(bxCSlideBar& bar, qxObject* presentation, CView* view);
void ShowViewZoom(bxCSlideBar& bar, CView* view);

// Bit 2: the drawing tools with their two drop-down buttons.
class bxCToolsBar : public qndCStandInBar {
  DECLARE_DYNAMIC(bxCToolsBar)
 public:
  bxCToolsBar();
  BOOL Create(CWnd* frame) override;
  bxCDropButton& GetDropButton(int which) { return m_drop[which]; }
  // Holding the Shape button offers its shapes; the one chosen becomes the
  // button's and the Shape tool is chosen.
  void OnButtonHold(int index) override;
  // A double click sends the main window the command its tool stands for:
  // Select All for Select, the shape options for Shape, Create Chart and
  // back to Select for Chart.
  void OnButtonDblClk(int index) override;

 private:
  bxCDropButton m_drop[2];
};

// Bit 4: the Text bar with its format list 1012, font face 1013 and
// point size 1014.
class bxCFormatBar : public qndCStandInBar {
  DECLARE_DYNAMIC(bxCFormatBar)
 public:
  bxCFormatBar();
  ~bxCFormatBar() override;
  BOOL Create(CWnd* frame) override;
  CComboBox& GetFormatCombo() { return m_format; }
  bxCSectionComboBox& GetFontCombo() { return m_font; }
  bxCNumberCombo& GetSizeCombo() { return m_size; }
  // The format list: the presentation's ten text styles by name.
  void FillFormatList(qxObject* presentation);
  // The font list: the faces of the presentation's font table in the order
  // of their names, each entry's value its font number.
  void FillFontList(qxObject* presentation);
  // The combos show the format: its style, font and size (blank where the
  // entry is mixed or not applicable).
  void ShowFontControls(const qxTextFormat& format);
  // The size combo alone shows the format's size.
  void ShowSize(const qxTextFormat& format);
  // How the format list offers the styles (1 to 4) for the presentation.
  void SetListMode(qxObject* presentation, int mode, BOOL flag);
  int GetListMode() const { return m_nListMode; }
  BOOL GetListFlag() const { return m_bListFlag; }

 private:
  int m_nListMode = 0;
  BOOL m_bListFlag = FALSE;
  CComboBox m_format;
  bxCSectionComboBox m_font;
  bxCNumberCombo m_size;
};

// Bit 8: the outline commands and the text style list 1012.
class bxCOutlineBar : public qndCStandInBar {
  DECLARE_DYNAMIC(bxCOutlineBar)
 public:
  bxCOutlineBar();
  BOOL Create(CWnd* frame) override;
  CComboBox& GetStyleCombo() { return m_styles; }
  // The names of text styles 1 to 10 of the presentation (item data the
  // number), none selected.
  void FillStyleList(qxObject* presentation);

 private:
  CComboBox m_styles;
};

// Bit 16: the sorter's combos 1250 and 1252 and its menu button 1251.
class bxCSorterStandInBar : public qndCStandInBar {
  DECLARE_DYNCREATE(bxCSorterStandInBar)
 public:
  bxCSorterStandInBar();
  BOOL Create(CWnd* frame) override;

 protected:
  // Menus measure their items through the menu button.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CComboBox m_first;
  bxCMenuButton m_menu;
  CComboBox m_second;
};

// Bit 32: one button per installed web component; commands 100 to 200.
class bxCComponentBar : public qndCStandInBar {
  DECLARE_DYNAMIC(bxCComponentBar)
 public:
  bxCComponentBar();
  // No components are installed: the bar is made but holds nothing.
  virtual BOOL HasComponents() const { return FALSE; }
};

// The Component bar the main window makes: the one of the factory set by
// the web components, else the stand-in. Null brings the stand-in back.
using qndComponentBarFactory = std::unique_ptr<bxCComponentBar> (*)();
std::unique_ptr<bxCComponentBar> bxMakeComponentBar();
void bxSetComponentBarFactory(qndComponentBarFactory factory);

// Bit 64: the Standard bar: New, Open, Save, Print, Spelling (the whole
// presentation), Cut, Copy, Paste, Undo and Redo; their tool tips and
// status texts are the commands' strings.
class bxCStandardToolBar : public qndCStandInBar {
  DECLARE_DYNAMIC(bxCStandardToolBar)
 public:
  bxCStandardToolBar();
};

// The Slide Sorter bar's class: the one set by the sorter, else the
// stand-in. Null brings the stand-in back.
const CRuntimeClass* bxGetSorterBarClass();
void bxSetSorterBarClass(const CRuntimeClass* barClass);
