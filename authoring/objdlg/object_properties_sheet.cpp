/*
 * Builds a tabbed dialog whose pages all answer to one control map, the panel, which receives each
 * page together with the list of control ids it serves. The constructor picks an options sub-page
 * from the item's type and linked resources, registers the pages, and only then adds them as tabs;
 * a failure on the way empties the sheet and clears m_bCanRun. OnInitDialog makes the page windows
 * before the panel loads its values, because a control must exist to receive one. Keys are removed
 * before their pages are destroyed, so that the panel keeps no pointer to a dead window.
 */
#include "objdlg/object_properties_sheet.h"

#include "objdlg/mapped_window.h"

#include "objects/object_creation.h"
#include "objects/walk_helpers.h"

#include <platform/afx/exception.h>
#include <platform/user.h>
#include <qnden50/editing.h>

namespace {

// The closing 0 marks the end of each list, as SetAt gets a bare pointer and no count.
constexpr UINT kGeneralIds[] = {1730, 2200, 1731, 1733, 1732, 1734, 1740, 0};
constexpr UINT kPositionIds[] = {2210, 2211, 2212, 2213, 2214, 2215, 2216, 2217,
                                 2218, 2219, 2220, 2221, 2222, 2223, 2224, 2225, 0};
constexpr UINT kResourceIds[] = {2230, 2231, 2232, 2630, 2517, 0};
constexpr UINT kPlaceholder = 2205;

struct SubPage {
  UINT templateId;
  const UINT* ids;
};
constexpr UINT kDisplayIds[] = {2201, 2202, 2204, 0};
constexpr UINT kActorIds[] = {1741, 2203, 0};
constexpr UINT kMovieIds[] = {1745, 2203, 0};
constexpr UINT kOleIds[] = {1742, 1743, 0};
constexpr UINT kCornerIds[] = {1747, 1748, 0};
// A null list means a sub-page that is shown without being registered with the panel.
constexpr SubPage kSubPages[] = {{802, kDisplayIds}, {803, kActorIds}, {804, kMovieIds}, {805, kOleIds},
                                 {806, nullptr},     {807, nullptr},   {808, kCornerIds}};

constexpr LONG kCapabilityQuery = 3;
constexpr DWORD kGeometryCapability = 0x10;
constexpr DWORD kActorResource = 0x0402;
constexpr DWORD kMovieResource = 0x0401;
// The format word names its media kind in bits 16 to 20.
constexpr LONG kMediaKindBits = 0x1F0000;

// The format was read (the low byte of its state: the engine sets a flag
// above it) and names one of the five media kinds.
BOOL NamesMediaKind(const qxMediaProps& media) {
  return (media.states[qxMfFormat] & 0xFF) == qxStateValid && (media.format & kMediaKindBits) != 0;
}

const UINT* IdsOfSubPage(UINT templateId) {
  for (const SubPage& page : kSubPages)
    if (page.templateId == templateId) return page.ids;
  return nullptr;
}

using bxCPanelPage = bxTMappedWindow<bxCTabPage>;

// The General page with its options sub-page at the placeholder.
class bxCObjectGeneralPage : public bxCPanelPage {
 public:
  bxCObjectGeneralPage(bxCObjectPropertiesPanel* panel, UINT subPage, CWnd* parent)
      : bxCPanelPage(panel, 780, parent), m_sub(panel, subPage, this) {
    if (const UINT* ids = IdsOfSubPage(subPage); ids != nullptr && !panel->SetAt(&m_sub, ids))
      AfxThrowMemoryException();
  }
  // Runs while m_sub is still alive. The key may already be gone, or was not set at all for a null
  // id list.
  ~bxCObjectGeneralPage() override { m_pMap->RemoveKey(&m_sub); }

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = bxCPanelPage::OnInitDialog();
    if (!m_sub.Create(this)) {
      // Left out: the panel no longer serves its controls.
      m_pMap->RemoveKey(&m_sub);
      return result;
    }
    RECT place{};
    // Without the placeholder the rectangle stays zero and the sub-page lands in the page's top
    // left corner.
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
      placeholder->GetWindowRect(&place);
      ScreenToClient(&place);
    }
    m_sub.SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_sub.ShowWindow(SW_SHOW);
    return result;
  }

 private:
  bxCPanelPage m_sub;
};

}  // namespace

