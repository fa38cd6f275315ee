// Region records (RGNDATA, as metafiles carry them) through ExtCreateRegion,
// then the region through the calls that walk it: the result must be a
// sound region that reads back and combines without fault.
#include <platform/gdi.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy with the record's alignment; ExtCreateRegion reads the block
  // field by field and must stay within size.
  std::vector<uint32_t> block((size + 3) / 4 + 1);
  for (size_t i = 0; i < size; ++i) reinterpret_cast<uint8_t*>(block.data())[i] = data[i];
  HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(size), reinterpret_cast<const RGNDATA*>(block.data()));
  if (!region) return 0;
  std::vector<uint8_t> out(GetRegionData(region, 0, nullptr));
  GetRegionData(region, static_cast<DWORD>(out.size()), reinterpret_cast<RGNDATA*>(out.data()));
  HRGN other = CreateEllipticRgn(-50, -50, 150, 100);
  HRGN result = CreateRectRgn(0, 0, 0, 0);
  for (int mode = RGN_AND; mode <= RGN_COPY; ++mode) CombineRgn(result, region, other, mode);
  RECT box;
  GetRgnBox(result, &box);
  PtInRegion(region, 10, 10);
  DeleteObject(region);
  DeleteObject(other);
  DeleteObject(result);
  return 0;
}
