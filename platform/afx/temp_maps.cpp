// The registry of temporary-object cleaners run when a thread goes idle.
#include <platform/afx/temp_maps.h>
#include <platform/afx/wnd.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<void (*)()>& Cleaners() {
  static std::vector<void (*)()> cleaners{&CWnd::DeleteTempMap};
  return cleaners;
}

}  // namespace

void AfxAddTempMapCleaner(void (*cleaner)()) {
  auto& cleaners = Cleaners();
  if (std::find(cleaners.begin(), cleaners.end(), cleaner) == cleaners.end()) cleaners.push_back(cleaner);
}

void AfxDeleteTempMaps() {
  for (auto* cleaner : Cleaners()) cleaner();
}
