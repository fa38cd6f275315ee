/*
 * Builds the Fill, Border and Shadow selectors and carries style records between their sub-pages
 * and the engine. A derived constructor calls Build, which makes the pages and fixes slot numbers
 * that toolbar commands, tool tips and page lookups then share. Later, OnInitDialog creates the
 * toolbar through the virtual CreateToolBar. Pages read and change styles through ReadStyle and
 * ApplyStyle, which work on the engine's selection or, when nothing is selected, on the view's
 * default style. bxCFillPage overrides both, so the same pages work on its own m_attrs and the
 * host dialog hears of a change by WM_COMMAND.
 */
#include "tunepad/style_selectors.h"

#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "tunepad/style_models.h"
#include "tunepad/style_subpages.h"
#include "tunepad/tunepad_engine.h"

#include <platform/afx/exception.h>
#include <platform/afx/frame_wnd.h>
#include <qnden50/undo.h>

#include <cstring>

namespace {

constexpr UINT kTitleFill = 45011;
constexpr UINT kTitleBorder = 45012;
constexpr UINT kTitleShadow = 45013;
constexpr LONG kUndoDrawingStyle = 24;
constexpr LONG kCapabilityStyle = 2;
constexpr int kButtonStructSize = sizeof(TBBUTTON);
// One image for each bxStyleSubPageKind value, 0 to 8; kKindNames is indexed by the same values,
// so all three must grow together.
constexpr int kImageCount = 9;
constexpr int kImageSide = 20;
constexpr int kButtonSide = 26;

// The kind names, by sub-page kind.
constexpr UINT kKindNames[] = {45103, 45104, 45105, 45106, 45107, 45109, 45110, 45111, 45129};

// A null list and an empty one both count as having no members; the null test must come first.
bool HasMembers(qxObject* list) { return list && !HasNoMembers(list); }

// A change record that sets the kind's kind entry and its object entry;
// the record does not own the object.
qxStyleAttrs ObjectChange(WORD kind, LONG fillKind, LONG lineKind, LONG shadowKind, qxObject* object) {
  // Zeroed, so entries other than the two marked below keep state 0 and are not part of the
  // change.
  qxStyleAttrs change{};
  switch (kind) {
    case bxStyleKindLine:
      change.lineKindState = change.lineModeState = 1;
      change.lineKind = lineKind;
      change.lineMode = static_cast<LONG>(reinterpret_cast<intptr_t>(object));
      break;
    case bxStyleKindShadow:
      change.shadowKindState = change.shadowModeState = 1;
      change.shadowKind = shadowKind;
      change.shadowMode = static_cast<LONG>(reinterpret_cast<intptr_t>(object));
      break;
    // Covers both fill styles, the Tunepad's own (0) and the background's (6).
    default:
      change.fillKindState = change.fillDataState = 1;
      change.fillKind = fillKind;
      change.fillData = object;
      break;
  }
  return change;
}

// The wait cursor while the engine makes a texture's picture.
class TextureWait {
 public:
  explicit TextureWait(const qxStyleAttrs& change) {
    // The null test guards TypeCodeOf, which needs an object to look at.
    const bool texture = change.fillKindState == 1 && change.fillKind == bxFillTexture && change.fillData &&
                         TypeCodeOf(static_cast<qxObject*>(change.fillData)) == qxTypePictureExtra;
    if (texture) m_previous = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
    // Kept apart from m_previous because SetCursor returns null when no cursor was showing, so a
    // null handle cannot tell whether there is something to restore.
    m_active = texture;
  }
  ~TextureWait() {
    if (m_active) ::SetCursor(m_previous);
  }
  // A copy would put the old cursor back twice, the first time while the work is still going on.
  TextureWait(const TextureWait&) = delete;
  TextureWait& operator=(const TextureWait&) = delete;

 private:
  HCURSOR m_previous = 0;
  bool m_active = false;
};

}  // namespace

bxCTunepadStyleSelector::bxCTunepadStyleSelector(bxCTunepadHost* view, UINT templateId, CWnd* parent)
    : bxCToolBarPagedDlg(templateId, parent), m_pView(view), m_nTemplateId(templateId) {}

