/*
 * Builds the dialog's tree of tabs, radio dialogs and pages and registers their control ids with
 * one editor, which moves values between the controls and m_record. Both constructors call Build
 * first, then fill the record and have the editor load it. OnInitDialog creates every tab window
 * before the first exchange with the controls. OnOK has the editor write the record and, when
 * there is an item, stores it there; without one the caller takes the record from GetActionProps.
 */
#include "tunepad/object_interaction_dlg.h"

#include "objdlg/mapped_window.h"

#include "objects/walk_helpers.h"

#include <platform/afx/exception.h>
#include <platform/user.h>

namespace {

// Each id list ends with 0, because SetAt receives only a pointer and no length; a new id goes
// before the 0.
constexpr UINT kUpperIds[] = {1887, 1889, 1888, 1890, 2157, 2158, 1891, 1892, 1893,
                              2537, 2538, 2539, 2528, 2529, 2532, 0};
constexpr UINT kSoundRadios[] = {1100, 1101, 0};
constexpr UINT kPlayIds[] = {bxCInteractionEditor::kSoundPanel, 1806, 1807, 1808, 1809, 1810, 65535, 0};
constexpr UINT kActionRadios[] = {1200, 1201, 1202, 1203, 1204, 0};
constexpr UINT kControlIds[] = {2151, 2152, 2153, 0};
constexpr UINT kPresentationIds[] = {1210, 1212, 1211, 0};
constexpr UINT kApplicationIds[] = {2154, 2155, 2156, 0};
constexpr UINT kWebIds[] = {2126, 2125, 0};
constexpr UINT kFlowRadios[] = {1300, 1301, 1302, 1303, 1304, 2127, 0};
constexpr UINT kSpecificIds[] = {2129, 0};
constexpr UINT kRelativeIds[] = {2130, 0};
constexpr UINT kMarkerIds[] = {2131, 0};
constexpr UINT kOtherIds[] = {2132, 2134, 2133, 2136, 2135, 0};
constexpr UINT kVisualIds[] = {2510, 0};

template <class Base>
using bxTEditedWindow = bxTMappedWindow<Base>;

// A radio dialog: its radios choose its pages; loading shows the page of
// the checked radio, the last (Mixed) page when none is.
class bxCInteractionRadioDlg : public bxTEditedWindow<bxCRadioDlg> {
 public:
  // Takes a pointer to the editor's radio index, not its value, so that each later load sees the
  // index of that moment.
  bxCInteractionRadioDlg(bxCInteractionEditor* editor, int* index, UINT templateId, UINT firstRadio, UINT lastRadio,
                         CWnd* parent)
      : bxTEditedWindow<bxCRadioDlg>(editor, templateId, firstRadio, lastRadio, parent), m_pIndex(index) {}

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    bxTEditedWindow<bxCRadioDlg>::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate || GetPageCount() == 0) return;
    // Radio indexes and page slots count alike from 0. In the Action dialog, with six pages, index
    // 2 shows slot 2 (template 827) and -1 shows slot 5 (template 775).
    const int slot = *m_pIndex < 0 ? GetPageCount() - 1 : *m_pIndex;
    if (slot != m_nCurrent && slot < GetPageCount()) SwitchPage(slot, FALSE);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && static_cast<int>(LOWORD(wParam)) >= m_nFirstRadio &&
        static_cast<int>(LOWORD(wParam)) <= m_nLastRadio) {
      // The radio click is handled before the editor hears of it, and returning 0 keeps the base
      // class from handling the same click twice.
      OnRadioClicked();
      m_pMap->OnCommand(this, message, wParam, lParam, nullptr);
      return 0;
    }
    return bxTEditedWindow<bxCRadioDlg>::WindowProc(message, wParam, lParam);
  }

 private:
  int* m_pIndex;
};

using bxCEditedPage = bxTEditedWindow<bxCRadioPage>;
using bxCEditedTabPage = bxTEditedWindow<bxCTabPage>;

}  // namespace

int& bxCObjectInteractionDlg::RememberedTab() {
  static int tab = 0;
  return tab;
}

