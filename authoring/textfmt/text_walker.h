// The walk over the items of the pages of one page kind that Find, Replace
// and the Spelling dialog share: forwards or backwards, page after page,
// over every item or, with a view port, over the items selected there.
#pragma once

#include <qnden50/objects.h>

// The type codes of text items and buttons.
constexpr DWORD bxTextItemType = 0x0108;
constexpr DWORD bxButtonType = 0x0110;

class bxCTextWalker {
 public:
  virtual ~bxCTextWalker() = default;
  // TRUE for the items the walk yields; the base takes none.
  virtual BOOL Accept(qxObject* item);

  // Nothing to walk: both ends reached, page kind slides.
  void Reset();
  // From the start page (null: the first page of the kind), its first item on.
  void Start(qxObject* presentation, qxObject* viewPort, LONG pageWalkMode, qxObject* startPage);
  // From the first item of the item's page.
  void StartAtObject(qxObject* presentation, qxObject* viewPort, LONG pageWalkMode, qxObject* item);
  // The next (previous) accepted item and its page; FALSE at the walk's end.
  BOOL FindNext(qxObject** page, qxObject** item);
  BOOL FindPrev(qxObject** page, qxObject** item);

 private:
  // One step of the item walk, or of the page walk when the page has no
  // item left; FALSE when the page walk has no page left.
  BOOL Step(BOOL forwards);

  qxObject* m_pPresentation = nullptr;
  qxObject* m_pViewPort = nullptr;
  LONG m_nPageWalkMode = qxWalkSlides;
  qxIterator m_pageWalk{};
  qxIterator m_itemWalk{};
  qxObject* m_pStartPage = nullptr;
  qxObject* m_pStartItem = nullptr;
  qxObject* m_pCurrentPage = nullptr;
  qxObject* m_pCurrentItem = nullptr;
  BOOL m_bAtStart = TRUE;
  BOOL m_bAtEnd = TRUE;
};

// Text items (type 0x0108) and buttons (0x0110).
class bxCTextItemWalker : public bxCTextWalker {
 public:
  BOOL Accept(qxObject* item) override;
};