// Build runs in a derived constructor, so if it throws this destructor still runs, with the slots
// not yet reached null. The body comes before the members are destroyed, so each page object is
// still alive while its window goes.
bxCTunepadStyleSelector::~bxCTunepadStyleSelector() {
  // The pages' windows are children of this one; the objects go before the
  // slots that name them.
  for (auto& page : m_ownedPages)
    if (page && page->m_hWnd) page->DestroyWindow();
}

// `count` must not exceed kMaxSubPages, since the arrays are indexed without a check. Pages are
// added in slot order, because bxCFillPage::UpdateToolBar hands a slot number to SetActivePage.
void bxCTunepadStyleSelector::Build(UINT titleId, WORD styleKind, const bxStyleSubPageKind* kinds,
                                    const UINT* templates, int count) {
  if (!m_strTitle.LoadString(titleId)) AfxThrowMemoryException();
  m_nStyleKind = styleKind;
  for (int i = 0; i < count; ++i) {
    m_kinds[static_cast<size_t>(i)] = kinds[i];
    m_kindNames[static_cast<size_t>(i)].LoadString(kKindNames[kinds[i]]);
  }
  for (int i = 0; i < count; ++i) {
    auto& slot = m_ownedPages[static_cast<size_t>(i)];
    slot = CreateStyleSubPage(kinds[i], styleKind, i, m_pView, templates[i], this);
    if (!slot) AfxThrowMemoryException();
    if (AddPage(slot.get()) < 0) AfxThrowMemoryException();
    // Raised only once the page is both made and added, so the index checks in the getters keep a
    // half-built slot out of reach.
    m_nSubPages = i + 1;
  }
}

// An index out of range answers bxSubPageSolid, the same as a real colour page; callers that must
// tell them apart check against GetSubPageCount.
bxStyleSubPageKind bxCTunepadStyleSelector::GetSubPageKind(int index) const {
  return index >= 0 && index < m_nSubPages ? m_kinds[static_cast<size_t>(index)] : bxSubPageSolid;
}

bxCTunepadStylePage* bxCTunepadStyleSelector::GetSubPage(int index) const {
  return index >= 0 && index < m_nSubPages ? m_ownedPages[static_cast<size_t>(index)].get() : nullptr;
}

// Finds the active page by comparing addresses with the owned slots, which gives the style page
// type without a cast; null when the active page is none of them.
bxCTunepadStylePage* bxCTunepadStyleSelector::GetActiveSubPage() {
  const bxCTabPage* active = GetActivePage();
  for (int i = 0; i < m_nSubPages; ++i)
    if (m_ownedPages[static_cast<size_t>(i)].get() == active) return m_ownedPages[static_cast<size_t>(i)].get();
  return nullptr;
}

const CString& bxCTunepadStyleSelector::GetKindName(int index) const {
  // Static, because the function returns a reference that must outlive the call.
  static const CString none;
  return index >= 0 && index < m_nSubPages ? m_kindNames[static_cast<size_t>(index)] : none;
}

// An empty selection list is turned into null, so callers need a single test to choose between
// engine and default style. A non-null result also means m_pView is set, which ApplyStyle relies
// on.
qxObject* bxCTunepadStyleSelector::GetSelection() {
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  return HasMembers(selection) ? selection : nullptr;
}

BOOL bxCTunepadStyleSelector::CreateToolBar() {
  if (!AttachToolBar()) return FALSE;
  // The toolbar must know the size of TBBUTTON before it gets bitmaps or buttons, and the image
  // size before TB_ADDBITMAP, so these messages keep this order.
  m_toolBar.SendMessage(TB_BUTTONSTRUCTSIZE, kButtonStructSize);
  m_toolBar.SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(kImageSide, kImageSide));
  m_toolBar.SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(kButtonSide, kButtonSide));
  TBADDBITMAP images{AfxGetResourceHandle(), BX_IDB_STYLE_KINDS};
  if (m_toolBar.SendMessage(TB_ADDBITMAP, kImageCount, reinterpret_cast<LPARAM>(&images)) < 0) return FALSE;
  m_toolBar.ModifyStyle(0, TBSTYLE_FLAT);
  return TRUE;
}

