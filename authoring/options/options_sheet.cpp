/*
 * Owns the option pages and moves values between two of them and an options block. AddPages makes
 * the pages, LoadFromOptions keeps a copy of the block and fills the pages from it, and
 * StoreToOptions writes the pages over that copy and compares the outcome with what was loaded, so
 * the calls belong in this order. OnOK validates the shown pages before it lets one apply. A page
 * may also refuse through SetInvalidPage, which leaves the page and a callback in members for OnOK
 * to pick up.
 */
#include "options/options_sheet.h"

#include <platform/afx/exception.h>
#include <platform/user.h>

#include <cstddef>
#include <cstring>
#include <new>

#include "app/neighbours.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "controls/notation_pens.h"
#include "options/display_options_page.h"
#include "options/general_options_page.h"
#include "options/options_ids.h"
#include "options/options_page.h"
#include "options/print_options_page.h"
#include "options/save_options_page.h"
#include "options/slideshow_options_page.h"

namespace {

// RunOptionsSheet uses the caller's page number directly as a tab slot, so the build stops if the
// two constants drift apart.
static_assert(bxCOptionsSheet::kPrintPage == qndOptionServices::kPrintPage);

constexpr LONG kPenSizeUnit = 1;

// Where the Slideshow page's values sit in the options block: the first
// seven options, option 8 (the use-default switch with the duration) and
// options 9 to 16.
constexpr int kPlayContinuously = 3;
constexpr int kFitToScreen = 4;
constexpr int kShowPens = 5;
constexpr int kDisplayControlPanel = 6;
// These index laterOptions, whose first entry is option 9: option 12 is at 12 - 9 = 3.
constexpr int kAdvanceOnClick = 0;  // option 9
constexpr int kAdvanceOnEnter = 1;  // option 10
constexpr int kCursorMode = 3;      // option 12
constexpr int kHideOleIcons = 4;    // option 13
constexpr int kWaitForInput = 6;    // option 15

// The values of two blocks, from option 1 to the last pen size, whatever
// their switches and states say.
bool SameOptionValues(const qxOptionsAttrs& a, const qxOptionsAttrs& b) {
  constexpr size_t first = offsetof(qxOptionsAttrs, options);
  // Compares raw bytes from `options` to the end of the block, so the result depends on the field
  // order: a field moved behind `options` would join the comparison.
  return std::memcmp(reinterpret_cast<const char*>(&a) + first, reinterpret_cast<const char*>(&b) + first,
                     sizeof(qxOptionsAttrs) - first) == 0;
}

}  // namespace

bxCOptionsSheet::bxCOptionsSheet(bxCQndDoc* doc, CWnd* parent)
    : bxCTabDialog(IDD_OPTIONS_SHEET, parent), m_pDoc(doc) {
  // The block is packed: its fields are written one by one, never bound.
  for (int i = 0; i < bxCNotationPensPage::kPenCount; ++i) m_options.groupB[i] = qxMeasure{kPenSizeUnit, 0};
}

// DeletePages may have run already; it then finds no slots and null pointers and does nothing
// more.
bxCOptionsSheet::~bxCOptionsSheet() { DeletePages(); }

