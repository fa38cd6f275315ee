// The objects of a presentation by save id, gathered in one walk so that a
// fix-up resolves every reference without searching the lists again; the
// items are gathered when an item is first looked up.
#pragma once

#include <unordered_map>

#include "model/records.h"

class spSaveIndex {
 public:
  explicit spSaveIndex(qxPresentation* presentation);

  qxPage* page(LONG id) const { return Find(pages_, id); }
  qxPage* master(LONG id) const { return Find(masters_, id); }
  qxMarker* marker(LONG id) const { return Find(markers_, id); }
  qxItem* item(LONG id) const;
  qxMediaResource* picture(LONG id) const { return Find(pictures_, id); }
  qxMediaResource* movie(LONG id) const { return Find(movies_, id); }
  qxMediaResource* actor(LONG id) const { return Find(actors_, id); }
  qxMediaResource* sound(LONG id) const { return Find(sounds_, id); }
  qxMediaResource* mciScript(LONG id) const { return Find(mciScripts_, id); }
  qxDataLink* dataLink(LONG id) const { return Find(dataLinks_, id); }

 private:
  template <class T>
  static T* Find(const std::unordered_map<LONG, T*>& map, LONG id) {
    if (id == 0) return nullptr;
    auto found = map.find(id);
    return found != map.end() ? found->second : nullptr;
  }
  void addItems(qxPage* page) const;

  qxPresentation* presentation_ = nullptr;
  std::unordered_map<LONG, qxPage*> pages_, masters_;
  std::unordered_map<LONG, qxMarker*> markers_;
  mutable bool itemsGathered_ = false;
  mutable std::unordered_map<LONG, qxItem*> items_;
  std::unordered_map<LONG, qxMediaResource*> pictures_, movies_, actors_, sounds_, mciScripts_;
  std::unordered_map<LONG, qxDataLink*> dataLinks_;
};

// The save id a resource of any kind carries.
LONG spResourceSaveId(const qxMediaResource* resource);
void spSetResourceSaveId(qxMediaResource* resource, LONG id);
