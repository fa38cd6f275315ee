// The model view's Undo command (57643, Ctrl+Z): the last recorded change
// of the scene taken back with the current tool stood down around it, and
// the Undo item's text naming that change.
#pragma once

#include <platform/afx.h>

#include <string>

class CCmdUI;
class RenderDevice;
class ZTModelView;

inline constexpr UINT kUndoCommand = 57643;
// "Und&o %1\tCtrl+Z" and "Red&o %1\tCtrl+Z".
inline constexpr UINT kUndoItemText = 40;
inline constexpr UINT kRedoItemText = 41;

// The current tool deactivated and the handles hidden; the journal's last
// step undone; the scene redrawn (by the render device when it draws,
// refreshed object by object); the tool activated again and the handles
// shown. 1 when something was undone.
int UndoInView(ZTModelView& view);
// Enabled while the journal can undo; the text "Und&o <change>\tCtrl+Z",
// or "Red&o" when the next step is a redo. With nothing to undo the last
// command id is reset.
void UpdateUndoItem(CCmdUI* item);
// Every non-group object in use refreshed in the device, then its window
// redrawn: after Undo and at each step of the animation preview.
void RedrawEveryObject(RenderDevice& device);
// The name of a change by its command id ("Move" for 1044); empty for ids
// without one.
std::string UndoCommandName(int commandId);