// The slot gives the command and the kind gives the image. The Border tab's slots 0 to 4 have
// commands 45000 to 45004 but images 0, 1, 5, 6 and 8.
BOOL bxCTunepadStyleSelector::AddKindButtons(int hiddenImage) {
  // One place more than the pages, for the hidden button.
  TBBUTTON buttons[kMaxSubPages + 1]{};
  int count = 0;
  for (int i = 0; i < m_nSubPages; ++i, ++count) {
    buttons[count].iBitmap = m_kinds[static_cast<size_t>(i)];
    buttons[count].idCommand = BX_ID_TOOLPAGE_FIRST + i;
    buttons[count].fsState = TBSTATE_ENABLED;
    buttons[count].fsStyle = TBSTYLE_CHECKGROUP;
  }
  if (hiddenImage >= 0) {
    buttons[count].iBitmap = hiddenImage;
    // Takes the first command past the pages: with five fill pages it is 45005. EnableButtons and
    // AnswerToolTip stop at m_nSubPages and so pass it by.
    buttons[count].idCommand = BX_ID_TOOLPAGE_FIRST + count;
    buttons[count].fsState = TBSTATE_HIDDEN;
    buttons[count].fsStyle = TBSTYLE_BUTTON;
    ++count;
  }
  return m_toolBar.AddButtons(count, buttons);
}

// Does nothing until the toolbar window exists. `enabled` may hold more flags than there are
// pages: a Fill tab without the none page uses the first five of its six.
void bxCTunepadStyleSelector::EnableButtons(const BOOL* enabled, int count) {
  if (!m_toolBar.m_hWnd) return;
  for (int i = 0; i < count && i < m_nSubPages; ++i) m_toolBar.EnableButton(BX_ID_TOOLPAGE_FIRST + i, enabled[i]);
}

void bxCTunepadStyleSelector::UpdateToolBar() {}

LONG bxCTunepadStyleSelector::ReadStyle(qxStyleAttrs* attrs) {
  qxObject* selection = GetSelection();
  if (!selection) {
    const qxStyleAttrs* defaults = m_pView ? m_pView->GetDefaultStyle() : nullptr;
    if (!defaults) return qxBadArgument;
    CopyStyleAttrs(attrs, defaults);
    return qxOK;
  }
  return TunepadEngine().getStyle(selection, attrs);
}

LONG bxCTunepadStyleSelector::ApplyStyle(qxStyleAttrs* attrs) {
  // A caller's own `announce` is kept; only an empty one gets the view's port.
  if (!attrs->announce && m_pView) attrs->announce = m_pView->GetViewPort();
  qxObject* selection = GetSelection();
  if (!selection) {
    qxStyleAttrs* defaults = m_pView ? m_pView->GetDefaultStyle() : nullptr;
    if (!defaults) return qxBadArgument;
    MergeStyleAttrs(defaults, attrs);
  } else {
    // Lives to the end of this block, so the wait cursor covers the undo record, the change and
    // the notification, and goes away on the early returns too.
    const TextureWait wait(*attrs);
    // Comes before setStyle so that the undo step holds the old style; if it cannot be recorded,
    // the change is not made.
    if (const LONG status =
            TunepadEngine().recordUndo(m_pView->GetPresentation(), selection, kUndoDrawingStyle, nullptr))
      return status;
    if (const LONG status = TunepadEngine().setStyle(selection, attrs)) return status;
    m_pView->NotifyStyleChanged(selection);
  }
  // Reached only on success; a failed change leaves the focus where it was.
  if (m_pView) m_pView->ReturnFocusToSlide();
  return qxOK;
}