BOOL bxCOptionsSheet::AddPages() {
  try {
    m_pGeneral = std::make_unique<bxCGeneralOptionsPage>(m_pDoc);
    m_pDisplay = std::make_unique<bxCDisplayOptionsPage>(m_pDoc, this);
    m_pSave = std::make_unique<bxCSaveOptionsPage>(m_pDoc != nullptr ? m_pDoc->GetPresentation() : nullptr, this);
    m_pSlideshow = std::make_unique<bxCSlideshowOptionsPage>(this);
    m_pPens = std::make_unique<bxCNotationPensPage>(this);
    m_pPrint = std::make_unique<bxCPrintOptionsPage>(this);
    // The pens page gets the address of the Slideshow page's member and can follow its current
    // value. DeletePages frees the Slideshow page first, so the pens page's destructor must not
    // read through it.
    m_pPens->m_pShowPens = &m_pSlideshow->m_bShowPens;
    // The order of this list gives the tab slots and has to match kGeneralPage (0) to kPrintPage
    // (5).
    for (bxCTabPage* page : {static_cast<bxCTabPage*>(m_pGeneral.get()), static_cast<bxCTabPage*>(m_pDisplay.get()), static_cast<bxCTabPage*>(m_pSave.get()),
                             static_cast<bxCTabPage*>(m_pSlideshow.get()), static_cast<bxCTabPage*>(m_pPens.get()),
                             static_cast<bxCTabPage*>(m_pPrint.get())})
      if (AddPage(page) < 0) AfxThrowMemoryException();
  } catch (CException* failure) {
    failure->Delete();
    DeletePages();
    return FALSE;
  } catch (const std::bad_alloc&) {
    DeletePages();
    return FALSE;
  }
  return TRUE;
}

void bxCOptionsSheet::DeletePages() {
  // Windows are destroyed first, while their page objects still exist. The slots hold plain
  // pointers to pages owned by the unique_ptr members, so they are cleared before the pages are
  // freed.
  for (auto& slot : m_slots)
    for (bxCTabPage* page : slot)
      if (page->m_hWnd != 0) page->DestroyWindow();
  m_slots.clear();
  m_nCurrent = -1;
  m_pGeneral.reset();
  m_pDisplay.reset();
  m_pSave.reset();
  m_pSlideshow.reset();
  m_pPens.reset();
  m_pPrint.reset();
}

void bxCOptionsSheet::LoadFromOptions(const qxOptionsAttrs& options) {
  // The whole block is kept, so that fields shown on neither page come back unchanged from
  // StoreToOptions.
  m_options = options;
  if (bxCSlideshowOptionsPage* show = m_pSlideshow.get()) {
    show->m_bFitToScreen = options.options[kFitToScreen];
    show->m_bPlayContinuously = options.options[kPlayContinuously];
    show->m_bShowPens = options.options[kShowPens];
    show->m_bDisplayControlPanel = options.options[kDisplayControlPanel];
    show->m_bUseDefaultDuration = options.option8;
    show->m_nDuration = options.option8Value;
    show->m_bAdvanceOnClick = options.laterOptions[kAdvanceOnClick];
    show->m_bAdvanceOnEnter = options.laterOptions[kAdvanceOnEnter];
    show->m_nCursorMode = options.laterOptions[kCursorMode];
    show->m_bHideOleIcons = options.laterOptions[kHideOleIcons];
    show->m_bWaitForInput = options.laterOptions[kWaitForInput];
  }
  if (bxCNotationPensPage* pens = m_pPens.get())
    for (int i = 0; i < bxCNotationPensPage::kPenCount; ++i)
      pens->m_pens[i] = {static_cast<DWORD>(options.groupA[i]), options.groupB[i], options.groupC[i]};
}

