// What Select by Name reaches outside itself: the active model view's tool
// feedback and repaint, the main frame's tool switch and the document's
// scene-changed flag.
#pragma once

class NamingHost {
 public:
  virtual ~NamingHost() = default;
  virtual void SuspendToolFeedback() = 0;
  virtual void ResumeToolFeedback() = 0;
  // Invalidates the model view with erase.
  virtual void InvalidateModelView() = 0;
  // The main frame's current tool becomes the command's.
  virtual void SelectTool(int commandId) = 0;
  virtual void SetSceneChanged() = 0;
};
