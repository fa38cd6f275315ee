// The Options sheet (template 752): the General, Display, Save, Slideshow,
// Notation Pens and Print pages in that tab order. The caller adds the
// pages, loads the presentation's show options, runs the sheet and, after
// OK, stores the options back; the Save, Print, General and Display pages
// apply their own values during the sheet's OK, all of them or none.
#pragma once

#include <qnden50/properties.h>
#include <qndul50/pagedialog.h>

#include <functional>
#include <memory>

#include "options/options_sheet_link.h"

class bxCQndDoc;
class bxCDisplayOptionsPage;
class bxCGeneralOptionsPage;
class bxCNotationPensPage;
class bxCPrintOptionsPage;
class bxCSaveOptionsPage;
class bxCSlideshowOptionsPage;

class bxCOptionsSheet : public bxCTabDialog, public bxCOptionsSheetLink {
 public:
  // The tab slots.
  static constexpr int kGeneralPage = 0;
  static constexpr int kDisplayPage = 1;
  static constexpr int kSavePage = 2;
  static constexpr int kSlideshowPage = 3;
  static constexpr int kPensPage = 4;
  static constexpr int kPrintPage = 5;

  // `doc` is the open presentation's document (none: the pages that need
  // it show their defaults and write nothing of it).
  bxCOptionsSheet(bxCQndDoc* doc, CWnd* parent);
  ~bxCOptionsSheet() override;

  // Makes the six pages, each reading its current values, and adds them;
  // FALSE, with none left, when one cannot be made.
  BOOL AddPages();
  void DeletePages();
  // The show options into the Slideshow and Notation Pens pages.
  void LoadFromOptions(const qxOptionsAttrs& options);
  // The block as loaded with the two pages' values given (state 1) over it.
  void StoreToOptions(qxOptionsAttrs& options);
  // After StoreToOptions: whether any value of the block differs from the
  // one loaded, so that writing it back changes the presentation.
  BOOL GetOptionsChanged() const { return m_bOptionsChanged; }
  // The user pressed "Play Presentation".
  BOOL GetPlayRequest() const;
  BOOL GetViewsChanged() const { return m_bViewsChanged; }

  bxCSlideshowOptionsPage* GetSlideshowPage() const { return m_pSlideshow.get(); }
  bxCSaveOptionsPage* GetSavePage() const { return m_pSave.get(); }
  bxCNotationPensPage* GetPensPage() const { return m_pPens.get(); }
  bxCPrintOptionsPage* GetPrintPage() const { return m_pPrint.get(); }
  bxCGeneralOptionsPage* GetGeneralPage() const { return m_pGeneral.get(); }
  bxCDisplayOptionsPage* GetDisplayPage() const { return m_pDisplay.get(); }

  void SetInvalidPage(bxCTabPage* page, std::function<void()> selectInvalid) override;
  void SetViewsChanged() override { m_bViewsChanged = TRUE; }

  // Every shown page validates; when none refuses, every shown page
  // applies and the sheet ends.
  void OnOK() override;

 private:
  void ShowPage(bxCTabPage* page);

  bxCQndDoc* m_pDoc;
  std::unique_ptr<bxCGeneralOptionsPage> m_pGeneral;
  std::unique_ptr<bxCDisplayOptionsPage> m_pDisplay;
  std::unique_ptr<bxCSaveOptionsPage> m_pSave;
  std::unique_ptr<bxCSlideshowOptionsPage> m_pSlideshow;
  std::unique_ptr<bxCNotationPensPage> m_pPens;
  std::unique_ptr<bxCPrintOptionsPage> m_pPrint;
  BOOL m_bViewsChanged = FALSE;
  BOOL m_bOptionsChanged = FALSE;
  bxCTabPage* m_pInvalidPage = nullptr;
  std::function<void()> m_selectInvalid;
  qxOptionsAttrs m_options{};
};
