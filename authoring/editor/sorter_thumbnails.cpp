/*
 * Finds thumbnails by a linear search that compares page pointers, so two thumbnails of one page
 * resolve to the lower index, and clears the array together with the objects it owns. Slots may be
 * null, and the lookups, the flag reader and the deletion each allow for that.
 */
#include "editor/sorter_thumbnails.h"

namespace {

const bxCSorterThumbnail* ThumbnailAt(const CObArray& thumbnails, INT_PTR index) {
  return static_cast<const bxCSorterThumbnail*>(thumbnails.GetAt(index));
}

}  // namespace

int FindObArrayItemByObject(const CObArray& thumbnails, const qxObject* page) {
  for (INT_PTR i = 0; i < thumbnails.GetSize(); ++i) {
    const bxCSorterThumbnail* thumbnail = ThumbnailAt(thumbnails, i);
    if (thumbnail && thumbnail->m_pPage == page) return static_cast<int>(i);
  }
  return -1;
}

bxCSorterThumbnail* FindObArrayIndex(const CObArray& thumbnails, const qxObject* page) {
  const int index = FindObArrayItemByObject(thumbnails, page);
  return index < 0 ? nullptr : static_cast<bxCSorterThumbnail*>(thumbnails.GetAt(index));
}

LONG IsThumbnailSelected(const CObArray& thumbnails, int index) {
  const bxCSorterThumbnail* thumbnail = ThumbnailAt(thumbnails, index);
  return thumbnail ? thumbnail->m_bSelected : 0;
}

void DeleteAllThumbnails(CObArray& thumbnails) {
  for (INT_PTR i = 0; i < thumbnails.GetSize(); ++i) {
    CObject* thumbnail = thumbnails.GetAt(i);
    if (!thumbnail) continue;
    thumbnails.SetAt(i, nullptr);
    delete thumbnail;
  }
  // The -1 keeps the array's growth step as it was.
  thumbnails.SetSize(0, -1);
}
