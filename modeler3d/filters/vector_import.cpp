/*
 * Takes a vector file from detection to converted pictures: the detected filter fills a new
 * MetaPictureBuilder, which is converted only if the filter answers 0. Links supplies the filter
 * folder and receives the notices around the work.
 */
#include <memory>
#include <string>

#include "filters/filter_host.h"
#include "filters/filter_links.h"
#include "filters/import_filter_detection.h"
#include "filters/meta_conversion.h"
#include "filters/meta_picture_builder.h"
#include "images/view_messages.h"

int32_t ImportModeForFilter(const std::string& filterName) {
  return filterName == "imPS_2.flt" ? import_mode::kPostScript : import_mode::kVector;
}

int32_t RunVectorImport(const char* path) {
  FilterLinks& links = Links();
  const std::string folder = links.FiltersFolder();
  std::string filterName;
  // An unrecognised file also returns 0, before any notice is sent, so 0 does not prove that
  // something was imported.
  if (!DetectImportFilter(folder.c_str(), path, &filterName) || filterName.empty()) return 0;
  auto builder = std::make_unique<MetaPictureBuilder>(ImportModeForFilter(filterName));
  const std::string filterPath = folder + filterName;
  links.Notify(kViewStatusBeginBusy);
  links.Notify(kViewStatusImportedObjectName);
  const int32_t result =
      RunImportFilter(links.MainWindow(), links.MainInstance(), builder.get(), filterPath.c_str(), path);
  if (result == 0) ConvertImportedPictures(*builder);
  // Sent after a failed import too, so that each busy notice is paired.
  links.Notify(kViewStatusEndBusy);
  return result;
}
