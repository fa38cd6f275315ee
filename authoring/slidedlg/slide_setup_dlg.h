// Slide Setup (template 726): the slides', handouts' and outlines' page
// setups, one tab each (template 723): size preset or custom size,
// orientation, margins, header and footer, with a picture of the page.
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/pagedialog.h>
#include <qnden50/properties.h>

#include <array>
#include <memory>

class bxCNotifier;
class bxCUnitEdit;
class bxCPageSetupPage;

// The static that shows the page: painted by its page.
class bxCPageSetupPreview : public CWnd {
 public:
  explicit bxCPageSetupPreview(bxCPageSetupPage* page) : m_pPage(page) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bxCPageSetupPage* m_pPage;
};

class bxCPageSetupPage : public bxCTabPage {
 public:
  // Setups 0 slides, 1 handouts and speaker notes, 2 outlines; any other
  // throws a resource exception. Reads the setup.
  bxCPageSetupPage(qxObject* presentation, LONG setup, CWnd* parent);

  LONG GetSetup() const { return m_nSetup; }
  const qxPageSetupAttrs& GetBlock() const { return m_block; }
  // Checks the edits and stores them into the block; FALSE with the
  // offending edit focused (the caller makes the page current first).
  BOOL ValidateAndStore(UINT* badControl);
  // Writes the stored block; the slides' setup also sizes the slides.
  BOOL Write(bxCNotifier* notifier);
  void DrawPreview(HDC dc, const RECT& client);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bxCUnitEdit* Edit(UINT id);
  void FillHeaderFooter(UINT id);
  void SelectHeaderFooter(UINT id, WORD onState, WORD textState, LONG on, const CString& text);
  void ReadHeaderFooter(UINT id, LONG& on, CString& text);
  void ApplyPreset();
  LONG SelectedPreset();
  BOOL IsLandscape();
  void ShowSize(const qxMeasure& width, const qxMeasure& height, LONG units);
  // The page's width and height as the edits or the preset give them.
  BOOL CurrentSize(qxMeasure& width, qxMeasure& height);
  void RedrawPreview();

  qxObject* m_pPresentation;
  LONG m_nSetup;
  qxPageSetupAttrs m_block{};
  qxMeasure m_customWidth{qxUnitInches, 0};
  qxMeasure m_customHeight{qxUnitInches, 0};
  WORD m_customWidthState = 0;
  WORD m_customHeightState = 0;
  float m_fAspect = 1.0f;
  // While the page fills its own edits their changes are not typing.
  bool m_bShowing = false;
  bxCPageSetupPreview m_preview{this};
};

class bxCSlideSetupDlg : public bxCTabDialog {
 public:
  bxCSlideSetupDlg(qxObject* presentation, CWnd* parent, bxCNotifier* notifier = nullptr);
  ~bxCSlideSetupDlg() override;

  bxCPageSetupPage* GetSetupPage(int slot) { return m_pages[static_cast<size_t>(slot)].get(); }

 protected:
  void OnOK() override;

 private:
  bxCNotifier* m_pNotifier;
  std::array<std::unique_ptr<bxCPageSetupPage>, 3> m_pages;
};