bxCObjectInteractionDlg::bxCObjectInteractionDlg(qxObject* item, qxObject* page, CWnd* parent)
    : bxCTabDialog(kTemplate, parent), m_pPage(page), m_pItem(item), m_editor(&m_pPage, &m_record, item, &m_environment) {
  Build();
  if (!m_bBuilt) return;
  // Marks every state word valid to ask for all fields. The walk by pointer relies on the states
  // from noneState to valueCState lying next to each other as WORDs; a member of another type
  // placed between them would be overwritten.
  for (WORD* state = &m_record.noneState; state <= &m_record.valueCState; ++state) *state = qxStateValid;
  if (m_pItem == nullptr || qxGetInteraction(m_pItem, &m_record) != qxOK) {
    // With m_pItem null, OnOK and OnClear change only the record and write to no item.
    m_pItem = nullptr;
    m_record = qxActionProps{};
    m_record.noneState = qxStateValid;
    m_record.none = 1;
  }
  m_editor.LoadValues();
}

bxCObjectInteractionDlg::bxCObjectInteractionDlg(const qxActionProps& record, qxObject* page, CWnd* parent)
    : bxCTabDialog(kTemplate, parent), m_pPage(page), m_pItem(nullptr), m_editor(&m_pPage, &m_record, nullptr, &m_environment) {
  Build();
  if (!m_bBuilt) return;
  // Copied after Build, which only wires up windows; the editor was given the address of m_record,
  // so LoadValues sees the copy.
  m_record = record;
  m_editor.LoadValues();
}

bxCObjectInteractionDlg::~bxCObjectInteractionDlg() {
  if (m_nCurrent > 0) RememberedTab() = m_nCurrent;
  // The windows are taken out of the editor before m_windows frees them, so that the editor holds
  // no key to a destroyed window.
  for (const auto& window : m_windows) m_editor.RemoveKey(window.get());
  m_editor.RemoveKey(this);
}

void bxCObjectInteractionDlg::Build() {
  try {
    // The dialog itself is one of the editor's windows, for the controls above the tabs.
    if (!m_editor.SetAt(this, kUpperIds)) AfxThrowMemoryException();
    auto add = [&](auto window, const UINT* ids) {
      auto* raw = window.get();
      if (ids != nullptr && !m_editor.SetAt(raw, ids)) AfxThrowMemoryException();
      // From here m_windows owns the window; the raw pointer returned serves only to connect it
      // with its neighbours.
      m_windows.push_back(std::move(window));
      return raw;
    };
    // A tab page and the radio dialog inside it with its pages.
    auto radioTab = [&](UINT tabTemplate, UINT dialogTemplate, int* index, const UINT* radios, UINT first, UINT last,
                        std::initializer_list<std::pair<UINT, const UINT*>> pages) {
      // The tab page only hosts the radio dialog and is registered without ids; the radios belong
      // to the dialog inside it.
      auto* tab = add(std::make_unique<bxCRadioDlgParentTabPage>(tabTemplate, this), nullptr);
      auto* dialog = add(std::make_unique<bxCInteractionRadioDlg>(&m_editor, index, dialogTemplate, first, last, tab), radios);
      static_cast<bxCRadioDlgParentTabPage*>(tab)->SetHostedDialog(dialog);
      static_cast<bxCRadioDlg*>(dialog)->m_pParentPage = static_cast<bxCRadioDlgParentTabPage*>(tab);
      // The pages must be listed in the order of the radios, with the page for a mixed state last,
      // as the radio dialog uses its index as the slot.
      for (const auto& [pageTemplate, ids] : pages) {
        // A page without ids has nothing for the editor to serve and is made as a plain radio
        // page.
        CWnd* page = ids != nullptr ? static_cast<CWnd*>(add(std::make_unique<bxCEditedPage>(&m_editor, pageTemplate, dialog), ids))
                                    : static_cast<CWnd*>(add(std::make_unique<bxCRadioPage>(pageTemplate, dialog), nullptr));
        if (static_cast<bxCRadioDlg*>(dialog)->AddPage(static_cast<bxCTabPage*>(page)) < 0) AfxThrowMemoryException();
      }
      return static_cast<bxCTabPage*>(tab);
    };
    bxInteractionEdit& e = m_editor.GetEdit();
    std::vector<bxCTabPage*> tabs;
    // Two radios and three pages: index 0 shows template 767, index 1 template 689 and -1 template
    // 775.
    tabs.push_back(radioTab(766, 772, &e.m_nSoundRadio, kSoundRadios, 1100, 1101,
                            {{767, nullptr}, {689, kPlayIds}, {775, nullptr}}));
    tabs.push_back(radioTab(690, 771, &e.m_nActionRadio, kActionRadios, 1200, 1204,
                            {{757, nullptr}, {758, kControlIds}, {827, kPresentationIds}, {759, kApplicationIds},
                             {760, kWebIds}, {775, nullptr}}));
    tabs.push_back(radioTab(691, 770, &e.m_nFlowRadio, kFlowRadios, 1300, 1304,
                            {{761, nullptr}, {762, kSpecificIds}, {763, kRelativeIds}, {764, kMarkerIds},
                             {765, kOtherIds}, {776, nullptr}}));
    tabs.push_back(static_cast<bxCTabPage*>(add(std::make_unique<bxCEditedTabPage>(&m_editor, 811, this), kVisualIds)));
    // The tabs join the dialog only once all are made; their order here gives the tab numbers that
    // RememberedTab keeps.
    for (bxCTabPage* tab : tabs)
      if (AddPage(tab) < 0) AfxThrowMemoryException();
    m_bBuilt = TRUE;
  } catch (CException* failure) {
    failure->Delete();
    // No window made so far is used: the dialog cannot run.
    for (const auto& window : m_windows) m_editor.RemoveKey(window.get());
    m_editor.RemoveKey(this);
    // m_slots is emptied before m_windows frees the pages that were given to AddPage.
    m_slots.clear();
    m_windows.clear();
    m_bCanRun = FALSE;
  }
}