// Returns null only if the list cannot be created. Otherwise the caller gets a list, which may be
// empty or, after a failure midway, hold just the objects read so far.
qxObject* bxCTunepadStyleSelector::CollectObjects(WORD kind) {
  qxObject* list = nullptr;
  if (TunepadEngine().createObject(qxTypeObjectList, &list, nullptr) != qxOK) return nullptr;
  // Only fills hold objects; line and shadow entries hold pattern numbers.
  if (kind != bxStyleKindFill && kind != bxStyleKindBackground) return list;
  // Takes the object out of the record before inserting it, so the two never both name it. A
  // record without an object adds nothing and counts as success.
  auto collect = [&](bxCStyleAttrs& read) {
    qxObject* object = static_cast<qxObject*>(read.fillData);
    read.fillData = nullptr;  // the list's now
    read.fillDataState = 0;
    return object ? TunepadEngine().insertObject(list, object, nullptr) : qxOK;
  };
  qxObject* selection = GetSelection();
  if (!selection) {
    // With nothing selected the list holds at most one object, the one ReadStyle finds in the
    // default style.
    bxCStyleAttrs read;
    read.fillKindState = read.fillDataState = 1;
    if (ReadStyle(&read) == qxOK) collect(read);
    return list;
  }
  bxCIterator walk;
  qxObject* member = nullptr;
  if (FindFirstMember(selection, &walk, &member) != qxOK) return list;
  while (member) {
    // A fresh record for each member, so nothing read from one item carries over to the next.
    bxCStyleAttrs read;
    read.fillKindState = read.fillDataState = 1;
    if (TunepadEngine().getStyle(member, &read) != qxOK || collect(read) != qxOK) break;
    if (qxGetNext(&walk, &member) != qxOK) break;
  }
  return list;
}

// Hands the list's objects to the selected items in step, first to first. If either list has no
// first member to give, its status is returned before anything has changed.
LONG bxCTunepadStyleSelector::ApplyToObjects(WORD kind, LONG fillKind, LONG lineKind, LONG shadowKind,
                                             qxObject* list) {
  bxCIterator objects;
  qxObject* object = nullptr;
  if (LONG status = FindFirstMember(list, &objects, &object)) return status;
  qxObject* selection = GetSelection();
  if (!selection) {
    // Without a selection there is one style to write, so only the first object is used, by way of
    // the virtual ApplyStyle.
    qxStyleAttrs change = ObjectChange(kind, fillKind, lineKind, shadowKind, object);
    return ApplyStyle(&change);
  }
  bxCIterator items;
  qxObject* item = nullptr;
  if (LONG status = FindFirstMember(selection, &items, &item)) return status;
  // Ends with the shorter list: three items and two objects change the first two items, leave the
  // third as it is and still return qxOK.
  while (item && object) {
    qxStyleAttrs change = ObjectChange(kind, fillKind, lineKind, shadowKind, object);
    if (m_pView) change.announce = m_pView->GetViewPort();
    const TextureWait wait(change);
    // A failure ends the walk, and the items before this one keep their new style.
    if (LONG status = TunepadEngine().setStyle(item, &change)) return status;
    if (qxGetNext(&items, &item) != qxOK || qxGetNext(&objects, &object) != qxOK) break;
  }
  return qxOK;
}

BOOL bxCTunepadStyleSelector::OnInitDialog() {
  // The virtual call has also added the buttons by now, so TB_AUTOSIZE measures a filled toolbar.
  // If it fails, the dialog still opens.
  if (CreateToolBar()) m_toolBar.SendMessage(TB_AUTOSIZE);
  return bxCToolBarPagedDlg::OnInitDialog();
}

BOOL bxCTunepadStyleSelector::AnswerToolTip(NMHDR* header) {
  if (header->code != TTN_NEEDTEXTA) return FALSE;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
  // The toolbar sends the button's command as idFrom, so 45002 is slot 2.
  const int slot = static_cast<int>(header->idFrom) - BX_ID_TOOLPAGE_FIRST;
  if (slot < 0 || slot >= m_nSubPages) return FALSE;
  const CString& name = GetKindName(slot);
  // strncpy writes no terminator when the name fills the space, hence the explicit zero. The text
  // sits inside the notification's own structure, so lpszText stays valid after the return.
  std::strncpy(info->szText, name, sizeof info->szText - 1);
  info->szText[sizeof info->szText - 1] = 0;
  info->lpszText = info->szText;
  return TRUE;
}

