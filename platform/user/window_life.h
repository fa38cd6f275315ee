// What the parts of the layer do when a window is born, moves in the
// z-order or dies; window creation and destruction call these.
#pragma once

#include <platform/types.h>

namespace platform::user {

// z-order (z_order.cpp): links a window among its siblings after
// insert_after (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a
// sibling); unlinks it from its parent.
void LinkWindow(HWND hwnd, HWND insert_after);
void UnlinkWindow(HWND hwnd);
// Tells the display the order of the top-level windows.
void RestackDisplay();

// The display surface of a top-level window (surfaces.cpp).
void AttachSurface(HWND hwnd);
void DetachSurface(HWND hwnd);
// Follows the window's screen rectangle and visibility.
void SyncSurface(HWND hwnd);
// Tells the display a top-level window's new text.
void RetitleSurface(HWND hwnd);
// Tells the display which top-level window is now active.
void ActivateSurface(HWND hwnd);

// Focus, activation, capture and caret let go of a dying window (focus.cpp).
void ForgetInputOf(HWND hwnd);
// Activates another top-level window when the active one hides or dies.
void ActivateOtherWindow(HWND hwnd);
void KillWindowTimers(HWND hwnd);
// The caret goes with its window (caret.cpp).
void DestroyCaretOf(HWND hwnd);
// Frees a window that a WH_CBT hook refused to create, without messages
// (window_destroy.cpp).
void DiscardWindow(HWND hwnd);
// Frees the window's own DC (window_dc.cpp).
void ReleaseWindowDCs(HWND hwnd);
// Windows moved, were shown or hidden, restacked or reparented: window DCs
// work out their visible areas again before they next draw (window_dc.cpp).
void NoteWindowLayoutChange();

}  // namespace platform::user
