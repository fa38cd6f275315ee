// The callbacks of the device driver's dispatch table, each given one CGI
// function block whose reads stay within the length it declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "filters/filter_records.h"

class MetaPictureBuilder;

// One function block: 16 bytes of header and the parameters' length.
class CgiBlock {
 public:
  CgiBlock(uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Size() const { return size_; }
  uint8_t* Data() const { return data_; }
  bool Has(size_t offset, size_t bytes) const { return offset <= size_ && bytes <= size_ - offset; }
  template <class T>
  T Get(size_t offset, T otherwise = T{}) const {
    return Has(offset, sizeof(T)) ? filter_abi::Read<T>(data_, offset) : otherwise;
  }
  uint32_t Length() const { return filter_abi::Read<uint32_t>(data_, filter_abi::kCgiLength); }
  MetaPictureBuilder* Builder() const {
    return reinterpret_cast<MetaPictureBuilder*>(filter_abi::Read<uintptr_t>(data_, filter_abi::kCgiUserData));
  }

 private:
  uint8_t* data_;
  size_t size_;
};

// Device state values; bit 128 marks a defaults replacement on top.
namespace device_state {
inline constexpr int32_t kNoDevice = -1;
inline constexpr int32_t kClosed = 1;
inline constexpr int32_t kOpen = 2;
inline constexpr int32_t kInPicture = 4;
inline constexpr int32_t kInBody = 8;
inline constexpr int32_t kPictureEnded = 16;
inline constexpr int32_t kInFigure = 32;
inline constexpr int32_t kDefaultsReplacement = 128;
}  // namespace device_state

// Device state shared by the callbacks.
int32_t& DeviceStateValue();
void SetDeviceStateValue(int32_t value);
void StoreVdcExtent(const double corners[6]);
void StoreBackground(const uint8_t rgb[3]);

// Content callbacks.
void BeginPicture(const CgiBlock& block);
void EndPicture(const CgiBlock& block);
void BeginSegment(const CgiBlock& block);
void EndSegment(const CgiBlock& block);
void BeginFigure(const CgiBlock& block);
void EndFigure(const CgiBlock& block);
void SetVdcExtent(const CgiBlock& block);
void SetDeviceViewport(const CgiBlock& block);
void SetViewportSpecMode(const CgiBlock& block);
void Polyline(const CgiBlock& block);
void Polygon(const CgiBlock& block);
void PolygonSet(const CgiBlock& block);
void Text(const CgiBlock& block);
void AppendText(const CgiBlock& block);
void CellArray(const CgiBlock& block);
void DrawingPrimitive(const CgiBlock& block);
void ColourTable(const CgiBlock& block);
