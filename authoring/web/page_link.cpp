/*
 * Builds the link tree's nodes from engine objects and carries out their commands.
 * bxCreatePageLinkNode picks a node's kind from the object's type code; a presentation or slide
 * node hands out an enumerator, which collects the children once and turns them into nodes through
 * that same function. A node's id is its object pointer, so the view can make the node again from
 * the id alone. Replacing an address, for one link or throughout, ends in a refresh request to the
 * view, which carries it out later.
 */
#include "web/page_link.h"

#include <platform/afx/menu.h>
#include <platform/ole.h>
#include <platform/user.h>
#include <qnden50/links.h>
#include <qnden50/properties.h>

#include <unordered_set>

#include "app/active_view.h"
#include "objects/walk_helpers.h"
#include "web/link_open.h"
#include "web/page_link_view.h"
#include "web/replace_link_dlg.h"
#include "web/web_ids.h"

namespace {

// Just the bits of 0xFF00 are compared, so codes that differ in the low byte, such as 0x0301 and
// 0x0302, count as the same class.
bool IsPresentationType(DWORD type) { return (type & 0xFF00) == qxTypePresentation; }
bool IsPageType(DWORD type) { return (type & 0xFF00) == qxTypeSlide; }

// What qxEnumReferences reports, to a function.
template <class Report>
LONG EnumReferences(qxObject* object, Report report) {
  // The address of the local `report` travels through the engine as the user value and is cast
  // back in the callback, so it must not be used after this call has returned.
  return qxEnumReferences(
      object,
      [](LONG_PTR user, qxObject* found, DWORD kind) -> LONG {
        (*reinterpret_cast<Report*>(user))(found, kind);
        return 1;
      },
      reinterpret_cast<LONG_PTR>(&report));
}

// The links of the slide with the old address get the new one; with
// `deeper`, those of the slides it leads to as well.
void ReplaceOnSlide(qxObject* slide, LPCSTR oldUrl, LPCSTR newUrl, bool deeper, std::unordered_set<qxObject*>& changed) {
  // The recursion passes `deeper` as false, so it goes one slide down and ends even when slides
  // lead to each other. With A leading to B and B to C, a start at A changes the links of A and B;
  // those of C wait for a start at B or C.
  EnumReferences(slide, [&](qxObject* found, DWORD kind) {
    if (kind == qxTypeMediaRef) {
      if (changed.count(found) == 0 && ObjectNameOf(found) == oldUrl) {
        // A throwaway node is enough here: SetLink uses just the kind and the object, so the view
        // and presentation may be null. A link the engine refuses stays out of `changed` and is
        // not counted.
        bxCPageLink link(nullptr, nullptr, kPageLinkLink, found);
        if (link.SetLink(newUrl)) changed.insert(found);
      }
    } else if (deeper && found != nullptr && IsPageType(kind)) {
      ReplaceOnSlide(found, oldUrl, newUrl, false, changed);
    }
  });
}

}  // namespace

HRESULT bxCreatePageLinkNode(bxCPageLinkView* view, qxObject* presentation, qxObject* object,
                             std::unique_ptr<LinkNode>& node) {
  // A null object gets type 0 here instead of being asked for its type.
  const DWORD type = object != nullptr ? TypeCodeOf(object) : 0;
  DWORD kind = 0;
  if (IsPresentationType(type)) kind = kPageLinkPresentation;
  else if (IsPageType(type)) kind = kPageLinkSlide;
  else if (type == qxTypeMediaRef) kind = kPageLinkLink;
  else return E_FAIL;
  node = std::make_unique<bxCPageLink>(view, presentation, kind, object);
  return S_OK;
}

// One set serves the whole run, so a link reached by way of several slides is renamed and counted
// once.
int bxReplaceLinkEverywhere(qxObject* presentation, LPCSTR oldUrl, LPCSTR newUrl) {
  std::unordered_set<qxObject*> changed;
  EnumReferences(presentation, [&](qxObject* found, DWORD kind) {
    if (found != nullptr && IsPageType(kind)) ReplaceOnSlide(found, oldUrl, newUrl, true, changed);
  });
  return static_cast<int>(changed.size());
}