void bxCOptionsSheet::StoreToOptions(qxOptionsAttrs& options) {
  // The copy is taken before the pages overwrite m_options. A second call would therefore compare
  // with the values stored by the first, not with those originally loaded.
  const qxOptionsAttrs loaded = m_options;
  m_options.all = 0;
  if (const bxCSlideshowOptionsPage* show = m_pSlideshow.get()) {
    // The second loop shifts its index by one: -1 reaches laterStates[0] for option 8, and
    // kCursorMode, 3, reaches laterStates[4] for option 12.
    for (int i : {kPlayContinuously, kFitToScreen, kShowPens, kDisplayControlPanel}) m_options.optionStates[i] = qxStateValid;
    // laterStates[0] is option 8's, then options 9 to 16.
    for (int i : {-1, kAdvanceOnClick, kAdvanceOnEnter, kCursorMode, kHideOleIcons, kWaitForInput})
      m_options.laterStates[1 + i] = qxStateValid;
    m_options.options[kFitToScreen] = show->m_bFitToScreen;
    m_options.options[kPlayContinuously] = show->m_bPlayContinuously;
    m_options.options[kShowPens] = show->m_bShowPens;
    m_options.options[kDisplayControlPanel] = show->m_bDisplayControlPanel;
    m_options.option8 = show->m_bUseDefaultDuration;
    m_options.option8Value = show->m_nDuration;
    m_options.laterOptions[kAdvanceOnClick] = show->m_bAdvanceOnClick;
    m_options.laterOptions[kAdvanceOnEnter] = show->m_bAdvanceOnEnter;
    m_options.laterOptions[kCursorMode] = show->m_nCursorMode;
    m_options.laterOptions[kHideOleIcons] = show->m_bHideOleIcons;
    m_options.laterOptions[kWaitForInput] = show->m_bWaitForInput;
    // The narration format is a preference and not part of the block, so a change to it does not
    // count in m_bOptionsChanged.
    if (bxCQndApp* app = qndGetApp()) app->SetPreference(bxCSlideshowOptionsPage::kNarrationFormatPreference, show->m_dwNarrationFormat);
  }
  if (const bxCNotationPensPage* pens = m_pPens.get())
    for (int i = 0; i < bxCNotationPensPage::kPenCount; ++i) {
      m_options.groupAStates[i] = m_options.groupBStates[i] = m_options.groupCStates[i] = qxStateValid;
      m_options.groupA[i] = static_cast<LONG>(pens->m_pens[i].color);
      m_options.groupB[i] = pens->m_pens[i].size;
      m_options.groupC[i] = pens->m_pens[i].style;
    }
  m_bOptionsChanged = !SameOptionValues(loaded, m_options);
  options = m_options;
}

// Reads FALSE once the pages are deleted, so it has to be asked before DeletePages.
BOOL bxCOptionsSheet::GetPlayRequest() const { return m_pSlideshow != nullptr && m_pSlideshow->m_bPlayRequest; }

void bxCOptionsSheet::SetInvalidPage(bxCTabPage* page, std::function<void()> selectInvalid) {
  // Only records the refusal; OnOK acts on it as soon as the validating page returns.
  m_pInvalidPage = page;
  m_selectInvalid = std::move(selectInvalid);
}

void bxCOptionsSheet::ShowPage(bxCTabPage* page) {
  const int slot = FindPageSlot(page);
  if (slot >= 0 && GetActivePage() != page) SetActivePage(slot, nullptr, FALSE);
}

void bxCOptionsSheet::OnOK() {
  // Only pages whose tab was shown have controls to save; the others keep
  // what they read.
  std::vector<bxCTabPage*> shown;
  for (const PageSlot& slot : m_slots)
    for (bxCTabPage* page : slot)
      if (page->m_hWnd != 0) shown.push_back(page);
  for (bxCTabPage* page : shown) {
    // A page with nothing of its own to apply (the pens go back with the
    // show options) only saves its controls.
    auto* options = dynamic_cast<bxCOptionsPage*>(page);
    const BOOL valid = options != nullptr ? options->ValidateOptions() : page->UpdateData(TRUE);
    // Tested before the return value, so a recorded refusal stops the OK even if the page returned
    // TRUE. The page brought forward is the recorded one, which need not be the one just
    // validated.
    if (m_pInvalidPage != nullptr) {
      bxCTabPage* refused = m_pInvalidPage;
      // The members are emptied before the callback runs; a refusal left in them would stop the
      // next OK too. A moved-from std::function has no specified content, hence the explicit
      // reset.
      const std::function<void()> select = std::move(m_selectInvalid);
      m_pInvalidPage = nullptr;
      m_selectInvalid = nullptr;
      ShowPage(refused);
      MessageBeep(MB_OK);
      if (select) select();
      return;
    }
    if (!valid) {
      ShowPage(page);
      return;
    }
  }
  // Reached only when no page refused, so nothing is applied after a partial validation.
  for (bxCTabPage* page : shown)
    if (auto* options = dynamic_cast<bxCOptionsPage*>(page)) options->ApplyOptions();
  bxCTabDialog::OnOK();
}
