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
#include "shell/tools_bar_layout.h"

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

// Bit 2: the drawing tools; Path, Shape and Print Master Templates are
// drop buttons whose face shows the alternative chosen last.
class bxCToolsBar : public qndCStandInBar {
  DECLARE_DYNAMIC(bxCToolsBar)
 public:
  bxCToolsBar();
  BOOL Create(CWnd* frame) override;
  // The item type the Shape tool draws, how the Path tool adds points
  // (BX_PATH_BY_CLICKS or BX_PATH_FREEHAND), the print master's layout.
  UINT GetShapeKind() const { return m_shape.GetCurCommand(); }
  UINT GetPathKind() const { return m_path.GetCurCommand(); }
  UINT GetPrintMasterTemplate() const { return m_printMaster.GetCurCommand(); }
  // Makes an alternative current (nothing when the button has no such
  // alternative) and repaints the bar.
  void SelectShape(UINT kind);
  void SelectPath(UINT kind);
  // Holding Path, Shape or Print Master Templates offers the button's
  // alternatives; the one chosen becomes the button's, and the main window
  // is sent the tool's command. A layout chosen is laid out on the current
  // page of the active view.
  void OnButtonHold(int index) override;
  // A double click sends the main window the command its tool stands for:
  // Select All for Select, the shape options for Shape, Create Chart and
  // back to Select for Chart; the text attributes for Text and Button Style
  // for Button, back to Select unless that dialog answered OK.
  void OnButtonDblClk(int index) override;

 protected:
  // New system colours: the drop buttons show their alternatives again.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bxCDropButton m_shape;
  bxCDropButton m_path;
  bxCDropButton m_printMaster;
  // Their pictures, in the order of the three buttons.
  CBitmap m_pictures[3];
};

// Bit 4: the Text bar: the style list 1012 of the edited kind of text, the
// font list 1013 (section 0 the fonts the presentation uses, section 1 all
// of its font table, both in name order) and the point sizes 1014.
class bxCFormatBar : public qndCStandInBar {
  DECLARE_DYNAMIC(bxCFormatBar)
 public:
  bxCFormatBar();
  ~bxCFormatBar() override;
  BOOL Create(CWnd* frame) override;
  CComboBox& GetFormatCombo() { return m_format; }
  bxCSectionComboBox& GetFontCombo() { return m_font; }
  bxCNumberCombo& GetSizeCombo() { return m_size; }
  // Body text's styles with its default chosen, the fonts, the sizes.
  void FillLists(qxObject* presentation);
  // The style list for a kind of text (bxStyleSetOf); refilled only when
  // the kind changes. With `select`, the kind's default style is chosen.
  void FillStyles(qxObject* presentation, LONG kind, BOOL select);
  // The font list from the presentation's font table through the font
  // cache; with a format, its font is chosen.
  void FillFonts(qxObject* presentation, const qxTextFormat* format);
  // The lists show the format: its style, font and size (blank where the
  // entry is mixed or not applicable).
  void ShowFontControls(const qxTextFormat& format);
  // The size list alone shows the format's size.
  void ShowSize(const qxTextFormat& format);
  // The kind of text the style list holds (0 before the first fill).
  LONG GetStyleKind() const { return m_nStyleKind; }

 private:
  bxCNumberCombo m_format;
  bxCSectionComboBox m_font;
  bxCNumberCombo m_size;
  // The format's font chosen in the font list, when it is given.
  void SelectFont(const qxTextFormat* format);

  LONG m_nStyleKind = 0;
  // The font cache's generation the font list shows in full (0: none).
  unsigned m_nListedFonts = 0;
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
