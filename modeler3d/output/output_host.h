// What the picture output dialogs ask of the program: the settings store,
// the working area, the document's title, the hand-off file, the render
// output window and the renderer. The program answers with its own host;
// tests with a recording one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "images/image_types.h"

class ImageBase;
class RenderOutputWindow;
class SettingsStore;

// One render of the scene at an output size into a target picture, its rows
// also shown on a surface.
struct ScenePass {
  int width = 0;
  int height = 0;
  // The part of the frame the target and the surface hold, in the frame's
  // pixels from its top left; empty for the whole frame.
  Rect area;
  bool transparent = false;
  bool blended = false;
  ImageBase* target = nullptr;
  ImageBase* surface = nullptr;
};

// The part of the frame a dialog puts out instead of the whole (the area
// dragged in the model view): the frame's size and the part, in the frame's
// pixels from its top left. An empty part is the whole frame.
struct OutputArea {
  int frameWidth = 0;
  int frameHeight = 0;
  Rect part;

  bool IsWhole() const { return part.IsEmpty(); }
  int Width() const { return part.right - part.left; }
  int Height() const { return part.bottom - part.top; }
};

class OutputHost {
 public:
  virtual ~OutputHost() = default;

  virtual SettingsStore* Settings() = 0;
  // The program-wide working area in pixels.
  virtual void WorkingArea(int size[2]) = 0;
  // The active document's title ("Logo.3dt").
  virtual std::string DocumentTitle() = 0;
  // The picture types the hand-off file's "Stills" names, in its order.
  virtual std::vector<int> OfferedStills() = 0;
  // What tells the presentation program of a kept file: called with its
  // path, it writes "Output" into the hand-off file and clears the
  // output-pending flag. The Render Output window calls it when it keeps the
  // file, which may be long after this host (one command's) has gone.
  using KeptFileHandOff = std::function<void(const std::string& path)>;
  virtual KeptFileHandOff HandOffWhenKept() = 0;
  // The window for one render (kind 0 plain, 1 re-encode, 2 colour count,
  // 3 JPEG quality); null when none can be made.
  virtual RenderOutputWindow* OpenRenderOutput(int width, int height, int kind) = 0;
  // Renders the scene (0 done, non-zero failed or stopped).
  virtual int RenderScene(const ScenePass& pass) = 0;
  // The model view's busy cursor and its redraw after the render.
  virtual void SetBusy(bool busy) = 0;
  virtual void RedrawView() = 0;
};