// For a link this is the bare address, which the commands use as the URL; text added here for
// links would end up in the browser and in the checks.
CString bxCPageLink::Label() const {
  const CString name = ObjectNameOf(m_pObject);
  if (m_nKind == kPageLinkPresentation) return "File: " + name;
  return name;
}

HRESULT bxCPageLink::EnumChildren(std::unique_ptr<LinkEnum>& children) {
  // Links are the leaves of the tree: the answer is 1 and `children` stays as it was.
  if (m_nKind == kPageLinkLink) return 1;
  children = std::make_unique<bxCPageLinkEnumerator>(*this);
  return S_OK;
}

// bxCPageLinkView::GetNode casts this value back to the object, so an id is good only as long as
// the object lives.
HRESULT bxCPageLink::GetId(DWORD_PTR& id) {
  id = reinterpret_cast<DWORD_PTR>(m_pObject);
  return S_OK;
}

HRESULT bxCPageLink::GetName(CString& name) {
  name = Label();
  // A presentation's label has its prefix and is not empty even without a name, so this failure
  // concerns slides and links.
  return name.IsEmpty() ? E_OUTOFMEMORY : S_OK;
}

HRESULT bxCPageLink::GetImage(int& image) {
  if (m_nKind == kPageLinkPresentation) image = kLinkImagePresentation;
  else if (m_nKind == kPageLinkSlide) image = kLinkImageSlide;
  else {
    const CString url = Label();
    // An empty address is bad without a lookup. Otherwise only the answer qxNo marks the link bad;
    // without a presentation it shows as a plain link.
    const bool bad = url.IsEmpty() || (m_pPresentation != nullptr &&
                                       qxCheckPageLinks(m_pPresentation, url, 0, nullptr, 0) == qxNo);
    image = bad ? kLinkImageBadLink : kLinkImageLink;
  }
  return S_OK;
}

HRESULT bxCPageLink::GetMenu(HMENU& menu) {
  menu = 0;
  CMenu bar;
  if (!bar.LoadMenu(IDR_PAGE_LINK_MENU)) return E_FAIL;
  const int position = m_nKind == kPageLinkPresentation ? 0 : m_nKind == kPageLinkSlide ? 1 : 2;
  CMenu* popup = bar.GetSubMenu(position);
  if (popup == nullptr) return E_FAIL;
  menu = popup->GetSafeHmenu();
  // Destroying a menu destroys its submenus too, so the popup is detached before `bar` goes out of
  // scope. From then on the popup belongs to the caller.
  bar.RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION);
  return S_OK;
}

HRESULT bxCPageLink::Activate() {
  if (m_pObject == nullptr) return S_OK;
  if (m_nKind == kPageLinkSlide) DoCommand(ID_LINK_GO_TO_SLIDE);
  else if (m_nKind == kPageLinkLink) DoCommand(ID_LINK_OPEN);
  return S_OK;
}

BOOL bxCPageLink::SetLink(LPCSTR url) const {
  if (m_nKind != kPageLinkLink || m_pObject == nullptr) return FALSE;
  qxNameAttrs name{};
  name.nameState = 1;
  name.name = url;
  return qxSetObjectName(m_pObject, &name) == qxOK;
}

HRESULT bxCPageLink::DoCommand(UINT command) {
  switch (command) {
    case ID_LINK_GO_TO_SLIDE:
      // Going to a slide needs a port in the active view; without one nothing happens and the
      // command still counts as handled.
      if (qxObject* port = GetActiveViewPort(); port != nullptr && m_nKind == kPageLinkSlide)
        qxSelect(port, m_pPresentation, m_pObject, 0);
      return S_OK;
    case ID_LINK_CHECK:
      if (const CString url = Label(); !url.IsEmpty() && m_pView != nullptr) m_pView->CheckLinks(m_pObject, url);
      return S_OK;
    case ID_LINK_OPEN:
      if (const CString url = Label(); !url.IsEmpty()) bxOpenLinkInBrowser(url);
      return S_OK;
    case ID_LINK_REPLACE:
      ReplaceLink();
      return S_OK;
    case ID_LINKS_EXPAND_ALL:
    case ID_LINKS_COLLAPSE_ALL:
    case ID_LINKS_CHECK_ALL:
      // The tree's view answers them; the main window routes no commands to its panes.
      if (m_pView != nullptr) m_pView->SendMessage(WM_COMMAND, command);
      else if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, command);
      return S_OK;
    default: return 1;
  }
}

