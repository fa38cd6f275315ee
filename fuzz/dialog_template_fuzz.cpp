// Templates handed to the indirect dialog and menu functions and found in
// resources: the first byte picks the reader (dialog, menu, accelerator
// table), the rest is the template. Readers must refuse or accept any bytes
// without reading past them.
#include "res/accelerator_table.h"
#include "res/dialog_template.h"
#include "res/menu_template.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // A copy of exactly the template's length, so any overread is caught.
  std::vector<BYTE> bytes(data + 1, data + size);
  std::span<const BYTE> view(bytes.data(), bytes.size());
  switch (data[0] % 3) {
    case 0:
      if (auto d = platform::res::ParseDialogTemplate(view); d && d->items.size() > bytes.size()) std::abort();
      break;
    case 1:
      platform::res::ParseMenuTemplate(view);
      break;
    case 2:
      if (auto t = platform::res::ParseAcceleratorTable(view); t && t->size() * 8 > bytes.size() + 7) std::abort();
      break;
  }
  return 0;
}
