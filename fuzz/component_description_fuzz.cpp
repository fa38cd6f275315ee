// A Component Gallery folder of any bytes: the same bytes as the category
// file "std.cfg" and as one description file, listed, loaded as a
// component and saved again, as the gallery does.
#include <cstdint>
#include <filesystem>
#include <string>

#include <platform/paths.h>

#include "scratch_file.h"
#include "web/components/component_gallery.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = fuzz_scratch::Path("component_gallery");
  std::filesystem::create_directories(folder);
  if (!fuzz_scratch::Write(folder + "/std.cfg", data, size) || !fuzz_scratch::Write(folder + "/item.cfg", data, size))
    return 0;
  bxCComponentGallery gallery;
  gallery.SetFolder(platform::WindowsPath(folder).c_str());
  CString name;
  for (int i = 0; gallery.GetCategoryName(i, name, FALSE); ++i) {
  }
  bxCInternetComponent component;
  if (component.Load(platform::WindowsPath(folder + "/item.cfg").c_str(), "item.cfg"))
    component.Save(platform::WindowsPath(folder + "/saved.cfg").c_str());
  for (bxComponentEntry* entry : gallery.Entries()) gallery.GetComponent(*entry);
  return 0;
}
