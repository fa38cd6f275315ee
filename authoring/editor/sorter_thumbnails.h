// The slide sorter's thumbnails: each is an object of the sorter's array
// that shows one engine page and carries its selected flag. These look
// thumbnails up by page, read the flag and empty the array; the sorter's
// in-place edit control of slide names is here too.
#pragma once

#include <platform/afx/arrays.h>
#include <platform/afx/controls.h>
#include <qnden50/objects.h>

class bxCSorterThumbnail : public CObject {
 public:
  explicit bxCSorterThumbnail(qxObject* page = nullptr) : m_pPage(page) {}

  qxObject* m_pPage;
  LONG m_bSelected = 0;
};

// The index of the first thumbnail of `page`, passing over empty slots; -1
// when none shows it.
int FindObArrayItemByObject(const CObArray& thumbnails, const qxObject* page);
// The first thumbnail of `page` itself, passing over empty slots; NULL when
// none shows it.
bxCSorterThumbnail* FindObArrayIndex(const CObArray& thumbnails, const qxObject* page);
// The selected flag of the thumbnail at `index` (below the array's size);
// 0 for an empty slot.
LONG IsThumbnailSelected(const CObArray& thumbnails, int index);
// Deletes every thumbnail, each slot emptied before its thumbnail goes, and
// leaves the array empty.
void DeleteAllThumbnails(CObArray& thumbnails);

// The edit control in which a thumbnail's slide name is typed.
class bxCSorterEdit : public CEdit {
 public:
  DWORD m_dwState = 0;
};
