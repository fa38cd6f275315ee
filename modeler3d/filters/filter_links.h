// What the filter bridge needs of the views, the main window, the scene
// context and the scene objects: the active model view's drawing surface
// with its notices, questions and progress, the message pump with its
// Escape abort, the owner window, the filters folder, and the scene services
// the conversion of imported pictures builds with. The program installs its
// implementation; tests install recording ones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <platform/types.h>

class ImageBase;
class MeshBuilder;
class TextFont;
struct FontDescription;
struct Vector3;

class FilterLinks {
 public:
  virtual ~FilterLinks() = default;
  // The drawing surface of the active model view, NULL without one.
  virtual ImageBase* GetActiveViewSurface();
  // Dispatches waiting messages; 1 when the user pressed Escape.
  virtual int PumpPendingMessages();
  // The application's main window and its instance, 0 without one.
  virtual HWND MainWindow() { return 0; }
  virtual HINSTANCE MainInstance() { return 0; }
  // The install folder, where the filters lie; it ends in a backslash.
  virtual std::string FiltersFolder();

  // Notices to the active view surface: 12 busy, 13 busy ended, 15 the next
  // object's base name from string 209; nothing without an active view.
  virtual void Notify(int kind);
  // Notice 14: 1 when the face is one of the Text tool's fonts.
  virtual int FaceInstalled(const std::string& face);
  // Notice 16: the window of the active model view, 0 without one.
  virtual HWND ActiveModelView();
  // Question 14, "The font %1 was not found or is not supported.": on OK the
  // face may be replaced and keepAsking says whether to ask again; Cancel
  // sets the abort flag.
  virtual void AskMissingFont(std::string* face, int32_t* keepAsking);
  // Question 16: the filters folder, named by the detector's path, is missing.
  virtual void AskFilterFolder(const std::string& path);
  // Progress of kind 2 with a percentage, kind 0 (with no value) to close it.
  virtual void ShowProgress(int kind, int percent);

  // World x and y of two opposite corners of the active output rectangle.
  virtual void GetViewCenterWorld(double* x1, double* x2, double* y1, double* y2);
  // Client height in pixels of the active model view, 0 without one.
  virtual int ViewClientHeight();
  // A mesh builder whose objects take the colour (red, green, blue, 1).
  virtual std::unique_ptr<MeshBuilder> NewMeshBuilder(const uint8_t colour[4]);
  virtual std::unique_ptr<TextFont> CreateTextFont(const FontDescription& description);
  // A model point through the active camera, projected to the view.
  virtual void ModelPointToScreen(const Vector3& point, int16_t* x, int16_t* y);
  // The current colour (red, green, blue, 1 in the bytes from the lowest).
  virtual void SetCurrentColour(int32_t colour);
  virtual int16_t CurrentObject();
  virtual void SetCurrentObject(int16_t handle);
  virtual int16_t GroupObjects(int16_t a, int16_t b);
  virtual int AttachObjectToParent(int16_t parent, int16_t child);
  virtual void SelectOnly(int16_t handle);
  virtual void CommitSelection(int a, int b, int c);
  // The selected objects and their descendants that are not groups.
  virtual std::vector<int16_t> SelectedNonGroups();
  virtual void SetObjectAttr(int16_t handle, int code, const void* value);
  virtual void ProcessSurfaceLinks(uint32_t options);
  virtual void RecalcCameraView(int redraw);
};

// Installs the links (null restores the built-in ones).
void InstallFilterLinks(FilterLinks* links);
FilterLinks& Links();

ImageBase* GetActiveViewSurface();
int PumpPendingMessages();