// m_pItem is read from the panel, so m_panel must stay declared before it.
bxCObjectPropertiesSheet::bxCObjectPropertiesSheet(qxObject* item, LONG readSwitch, CWnd* parent)
    : bxCTabDialog(kTemplate, parent), m_panel(item, readSwitch, FALSE), m_pItem(m_panel.GetItem()) {
  m_nSubPage = ChooseSubPage();
  try {
    auto add = [&](std::unique_ptr<bxCTabPage> page, const UINT* ids) {
      bxCTabPage* raw = page.get();
      // Owned before it is registered, so that a throw below leaves the page for the handler to
      // unregister and delete.
      m_pages.push_back(std::move(page));
      if (!m_panel.SetAt(raw, ids)) AfxThrowMemoryException();
      return raw;
    };
    add(std::make_unique<bxCObjectGeneralPage>(&m_panel, m_nSubPage, this), kGeneralIds);
    if (m_pItem != nullptr && SupportsAll(m_pItem, kCapabilityQuery, kGeometryCapability))
      m_pPosition = add(std::make_unique<bxCPanelPage>(&m_panel, 781, this), kPositionIds);
    if (m_panel.GetMediaResource() != nullptr && NamesMediaKind(m_panel.GetMedia()))
      m_pResource = add(std::make_unique<bxCPanelPage>(&m_panel, 782, this), kResourceIds);
    for (const auto& page : m_pages)
      if (AddPage(page.get()) < 0) AfxThrowMemoryException();
  } catch (CException* failure) {
    failure->Delete();
    for (const auto& page : m_pages) m_panel.RemoveKey(page.get());
    m_pages.clear();
    m_pPosition = m_pResource = nullptr;
    // The slots may already refer to pages that were just deleted.
    m_slots.clear();
    m_bCanRun = FALSE;
  }
}

bxCObjectPropertiesSheet::~bxCObjectPropertiesSheet() {
  // m_pages is declared after m_panel and so destroyed before it; the General page's destructor
  // still calls the panel.
  for (const auto& page : m_pages) m_panel.RemoveKey(page.get());
}

UINT bxCObjectPropertiesSheet::ChooseSubPage() const {
  const DWORD type = m_panel.GetTypeCode();
  qxObject* first = nullptr;
  if (m_pItem != nullptr) {
    bxCIterator walk;
    if (ClassOfType(TypeCodeOf(m_pItem)) != ClassOfType(qxTypeObjectList))
      first = m_pItem;
    else if (FindFirstMember(m_pItem, &walk, &first) != qxOK)
      first = nullptr;
  }
  const auto hasResource = [&](DWORD kind) {
    qxObject* related = nullptr;
    return first != nullptr && qxGetLinkedObject(first, kind, &related) == qxOK && related != nullptr;
  };
  // A linked resource outranks the type: 0x013D alone gives 805, but with an actor resource it
  // gives 803. For a list only the first member's links are asked.
  if (hasResource(kActorResource) || type == 0x010F) return 803;
  if (hasResource(kMovieResource) || type == 0x010E || type == 0x0140) return 804;
  switch (type) {
    case 0x013D: return 805;
    case 0x0100: return 806;
    case 0x0109: case 0x0143: return 807;
    case 0x010B: case 0x010D: return 808;
    default: return 802;
  }
}

BOOL bxCObjectPropertiesSheet::OnInitDialog() {
  const BOOL result = bxCTabDialog::OnInitDialog();
  // Every page is made once so that the panel reaches all its controls.
  for (int slot = GetPageCount() - 1; slot >= 0; --slot) SetActivePage(slot, nullptr, FALSE);
  m_panel.LoadValues();
  return result;
}
