// The media catalogue program as the media dialogs reach it through the hub
// library: started for one pick, it hands back the first item the user
// sends. Until the hub library exists the program runs on the stand-in,
// which cannot start the catalogue; tests install a recording fake.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <memory>

class qndMediaCatalogue {
 public:
  virtual ~qndMediaCatalogue() = default;
  // Starts the catalogue over `owner` asking for the views or render
  // formats of the zero-ended lists (either may be null) and waits for its
  // first item. TRUE when one arrived: a file link (*link TRUE, *text its
  // path) or data (*text its name, *data a global block the caller frees);
  // *extra is always none. FALSE when it cannot start or sends nothing.
  virtual BOOL LaunchAmbrolex(HWND owner, const WORD* views, const WORD* formats, LONG mode, LONG flag,
                              BOOL* link, CString* text, HGLOBAL* data, HGLOBAL* extra);
};

// The catalogue the media dialogs use; the stand-in until one is installed.
qndMediaCatalogue& qndGetMediaCatalogue();
// Installs `catalogue` (null restores the stand-in); returns the previous one.
std::unique_ptr<qndMediaCatalogue> qndSetMediaCatalogue(std::unique_ptr<qndMediaCatalogue> catalogue);
