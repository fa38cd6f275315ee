/*
 * Walks the items of a presentation's pages in either direction and yields those a derived class
 * accepts. Start sets up one iterator for pages and one for items; FindNext and FindPrev then call
 * Step until it lands on an accepted item or runs out of pages. The current page and item are the
 * shared position, so the two directions can be mixed. Before Start, or after Reset, both find
 * nothing.
 */
#include "textfmt/text_walker.h"

#include "objects/walk_helpers.h"

BOOL bxCTextWalker::Accept(qxObject*) { return FALSE; }

BOOL bxCTextItemWalker::Accept(qxObject* item) {
  const DWORD type = TypeCodeOf(item);
  return type == bxTextItemType || type == bxButtonType ? TRUE : FALSE;
}

void bxCTextWalker::Reset() {
  m_pStartPage = m_pStartItem = m_pCurrentPage = m_pCurrentItem = nullptr;
  m_nPageWalkMode = qxWalkSlides;
  m_pageWalk = {};
  m_itemWalk = {};
  m_bAtStart = m_bAtEnd = TRUE;
}

void bxCTextWalker::Start(qxObject* presentation, qxObject* viewPort, LONG pageWalkMode, qxObject* startPage) {
  m_pPresentation = presentation;
  m_pViewPort = viewPort;
  m_nPageWalkMode = pageWalkMode;
  m_pageWalk = {};
  m_pageWalk.kind = pageWalkMode;
  m_pageWalk.container = presentation;
  m_itemWalk = {};
  m_itemWalk.kind = qxWalkAllItems;
  // With a view port the item iterator yields only what is selected there; the page iterator is
  // not narrowed by it.
  if (viewPort != nullptr) {
    m_itemWalk.useSelection = 1;
    m_itemWalk.viewPort = viewPort;
  }
  m_pStartPage = startPage;
  m_pStartItem = m_pCurrentPage = m_pCurrentItem = nullptr;
  m_bAtStart = m_bAtEnd = FALSE;
}

void bxCTextWalker::StartAtObject(qxObject* presentation, qxObject* viewPort, LONG pageWalkMode, qxObject* item) {
  qxObject* page = nullptr;
  if (item != nullptr) qxGetParent(item, &page);
  Start(presentation, viewPort, pageWalkMode, page);
  m_pStartItem = item;
}

// Moving to another page also answers TRUE, but leaves the current item null, and the next call
// then takes that page's first or last item. Callers must therefore go on while the item is null;
// this also carries them over empty pages.
BOOL bxCTextWalker::Step(BOOL forwards) {
  qxObject* next = m_pCurrentItem;
  LONG status = qxOK;
  if (m_pCurrentItem != nullptr)
    status = forwards ? qxGetNext(&m_itemWalk, &next) : qxGetPrev(&m_itemWalk, &next);
  else
    status = forwards ? qxGetFirst(m_pCurrentPage, &m_itemWalk, &next) : qxGetLast(m_pCurrentPage, &m_itemWalk, &next);
  if (status == qxOK && next != nullptr) {
    m_pCurrentItem = next;
    return TRUE;
  }
  qxObject* page = m_pCurrentPage;
  if (m_pCurrentPage == nullptr || (forwards ? qxGetNext(&m_pageWalk, &page) : qxGetPrev(&m_pageWalk, &page)) != qxOK ||
      page == nullptr)
    return FALSE;
  m_pCurrentPage = page;
  m_pCurrentItem = nullptr;
  return TRUE;
}

BOOL bxCTextWalker::FindNext(qxObject** page, qxObject** item) {
  *page = *item = nullptr;
  if (m_bAtEnd) return FALSE;
  // The start page is looked up only now because it depends on the direction: the first page here,
  // the last one in FindPrev.
  if (m_pStartPage == nullptr && m_nPageWalkMode >= qxWalkSlides && m_nPageWalkMode <= qxWalkPrintMasters)
    qxGetFirst(m_pPresentation, &m_pageWalk, &m_pStartPage);
  if (m_pCurrentPage == nullptr) m_pCurrentPage = m_pStartPage;
  do {
    if (!Step(TRUE)) {
      // Further FindNext calls answer FALSE at once, until FindPrev finds an item or the walk is
      // started again.
      m_bAtEnd = TRUE;
      return FALSE;
    }
  } while (m_pCurrentItem == nullptr || !Accept(m_pCurrentItem));
  m_bAtStart = FALSE;
  *page = m_pCurrentPage;
  *item = m_pCurrentItem;
  return TRUE;
}

BOOL bxCTextWalker::FindPrev(qxObject** page, qxObject** item) {
  *page = *item = nullptr;
  if (m_bAtStart) return FALSE;
  if (m_pStartPage == nullptr && m_nPageWalkMode >= qxWalkSlides && m_nPageWalkMode <= qxWalkPrintMasters)
    qxGetLast(m_pPresentation, &m_pageWalk, &m_pStartPage);
  if (m_pCurrentPage == nullptr) m_pCurrentPage = m_pStartPage;
  do {
    if (!Step(FALSE)) {
      m_bAtStart = TRUE;
      return FALSE;
    }
  } while (m_pCurrentItem == nullptr || !Accept(m_pCurrentItem));
  m_bAtEnd = FALSE;
  *page = m_pCurrentPage;
  *item = m_pCurrentItem;
  return TRUE;
}
