// The scenes of the render tests' reviewed pictures, built into the current
// store and rendered: the tests that reviewed them and the program's own
// services render the very same scenes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_records.h"
#include "geometry/model_records.h"
#include "images/image_registry.h"
#include "scene_picture.h"

namespace golden_scene {

inline constexpr std::uint32_t kObjectUnlit = 0x20000000;
inline constexpr std::uint32_t kLinkRefracting = 1u << 31;

// A drawn mesh of the polygons with the shading (0 flat, 2 per pixel) and
// colour, its transform the identity and its box known.
std::int16_t Mesh(const std::vector<ModelVertex>& vertices, const std::vector<std::vector<std::uint16_t>>& polygons,
                  const std::uint8_t colour[4], int shading);
// A sphere about (0, cy, 0) in rings of quadrilaterals, triangles at the
// poles; turned runs every polygon the other way round.
void Sphere(int rings, int segments, double radius, double cy, bool turned, std::vector<ModelVertex>* vertices,
            std::vector<std::vector<std::uint16_t>>* polygons);
// Object 0 as the scene's ambient light of the level.
void Ambient(std::uint8_t level);
// A map link of the kind, model-wide, onto the mesh, showing the whole
// picture; extra flags and the refraction index in its last word.
// False when the map could not be attached.
bool Link(std::int16_t mesh, std::uint32_t kind, ImageHandle::Entry* picture, std::uint32_t extra = 0,
          float refraction = 0);

// The view and camera globals that the scenes set, kept at construction and
// put back by Restore.
class KeptView {
 public:
  KeptView();
  void Restore() const;

 private:
  int perspective_;
  double distance_;
  double window_[4];
  ViewportRect viewport_;
  Matrix4 render_;
  Matrix4 camera_;
  double zoom_;
  int area_[2];
};

// The renderer's globals back at their start values and a black background.
void PrepareOrthographicScene();
// The same through the scene's own camera in perspective, ambient light 80.
int PrepareCameraScene();
// The whole render through the off-screen driver, pre-pass included.
ScenePicture RenderThroughOffscreen(int width, int height);

// An 8 x 8 chequered quad that lights itself, and before it a glass cube
// (refraction index 1.5, most of its light let through) with an automatic
// environment picture: the rays that leave the glass take the picture's
// colour, the scene seen from the cube's centre. A faceted cube has its
// edges classed as the modeller classes them: all sharp, its faces flat.
// The cube's handle, -1 when its map could not be attached.
std::int16_t ChequeredQuadAndGlassCube(ImageHandle::Entry* automatic, bool faceted);

// A white quad over the middle 48 x 48 pixels of the 64 x 64 picture, in
// the given shading mode, with the quadrant picture (yellow diagonal, red,
// green, blue and white quarters) applied from the view (projection kind 0):
// the scene camera's orthographic view of the same window over the same
// viewport, at 32 pixels to the unit (a square working area of 64 and a lens
// of a sixth of the camera's distance). The picture and the map record are
// the caller's; the quad's handle, -1 when the map was refused.
std::int16_t MappedQuad(std::uint32_t shadingMode, ImageHandle::Entry* picture, LinkRecord* map);

// The reviewed scenes, each with the pictures its maps keep.
struct Rendered {
  ScenePicture picture;
  // The render's result; -1 when a map of the scene could not be attached.
  int result = 0;
  std::int16_t object = -1;
  std::unique_ptr<ImageHandle::Entry> first;
  std::unique_ptr<ImageHandle::Entry> second;
};
// An orange quad in ambient light alone, off the pixel grid ("flat_quad_ambient").
Rendered FlatQuadAmbient();
// A smooth sphere lit by a spot light whose shadow falls on a wall
// ("smooth_sphere_spot").
Rendered SmoothSphereSpot();
// A mirror-finished sphere over a mirror floor; first is the sky it
// reflects, second the floor's mirror picture ("mirror_sphere_floor").
Rendered MirrorSphereFloor();
// The glass cube before the chequers; first is its automatic picture
// ("glass_cube_chequers").
Rendered GlassCubeChequers();
// The flat mapped quad without edge anti-aliasing in render flags mode 1;
// first is its picture, and the map record goes to map when given
// ("mapped_quad").
Rendered MappedQuadPicture(LinkRecord* map = nullptr);

}  // namespace golden_scene