LRESULT bxCTunepadStyleSelector::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (bxCTabPage* active = GetActivePage(); active && active->m_hWnd)
        active->ShowWindow(wParam ? SW_SHOWNOACTIVATE : SW_HIDE);
      return bxCToolBarPagedDlg::WindowProc(message, wParam, lParam);
    // The dialog handles the focus first and then gives it up, so the keyboard stays with the
    // slide.
    case WM_SETFOCUS: {
      const LRESULT result = bxCToolBarPagedDlg::WindowProc(message, wParam, lParam);
      if (m_pView) m_pView->ReturnFocusToSlide();
      return result;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == BX_IDC_SEMITRANSPARENT && HIWORD(wParam) == BN_CLICKED) {
        // The base class goes first, so the page's own handler runs after the default handling of
        // the click.
        const LRESULT result = bxCToolBarPagedDlg::WindowProc(message, wParam, lParam);
        if (bxCTunepadStylePage* page = GetActiveSubPage()) page->OnSemiTransparent();
        return result;
      }
      break;
    case WM_NOTIFY:
      if (lParam && AnswerToolTip(reinterpret_cast<NMHDR*>(lParam))) return TRUE;
      break;
    case WM_HELPHITTEST: {
      POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      ::ClientToScreen(m_hWnd, &point);
      const HWND child = ChildFromPoint(m_hWnd, point);
      const int id = child ? ::GetDlgCtrlID(child) : 0;
      if (id == 0) return 0;
      // Help topic in the high word, control id in the low one: topic 5 and id 1003 give
      // 0x000503EB.
      return static_cast<LRESULT>((static_cast<DWORD>(GetHelpTopic()) << 16) | static_cast<DWORD>(id & 0xFFFF));
    }
    default:
      break;
  }
  return bxCToolBarPagedDlg::WindowProc(message, wParam, lParam);
}

// The Fill selector ------------------------------------------------------------

bxCTunepadFillSelector::bxCTunepadFillSelector(bxCTunepadHost* view, UINT templateBase, BOOL withNone)
    : bxCTunepadStyleSelector(view, BX_IDD_STYLE_SELECTOR, nullptr), m_bWithNone(withNone) {
  // BuildFill reads m_bWithNone, so it has to run after the initializer list.
  BuildFill(templateBase, bxStyleKindFill);
}

bxCTunepadFillSelector::bxCTunepadFillSelector(bxCTunepadHost* view, UINT selectorTemplate, UINT templateBase,
                                               BOOL withNone, CWnd* parent)
    : bxCTunepadStyleSelector(view, selectorTemplate, parent), m_bWithNone(withNone) {
  BuildFill(templateBase, bxStyleKindBackground);
}

void bxCTunepadFillSelector::BuildFill(UINT base, WORD styleKind) {
  // The none page comes last, so leaving it out by count moves no other slot.
  static constexpr bxStyleSubPageKind kinds[] = {bxSubPageSolid,   bxSubPagePattern, bxSubPageGradient,
                                                 bxSubPageTexture, bxSubPagePicture, bxSubPageNone};
  // Six templates in a row: base 600 gives 600 to 605, with the texture page on 603.
  // CreateStyleSubPage compares these numbers, so the order must match `kinds`.
  const UINT templates[] = {base, base + 1, base + 2, base + 3, base + 4, base + 5};
  Build(kTitleFill, styleKind, kinds, templates, m_bWithNone ? 6 : 5);
  m_pColorPage = GetSubPage(0);
  m_pPatternPage = GetSubPage(1);
  m_pGradientPage = GetSubPage(2);
  m_pTexturePage = GetSubPage(3);
  m_pPicturePage = GetSubPage(4);
  // Null when the selector was built without the none page, as slot 5 is then out of range.
  m_pNonePage = GetSubPage(5);
}

BOOL bxCTunepadFillSelector::CreateToolBar() {
  // The base call loads the images the buttons refer to, so it must succeed first. Without a none
  // page its button is still added, hidden.
  return bxCTunepadStyleSelector::CreateToolBar() && AddKindButtons(m_bWithNone ? -1 : bxSubPageNone);
}

void bxCTunepadFillSelector::UpdateToolBar() {
  qxObject* selection = GetSelection();
  bxStyleCapabilities caps{m_pView && m_pView->IsTextEditing(), selection != nullptr, 0};
  // Without a selection `supported` stays 0, and Supports then fails for every mask that has a bit
  // set.
  if (selection) caps.supported = QueryCapabilities(selection, kCapabilityStyle, 16 | 32 | 64);
  const auto enabled = FillButtonsEnabled(caps);
  EnableButtons(enabled.data(), static_cast<int>(enabled.size()));
}

// The Border and Shadow selectors ----------------------------------------------