BOOL bxCObjectInteractionDlg::OnInitDialog() {
  m_editor.ValidateControls(this);
  const BOOL result = bxCTabDialog::OnInitDialog();
  // Every tab is made once so that the editor reaches all controls.
  const int remembered = RememberedTab() < GetPageCount() ? RememberedTab() : 0;
  // The remembered tab is activated last so that it is the one left showing: with 2 remembered of
  // four tabs, the order is 0, 1, 3, 2.
  for (int slot = 0; slot < GetPageCount(); ++slot)
    if (slot != remembered) SetActivePage(slot, nullptr, FALSE);
  SetActivePage(remembered, nullptr, FALSE);
  // The values go to the controls only now, when the controls of all tabs exist.
  m_editor.DoDataExchangeAll(FALSE);
  m_editor.UpdateAll();
  return result;
}

void bxCObjectInteractionDlg::OnOK() {
  // If the editor refuses the values or the item cannot be written, the dialog stays open with the
  // user's entries in place.
  if (!m_editor.ApplyValues()) return;
  if (m_pItem != nullptr && qxSetInteraction(m_pItem, &m_record) != qxOK) return;
  EndDialog(IDOK);
}

void bxCObjectInteractionDlg::OnClear() {
  // ApplyValues is not called, so whatever stands in the controls is disregarded. It ends with
  // IDOK like OnOK, which makes a record's caller take the cleared record.
  m_record.noneState = qxStateValid;
  m_record.none = 1;
  // A record without an item is emptied: its caller copies it back.
  if (m_pItem != nullptr && qxSetInteraction(m_pItem, &m_record) != qxOK) return;
  EndDialog(IDOK);
}

LRESULT bxCObjectInteractionDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kClear && HIWORD(wParam) == BN_CLICKED) {
    OnClear();
    return 0;
  }
  // The base class handles the message first, then the editor; the base's result is returned and
  // the editor's is not asked for.
  const LRESULT result = bxCTabDialog::WindowProc(message, wParam, lParam);
  if (message == WM_COMMAND || message == WM_HSCROLL) m_editor.OnCommand(this, message, wParam, lParam, nullptr);
  return result;
}
