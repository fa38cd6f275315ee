// The Fill, Border and Shadow tabs of the Tunepad: a toolbar of kind
// buttons over one sub-page per kind. A selector is the gateway between
// its sub-pages and the engine: it reads the style of the selection,
// writes changes with undo, and collects or applies the per-item fill
// objects. bxCFillPage keeps a style record of its own for the slide
// background and chart element dialogs.
#pragma once

#include "objdlg/style_attrs.h"
#include "tunepad/tunepad_page.h"

#include <qndul50/pagedialog.h>

#include <array>

// The selectors' template and the Tunepad's sub-page template base.
#define BX_IDD_STYLE_SELECTOR 620
#define BX_IDD_TUNEPAD_SUBPAGES 600
// The nine button images of the selectors' toolbars.
#define BX_IDB_STYLE_KINDS 204

// What a sub-page stands for; also the image of its toolbar button.
enum bxStyleSubPageKind : int {
  bxSubPageSolid = 0,
  bxSubPagePattern = 1,
  bxSubPageGradient = 2,
  bxSubPageTexture = 3,
  bxSubPagePicture = 4,
  bxSubPageLineWeight = 5,
  bxSubPageArrow = 6,
  bxSubPageOffset = 7,
  bxSubPageNone = 8,
};

class bxCTunepadStyleSelector : public bxCToolBarPagedDlg {
 public:
  static constexpr int kMaxSubPages = 6;

  bxCTunepadStyleSelector(bxCTunepadHost* view, UINT templateId, CWnd* parent);
  ~bxCTunepadStyleSelector() override;

  bxCTunepadHost* m_pView;

  virtual BOOL CreateToolBar();
  virtual void UpdateToolBar();
  virtual qxObject* CollectObjects(WORD kind);
  virtual LONG ApplyToObjects(WORD kind, LONG fillKind, LONG lineKind, LONG shadowKind, qxObject* list);
  virtual LONG ReadStyle(qxStyleAttrs* attrs);
  virtual LONG ApplyStyle(qxStyleAttrs* attrs);

  // The sub-page kinds in slot order, and the style kind of the sub-pages.
  virtual int GetSubPageCount() const = 0;
  virtual bxStyleSubPageKind GetSubPageKind(int index) const = 0;
  WORD GetStyleKind() const { return m_nStyleKind; }
  bxCTunepadStylePage* GetSubPage(int index) const;
  bxCTunepadStylePage* GetActiveSubPage();

  BOOL OnInitDialog() override;

 protected:
  // Creates the sub-pages in slot order (a memory exception deletes the
  // ones made so far and passes on).
  void CreateSubPages(UINT templateBase, const UINT* templates);
  // Adds the selector's buttons; tooltips are the kind names.
  BOOL AddKindButtons(const int* images, int count, int hiddenSlot);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  WORD m_nStyleKind = bxStyleKindFill;
  std::array<bxCTunepadStylePage*, kMaxSubPages> m_subPages{};
  std::array<CString, kMaxSubPages> m_kindNames;
};

class bxCTunepadFillSelector : public bxCTunepadStyleSelector {
 public:
  // The Tunepad's Fill tab: template 620, sub-page kind 0.
  bxCTunepadFillSelector(bxCTunepadHost* view, UINT templateBase, BOOL withNone);
  // Another host's: sub-page kind 6.
  bxCTunepadFillSelector(bxCTunepadHost* view, UINT selectorTemplate, UINT templateBase, BOOL withNone,
                         CWnd* parent);

  bxCTunepadStylePage* m_pColorPage = nullptr;
  bxCTunepadStylePage* m_pPatternPage = nullptr;
  bxCTunepadStylePage* m_pGradientPage = nullptr;
  bxCTunepadStylePage* m_pTexturePage = nullptr;
  bxCTunepadStylePage* m_pPicturePage = nullptr;
  bxCTunepadStylePage* m_pNonePage = nullptr;
  BOOL m_bWithNone;

  BOOL CreateToolBar() override;
  void UpdateToolBar() override;
  int GetSubPageCount() const override { return m_bWithNone ? 6 : 5; }
  bxStyleSubPageKind GetSubPageKind(int index) const override;

 private:
  void Build(UINT templateBase);
};

class bxCTunepadBorderSelector : public bxCTunepadStyleSelector {
 public:
  bxCTunepadBorderSelector(bxCTunepadHost* view, CWnd* parent);

  bxCTunepadStylePage* m_pColorPage = nullptr;
  bxCTunepadStylePage* m_pPatternPage = nullptr;
  bxCTunepadStylePage* m_pLineWeightPage = nullptr;
  bxCTunepadStylePage* m_pArrowPage = nullptr;
  bxCTunepadStylePage* m_pNonePage = nullptr;

  BOOL CreateToolBar() override;
  void UpdateToolBar() override;
  int GetSubPageCount() const override { return 5; }
  bxStyleSubPageKind GetSubPageKind(int index) const override;
};

class bxCTunepadShadowSelector : public bxCTunepadStyleSelector {
 public:
  bxCTunepadShadowSelector(bxCTunepadHost* view, CWnd* parent);

  bxCTunepadStylePage* m_pColorPage = nullptr;
  bxCTunepadStylePage* m_pPatternPage = nullptr;
  bxCTunepadStylePage* m_pOffsetPage = nullptr;
  bxCTunepadStylePage* m_pNonePage = nullptr;

  BOOL CreateToolBar() override;
  void UpdateToolBar() override;
  int GetSubPageCount() const override { return 4; }
  bxStyleSubPageKind GetSubPageKind(int index) const override;
};

// The Fill selector over a style record of its own: the host dialog reads
// and writes the record; a change sends the host the page's template id.
class bxCFillPage : public bxCTunepadFillSelector {
 public:
  bxCFillPage(bxCTunepadHost* view, UINT selectorTemplate, UINT templateBase, BOOL withNone, CWnd* parent);

  bxCStyleAttrs m_attrs;

  void UpdateToolBar() override;
  qxObject* CollectObjects(WORD kind) override;
  LONG ApplyToObjects(WORD kind, LONG fillKind, LONG lineKind, LONG shadowKind, qxObject* list) override;
  LONG ReadStyle(qxStyleAttrs* attrs) override;
  LONG ApplyStyle(qxStyleAttrs* attrs) override;
  BOOL OnInitDialog() override;
};
