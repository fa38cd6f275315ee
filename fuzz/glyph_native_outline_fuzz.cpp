// Feeds arbitrary bytes to the reader of the system's native glyph outline records (polygon headers with line and quadratic spline records),
// as a glyph build hands them on to the mesh builder.
#include <cstdint>
#include <memory>
#include <span>

#include "font_library_leaks.h"
#include "solids/mesh_builder.h"
#include "solids/text_fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<TextFont> font = [] {
    FontDescription d;
    d.faceName = "DejaVu Sans";
    d.pointSize = 72;
    return CreateTextFont(d, 0);
  }();
  MeshBuilder builder;
  font->DecodeNativeOutline(std::span<const std::uint8_t>(data, size), builder, 0);
  return 0;
}
