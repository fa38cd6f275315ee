// The per-map steps of the environment and mirror passes: whether a map's
// owners are in view (and, for an automatic environment picture, the window
// of the screen it is rendered for) and the preparation of its picture.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/link_records.h"
#include "images/image_registry.h"

// The owner and every object below it, in walk order; the owner is current
// again afterwards.
std::vector<std::int16_t> ScopeObjects(std::int16_t owner);
// Whether the object is a mesh with a model whose layers carry the map; a
// mesh is left current.
bool CarriesMap(std::int16_t handle, std::uint32_t kindMask, const LinkRecord& map);

// The kind-3 picture window of a link (0, 0, last column, last row), kept
// for the render in progress; a first value below 0, also for a link not yet
// measured, stands for the whole viewport.
float* MapPictureWindow(std::uint16_t link);
void ForgetMapPictureWindows();

// 0 when an object of the map's scope that carries it is in view or crosses
// the eye plane (the map needs building), 1 when none is. For a kind-3 map
// in the first sub-pass it also sets the map's picture window.
int TestMapOwnersInView(std::uint32_t kindMask, LinkRecord* map, int firstSubPass);

// Brings the target picture to what the map renders into: the partner's
// window of the source copied in, or black at the size of the picture
// window; in sub-pass 1 it sets the mirroring options from the partner's
// coordinate range. -1 to skip a map without target or usable source.
int PrepareMapPicture(int subPass, int mode, const ImageHandle* source, const ImageHandle* target,
                      const LinkRecord* map, const LinkRecord* partner);
