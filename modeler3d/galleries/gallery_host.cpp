/*
 * Keeps one installed host pointer, not owned here, and falls back to a default GalleryHost, so
 * callers of TheGalleryHost need no null check.
 */
#include "galleries/gallery_host.h"

#include "animation/housekeeping.h"

namespace {

GalleryHost*& Installed() {
  static GalleryHost* installed = nullptr;
  return installed;
}

}  // namespace

bool GalleryHost::HasAnimation() { return HasVisibleAnimatedObject() != 0; }

void InstallGalleryHost(GalleryHost* host) { Installed() = host; }

GalleryHost& TheGalleryHost() {
  static GalleryHost standIn;
  GalleryHost* installed = Installed();
  return installed ? *installed : standIn;
}
