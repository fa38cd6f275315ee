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
#include <memory>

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
  int GetSubPageCount() const { return m_nSubPages; }
  bxStyleSubPageKind GetSubPageKind(int index) const;
  WORD GetStyleKind() const { return m_nStyleKind; }
  bxCTunepadStylePage* GetSubPage(int index) const;
  bxCTunepadStylePage* GetActiveSubPage();
  const CString& GetKindName(int index) const;
  // The selected items the selector reads and writes; null when nothing is
  // selected (always for a host that keeps its own record).
  virtual qxObject* GetSelection();

  BOOL OnInitDialog() override;

 protected:
  // Loads the title, then makes the sub-pages of the kinds in slot order on
  // their templates (a memory exception deletes the ones made so far and
  // passes on).
  void Build(UINT titleId, WORD styleKind, const bxStyleSubPageKind* kinds, const UINT* templates, int count);
  // Adds one check-group button per sub-page (command 45000 + slot, image
  // of its kind); `hiddenImage` >= 0 adds that image's button hidden and
  // ungrouped after them.
  BOOL AddKindButtons(int hiddenImage);
  void EnableButtons(const BOOL* enabled, int count);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  UINT m_nTemplateId;
  WORD m_nStyleKind = bxStyleKindFill;
  int m_nSubPages = 0;
  std::array<bxStyleSubPageKind, kMaxSubPages> m_kinds{};
  std::array<std::unique_ptr<bxCTunepadStylePage>, kMaxSubPages> m_ownedPages;
  std::array<CString, kMaxSubPages> m_kindNames;

 private:
  BOOL AnswerToolTip(NMHDR* header);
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

 private:
  void BuildFill(UINT templateBase, WORD styleKind);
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
};

// The Fill selector over a style record of its own: the host dialog reads
// and writes the record; a change sends the host the selector's template id.
class bxCFillPage : public bxCTunepadFillSelector {
 public:
  bxCFillPage(bxCTunepadHost* view, UINT selectorTemplate, UINT templateBase, BOOL withNone, CWnd* parent);

  bxCStyleAttrs m_attrs;

  void UpdateToolBar() override;
  LONG ReadStyle(qxStyleAttrs* attrs) override;
  LONG ApplyStyle(qxStyleAttrs* attrs) override;
  qxObject* GetSelection() override { return nullptr; }
  BOOL OnInitDialog() override;
};
