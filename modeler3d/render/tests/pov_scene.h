// Writes the scene as a POV-Ray scene, so that POV-Ray can draw the same
// picture as the software renderer: every drawn mesh as a mesh2 of
// triangles with averaged vertex normals in camera space, the renderer's
// view window as the camera (orthographic or at a distance), the ambient object and the light
// objects as lights, each object's colour, transparency and highlight as
// its material, the refraction index of a glass object as its interior,
// and a mirror finish for objects that show an environment or mirror map.
#pragma once

#include <string>

struct PovView {
  // The view window in camera space: x from -halfWidth to halfWidth, y likewise.
  double halfWidth = 1;
  double halfHeight = 1;
  // A perspective camera has the window at this distance from the eye.
  bool perspective = false;
  double distance = 1;
  // Background red, green, blue in 0..1.
  double background[3] = {0, 0, 0};
  // A latitude-longitude picture (PPM) round the scene as its sky, or empty.
  std::string environment;
};

// False when the file cannot be written.
bool WritePovScene(const std::string& path, const PovView& view);

// The view of the scene's active camera, the viewport set to a picture of
// the size, as the whole off-screen render draws it.
PovView ActiveCameraPovView(int width, int height);
