/*
 * Keeps the one installed media catalogue and provides the default, whose launch clears its
 * outputs and reports failure.
 */
#include "media/media_catalogue.h"

BOOL qndMediaCatalogue::LaunchAmbrolex(HWND, const WORD*, const WORD*, LONG, LONG, BOOL* link, CString* text,
                                       HGLOBAL* data, HGLOBAL* extra) {
  if (link) *link = FALSE;
  if (text) text->Empty();
  if (data) *data = 0;
  if (extra) *extra = 0;
  return FALSE;
}

namespace {

std::unique_ptr<qndMediaCatalogue>& Installed() {
  static std::unique_ptr<qndMediaCatalogue> catalogue = std::make_unique<qndMediaCatalogue>();
  return catalogue;
}

}  // namespace

qndMediaCatalogue& qndGetMediaCatalogue() { return *Installed(); }

std::unique_ptr<qndMediaCatalogue> qndSetMediaCatalogue(std::unique_ptr<qndMediaCatalogue> catalogue) {
  // The slot must be refilled at once, because qndGetMediaCatalogue dereferences it unchecked.
  // References fetched earlier stay valid just as long as the returned owner lives.
  std::unique_ptr<qndMediaCatalogue> previous = std::move(Installed());
  Installed() = catalogue ? std::move(catalogue) : std::make_unique<qndMediaCatalogue>();
  return previous;
}
