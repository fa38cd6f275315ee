// What the base view's status messages ask of the program around the view:
// the tool switch, the document's refresh of the selection, the active
// model view's busy state, the name of the next object and the Text tool's
// face list. The program installs its answers; without them each request
// does nothing (no face listed, no model view).
#pragma once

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
};

// The installed requests, or the ones that do nothing.
ViewRequests& CurrentViewRequests();
// Null restores the ones that do nothing; the caller keeps them alive.
void SetViewRequests(ViewRequests* requests);

}  // namespace views