bxCTunepadBorderSelector::bxCTunepadBorderSelector(bxCTunepadHost* view, CWnd* parent)
    : bxCTunepadStyleSelector(view, BX_IDD_STYLE_SELECTOR, parent) {
  static constexpr bxStyleSubPageKind kinds[] = {bxSubPageSolid, bxSubPagePattern, bxSubPageLineWeight, bxSubPageArrow,
                                                 bxSubPageNone};
  // 600, 601 and 605 are the templates that a Fill tab on base 600 uses as well; the style kind
  // passed to Build tells the pages which entries they edit.
  static constexpr UINT templates[] = {600, 601, 606, 607, 605};
  Build(kTitleBorder, bxStyleKindLine, kinds, templates, 5);
  m_pColorPage = GetSubPage(0);
  m_pPatternPage = GetSubPage(1);
  m_pLineWeightPage = GetSubPage(2);
  m_pArrowPage = GetSubPage(3);
  m_pNonePage = GetSubPage(4);
}

BOOL bxCTunepadBorderSelector::CreateToolBar() {
  return bxCTunepadStyleSelector::CreateToolBar() && AddKindButtons(-1);
}

void bxCTunepadBorderSelector::UpdateToolBar() {
  qxObject* selection = GetSelection();
  bxStyleCapabilities caps{m_pView && m_pView->IsTextEditing(), selection != nullptr, 0};
  if (selection) caps.supported = QueryCapabilities(selection, kCapabilityStyle, 8);
  const auto enabled = BorderButtonsEnabled(caps);
  EnableButtons(enabled.data(), static_cast<int>(enabled.size()));
}

bxCTunepadShadowSelector::bxCTunepadShadowSelector(bxCTunepadHost* view, CWnd* parent)
    : bxCTunepadStyleSelector(view, BX_IDD_STYLE_SELECTOR, parent) {
  static constexpr bxStyleSubPageKind kinds[] = {bxSubPageSolid, bxSubPagePattern, bxSubPageOffset, bxSubPageNone};
  static constexpr UINT templates[] = {600, 601, 608, 605};
  Build(kTitleShadow, bxStyleKindShadow, kinds, templates, 4);
  m_pColorPage = GetSubPage(0);
  m_pPatternPage = GetSubPage(1);
  m_pOffsetPage = GetSubPage(2);
  m_pNonePage = GetSubPage(3);
}

BOOL bxCTunepadShadowSelector::CreateToolBar() {
  return bxCTunepadStyleSelector::CreateToolBar() && AddKindButtons(-1);
}

void bxCTunepadShadowSelector::UpdateToolBar() {
  // All four pages stay available whatever is selected, so no capability query is made.
  const BOOL enabled[] = {TRUE, TRUE, TRUE, TRUE};
  EnableButtons(enabled, 4);
}

// The fill page of a host that keeps its own record -----------------------------

bxCFillPage::bxCFillPage(bxCTunepadHost* view, UINT selectorTemplate, UINT templateBase, BOOL withNone,
                         CWnd* parent)
    : bxCTunepadFillSelector(view, selectorTemplate, templateBase, withNone, parent) {}

BOOL bxCFillPage::OnInitDialog() {
  const BOOL result = bxCTunepadFillSelector::OnInitDialog();
  // Follows the base call, so that the toolbar and pages are set up before the page matching the
  // record's fill kind is brought up.
  UpdateToolBar();
  return result;
}

// Chooses the page and leaves the buttons' enabled state alone. A fill kind whose state is not 1,
// or one with no page (-1), keeps the current page; the last test avoids activating a page that is
// already up.
void bxCFillPage::UpdateToolBar() {
  if (m_attrs.fillKindState != 1) return;
  const int index = BackgroundSubPageFor(m_attrs.fillKind, m_bWithNone);
  if (index >= 0 && index != m_nCurrent) SetActivePage(index, nullptr, FALSE);
}

LONG bxCFillPage::ReadStyle(qxStyleAttrs* attrs) {
  MergeStyleAttrs(attrs, &m_attrs);
  return qxOK;
}

LONG bxCFillPage::ApplyStyle(qxStyleAttrs* attrs) {
  // Merged before the parent hears of it: SendMessage returns only after the host's handler has
  // run, and that handler must find the new values in m_attrs.
  MergeStyleAttrs(&m_attrs, attrs);
  if (m_hWnd && (GetStyle() & WS_CHILD) && GetParent())
    GetParent()->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_nTemplateId), 0);
  return qxOK;
}
