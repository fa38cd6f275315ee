/*
 * Keeps the one save-options object the program uses: it starts as a default and becomes a fresh
 * default when null is installed, so qndGetSaveOptions has an object to return.
 */
#include "media/save_options.h"

INT_PTR qndSaveOptions::Run(CWnd*) { return IDCANCEL; }

namespace {

std::unique_ptr<qndSaveOptions>& Installed() {
  static std::unique_ptr<qndSaveOptions> options = std::make_unique<qndSaveOptions>();
  return options;
}

}  // namespace

qndSaveOptions& qndGetSaveOptions() { return *Installed(); }

std::unique_ptr<qndSaveOptions> qndSetSaveOptions(std::unique_ptr<qndSaveOptions> options) {
  std::unique_ptr<qndSaveOptions> previous = std::move(Installed());
  Installed() = options ? std::move(options) : std::make_unique<qndSaveOptions>();
  return previous;
}
