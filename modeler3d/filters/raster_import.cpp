#include "filters/cell_array_image.h"
#include "filters/filter_links.h"
#include "filters/meta_picture_builder.h"
#include "images/view_messages.h"

int32_t RunRasterImport(int format, const char* path, std::unique_ptr<FilterCodec>* image) {
  image->reset();
  const char* filterName = ImportFilterName(format);
  if (!filterName) return filter_result::kNotLoaded;
  MetaPictureBuilder builder(import_mode::kRaster);
  builder.SetSourceName(path);
  const std::string filterPath = Links().FiltersFolder() + filterName;
  // Busy state with the wait cursor (12) and its end (13) on the active view.
  Links().Notify(kViewStatusBeginBusy);
  int32_t result = RunImportFilter(Links().MainWindow(), Links().MainInstance(), &builder, filterPath.c_str(), path);
  // A filter that answered success without sending a raster made no picture.
  if (result == 0 && !builder.GetCellArrayImage()) result = 1;
  if (result == 0) {
    if (builder.ColourTable()) builder.GetCellArrayImage()->SetColourTable(builder.ColourTable());
    *image = builder.TakeCellArrayImage();
  }
  Links().Notify(kViewStatusEndBusy);
  return result;
}
