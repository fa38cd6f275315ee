// TGA pictures of the kit's filters, through the program's TGA codec and
// its run coder ("Compression Mode" 228 writes run-length packets).
#include "core_pictures.h"

const char* const kKitOptionFile = "ebtga2.ini";
const bool kKitCellsBlueFirst = false;

int KitReadPicture(const std::string& hostPath, KitRaster& raster, KitBandSink*) { return CoreReadPicture(1, hostPath, raster); }

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options) {
  return CoreWritePicture(1, hostPath, raster, options.compression ? 1 : 0);
}

std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string&, const KitRaster&, const KitOptions&) {
  return nullptr;
}
