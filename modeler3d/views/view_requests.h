// What the views ask of the program around them: the tool switch, the
// document's refresh of the selection, the active model view's busy state,
// the name of the next object and the Text tool's face list; the model
// view's settings and profile switches, the toolbar's zoom box and colour
// swatch, the Text tool's caret, the message templates and the render
// output frames. The program installs its answers; without them each request
// does nothing (no face listed, no model view, no setting stored, no frame).
#pragma once

#include <platform/types.h>

class CWnd;
class PointerArray2;
class ZTDDBView;

namespace views {

class ViewRequests {
 public:
  virtual ~ViewRequests() = default;
  // The main frame's tool selection (117 the Text tool, 110 the Selection tool).
  virtual void SelectTool(int) {}
  // The active document's selected objects reported changed to the render
  // device; nothing without an active document.
  virtual void UpdateSelectionInDevice() {}
  // The active model view's busy state with the wait cursor.
  virtual void BeginBusy() {}
  virtual void EndBusy() {}
  // The base name of the next created object from a string id.
  virtual void SetNewObjectNameFromString(int) {}
  // True when the Text tool's face list holds exactly this face.
  virtual bool FaceListed(const char*) { return false; }
  // The active model view, null when the active view is no model view.
  virtual ZTDDBView* ActiveModelView() { return nullptr; }

  // The application's binary settings: true when one of exactly `size`
  // bytes was copied into `buffer`.
  virtual bool GetBinarySetting(int, void*, int) { return false; }
  virtual void SetBinarySetting(int, const void*, int) {}
  // The profile's "Settings" switches "NoOpenGL" and "NoBoundsTest".
  virtual bool OpenGLDisabled() { return false; }
  virtual bool BoundsTestDisabled() { return false; }
  // The profile's "SuppressFonts": the Text tool lists no faces.
  virtual bool FontsSuppressed() { return false; }
  // The main toolbar's zoom box shows the text (when the box exists).
  virtual void ShowZoomText(const char*) {}
  // The Assign Color swatch of the main toolbar is repainted.
  virtual void InvalidateColourSwatch() {}
  // The Text tool's caret around a zoom change (only while it is current).
  virtual void HideTextCaret() {}
  virtual void ShowTextCaret() {}
  // The Text tool was left: its launcher's palette goes unless the new tool
  // is the launcher or the text wizard.
  virtual void TextToolLeft() {}
  // A message template that code below the views hands the model view's
  // surface: what it shows and answers.
  virtual int ReportMessage(PointerArray2*) { return 0; }
  // A render output frame of a kind, not yet created; null when none.
  virtual CWnd* CreateRenderFrame(int) { return nullptr; }
};

// The installed requests, or the ones that do nothing.
ViewRequests& CurrentViewRequests();
// Null restores the ones that do nothing; the caller keeps them alive.
void SetViewRequests(ViewRequests* requests);

}  // namespace views
