// The enhanced-metafile DCs opened through the library and not yet closed,
// in order of creation.
#pragma once

#include <platform/types.h>

#include <vector>

namespace qnd::dib {

class MetafileDcTable {
 public:
  static constexpr size_t kCapacity = 20;
  bool full() const { return dcs_.size() >= kCapacity; }
  bool contains(HDC dc) const;
  bool add(HDC dc);
  // Removes the DC (later entries move up); false when it is not listed.
  bool remove(HDC dc);

 private:
  std::vector<HDC> dcs_;
};

MetafileDcTable& MetafileDcs();

}  // namespace qnd::dib