void bxCPageLink::ReplaceLink() {
  const CString url = Label();
  if (m_nKind != kPageLinkLink || url.IsEmpty()) return;
  bxCReplaceLinkDlg dialog(AfxGetMainWnd());
  // Both fields start with the current address, so OK without an edit counts as no change and ends
  // below.
  dialog.m_strOldLink = dialog.m_strNewLink = url;
  if (dialog.DoModal() != IDOK || dialog.m_strNewLink == url) return;
  const HCURSOR previous = SetCursor(LoadCursorA(0, IDC_WAIT));
  if (dialog.m_bReplaceAll) {
    // The replacement may touch links anywhere in the tree, so the refresh names the presentation
    // and not this one object.
    bxReplaceLinkEverywhere(m_pPresentation, url, dialog.m_strNewLink);
    if (m_pView != nullptr) m_pView->RequestRefresh(m_pPresentation, 0);
  } else if (SetLink(dialog.m_strNewLink) && m_pView != nullptr) {
    m_pView->RequestRefresh(m_pObject, 0x1001);
  }
  SetCursor(previous);
}

// At most one node is delivered for a call, whatever the count. With children left, a count of 1
// gives S_OK, while a count of 3 gives one node, `fetched` 1 and the result 1.
HRESULT bxCPageLinkEnumerator::Next(ULONG count, std::unique_ptr<LinkNode>& node, ULONG* fetched) {
  if (count == 0 || (count > 1 && fetched == nullptr)) return E_INVALIDARG;
  Collect();
  ULONG filled = 0;
  if (qxObject* child = At(m_position)) {
    if (FAILED(bxCreatePageLinkNode(m_parent.View(), m_parent.Presentation(), child, node))) return E_OUTOFMEMORY;
    ++m_position;
    filled = 1;
  }
  if (fetched != nullptr) *fetched = filled;
  return filled == count ? S_OK : 1;
}

HRESULT bxCPageLinkEnumerator::Skip(ULONG count) {
  Collect();
  const size_t total = m_pChildren->others.size() + m_pChildren->links.size();
  // The position stops at the end. With 3 children and position 2, Skip(5) finds 1 left, moves to
  // 3 and returns 1.
  const size_t left = total - std::min(total, m_position);
  m_position += std::min<size_t>(left, count);
  return count <= left ? S_OK : 1;
}

HRESULT bxCPageLinkEnumerator::Reset() {
  // The collected children stay, so a new pass shows the same list without asking the engine
  // again.
  m_position = 0;
  return S_OK;
}

// One position runs through both lists. With 2 others and 3 links, position 3 is links[1] and
// position 5 gives null, which ends the enumeration.
qxObject* bxCPageLinkEnumerator::At(size_t position) const {
  const Children& c = *m_pChildren;
  if (position < c.others.size()) return c.others[position];
  position -= c.others.size();
  return position < c.links.size() ? c.links[position] : nullptr;
}

void bxCPageLinkEnumerator::Collect() {
  Children& c = *m_pChildren;
  if (c.filled) return;
  // Set before the engine is asked, so the enumeration runs once even when it fails. Copies of the
  // enumerator share this record but keep their own positions.
  c.filled = true;
  if (m_parent.Kind() != kPageLinkPresentation && m_parent.Kind() != kPageLinkSlide) return;
  const LONG status = EnumReferences(m_parent.Object(), [&](qxObject* found, DWORD kind) {
    if (found == nullptr || !c.seen.insert(found).second) return;
    // The media of pictures and sounds are references too, but no links: they have no address.
    if (kind == qxTypeMediaRef) {
      if (!ObjectNameOf(found).IsEmpty()) c.links.push_back(found);
    } else {
      c.others.push_back(found);
    }
  });
  // A broken-off enumeration shows no children rather than part of them.
  if (status != qxOK) {
    c.others.clear();
    c.links.clear();
  }
}
