#include "raster/row_buffers.h"

std::vector<std::uint8_t> ColourRow;
std::vector<std::uint16_t> DepthRow;
std::vector<std::uint16_t> SurfaceIdRow;
std::vector<std::uint16_t> CoverageRow;
std::vector<RecordLink*> FragmentRow;
bool FragmentsPresent = false;
int RowFirstPixel = 0;
int RowLastPixel = -1;
int TouchedFirst = 0;
int TouchedLast = -1;
int CurrentRow = 8000;
std::uint16_t DepthTolerance = 32;

void SizeRowBuffers(int width) {
  const auto n = static_cast<std::size_t>(width > 0 ? width : 0);
  ColourRow.assign(n * 4, 0);
  DepthRow.assign(n, 0xFFFF);
  SurfaceIdRow.assign(n, 0xFFFF);
  CoverageRow.assign(n + 1, 0);
  FragmentRow.assign(n, nullptr);
  FragmentsPresent = false;
  RowFirstPixel = 0;
  RowLastPixel = width - 1;
  TouchedFirst = 0;
  TouchedLast = width - 1;
}
