// The material gallery's twelve built-in materials: item n of the gallery
// is a ready-made object-settings record. The library remembers the paths
// of its library and defaults files but reads neither.
#pragma once

#include "geometry/object_settings.h"
#include "images/simple_string.h"

inline constexpr int kGalleryItemCount = 12;

class MaterialLibrary {
 public:
  void SetPaths(const char* libraryPath, const char* defaultsPath);
  const SimpleString& LibraryPath() const { return libraryPath_; }
  const SimpleString& DefaultsPath() const { return defaultsPath_; }

  // Resets the record and its whole mask, sets the values every material
  // shares, then the item's own; 1 for items 0-11, else 0 with only the
  // shared values.
  int Get(int item, ObjectTextSettings* record) const;

 private:
  SimpleString libraryPath_;
  SimpleString defaultsPath_;
};

extern MaterialLibrary TheMaterialLibrary;
