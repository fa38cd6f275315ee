// LoadBitmapA and LoadImageA over the packed DIBs of bitmap resources and
// .bmp files.
#include "user/images/host_file.h"
#include "user/images/packed_dib.h"

#include <platform/core.h>
#include <platform/user/images.h>
#include <platform/user/cursors.h>

namespace {

// Gives a view of the loaded resource itself, not a copy. A resource that is not found and one of
// zero size both come back empty, so the caller needs one test for both.
std::span<const BYTE> ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type) {
  HRSRC found = FindResourceA(module, name, type);
  if (!found) return {};
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  return {bytes, SizeofResource(module, found)};
}

HBITMAP FromResource(HINSTANCE module, LPCSTR name, const platform::user::BitmapOptions& options) {
  // Module 0 names the system's OBM_* bitmaps, which are not provided.
  if (!module || !name) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  std::span<const BYTE> dib = ResourceBytes(module, name, RT_BITMAP);
  if (dib.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  return platform::user::CreateBitmapFromPackedDib(dib, options);
}

HBITMAP FromFile(LPCSTR path, const platform::user::BitmapOptions& options) {
  auto file = platform::user::ReadWholeFile(path);
  // No error is set here because ReadWholeFile has already left one; only bytes that are not a
  // .bmp get ERROR_INVALID_DATA below.
  if (!file) return 0;
  std::vector<BYTE> dib = platform::user::PackedDibOfBmpFile(*file);
  if (dib.empty()) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  return platform::user::CreateBitmapFromPackedDib(dib, options);
}

}  // namespace

extern "C" {

// Default options mean a device bitmap at the picture's own size with its colours unchanged.
HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name) { return FromResource(module, name, {}); }

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags) {
  // Negative sizes must stop here: CreateBitmapFromPackedDib takes any size not above 0 as the
  // picture's own and would accept them silently.
  if (!name || width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  switch (type) {
    case IMAGE_BITMAP: {
      platform::user::BitmapOptions options;
      options.dibSection = flags & LR_CREATEDIBSECTION;
      options.width = width;
      options.height = height;
      options.map3dColors = flags & LR_LOADMAP3DCOLORS;
      options.transparent = flags & LR_LOADTRANSPARENT;
      // With LR_LOADFROMFILE the name is a path and the module plays no part.
      return flags & LR_LOADFROMFILE ? FromFile(name, options) : FromResource(module, name, options);
    }
    // Icon and cursor handles belong to the window manager; pictures for
    // them from files are not taken yet.
    case IMAGE_ICON:
      if (!(flags & LR_LOADFROMFILE)) return LoadIconA(module, name);
      // Leaving the switch leads to the shared ERROR_NOT_SUPPORTED ending; an unknown type returns
      // earlier with its own error.
      break;
    case IMAGE_CURSOR:
      if (!(flags & LR_LOADFROMFILE)) return LoadCursorA(module, name);
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
  SetLastError(ERROR_NOT_SUPPORTED);
  return 0;
}

}  // extern "C"
