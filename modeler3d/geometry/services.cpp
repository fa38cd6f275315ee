/*
 * Keeps one shared services pointer that starts on an inert object and is never null, so
 * Services() can be dereferenced unchecked.
 */
#include "geometry/services.h"

#include "geometry/core_services.h"

namespace {

CoreGeometryServices inertServices;
GeometryServices* installed = &inertServices;

}  // namespace

void InstallGeometryServices(GeometryServices* services) {
  installed = services != nullptr ? services : &inertServices;
}

GeometryServices& Services() { return *installed; }
