// The drop buttons' popup in the running library: the alternatives' cells
// as a bitmap menu, registered when the library loads.
#include <qndul50/bitmapmenu.h>
#include <qndul50/toolbar.h>

#include <platform/user.h>

namespace {

bxCBitmapMenuTracker libraryTracker;

struct TrackerRegistration {
  TrackerRegistration() { bxCDropButton::SetMenuTracker(&libraryTracker); }
};
const TrackerRegistration registration;

}  // namespace

BOOL bxCBitmapMenuTracker::Track(const bxDropMenuRequest& request, int& chosen) {
  bxCBitmapMenu menu;
  if (!menu.BuildFromBitmap(request.bitmap, request.cellWidth, request.columns, request.cells, 0)) return FALSE;
  chosen = menu.TrackPopup(TPM_LEFTBUTTON, request.at.x, request.at.y, nullptr);
  return TRUE;
}
