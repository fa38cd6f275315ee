// Function blocks for the device driver, and links that record the message
// pump, for the driver and picture model tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "filters/cgi_driver.h"
#include "filters/filter_links.h"
#include "filters/filter_records.h"
#include "filters/meta_picture_builder.h"

// One CGI function block: code, parameter length, user data, parameters.
class Cgi {
 public:
  Cgi(int32_t code, MetaPictureBuilder* builder, size_t params = 0) : bytes_(16 + params) {
    filter_abi::Write<int32_t>(bytes_.data(), 0, code);
    filter_abi::Write<uintptr_t>(bytes_.data(), 8, reinterpret_cast<uintptr_t>(builder));
    Sync();
  }
  template <class T>
  Cgi& Put(size_t offset, T value) {
    if (offset + sizeof value > bytes_.size()) bytes_.resize(offset + sizeof value);
    filter_abi::Write<T>(bytes_.data(), offset, value);
    Sync();
    return *this;
  }
  Cgi& PutBytes(size_t offset, const void* data, size_t size) {
    if (offset + size > bytes_.size()) bytes_.resize(offset + size);
    std::memcpy(bytes_.data() + offset, data, size);
    Sync();
    return *this;
  }
  // A point record (x, y, edge flag) at the offset.
  Cgi& Point(size_t offset, double x, double y, int16_t edge = 0) {
    Put(offset, x).Put(offset + 8, y).Put<int32_t>(offset + 16, edge);
    return Put<int32_t>(offset + 20, 0);
  }
  int32_t Run() { return CgiDriverEntry(nullptr, 2, bytes_.data()); }

 private:
  void Sync() { filter_abi::Write<uint32_t>(bytes_.data(), 4, static_cast<uint32_t>(bytes_.size() - 16)); }
  std::vector<uint8_t> bytes_;
};

class RecordingLinks : public FilterLinks {
 public:
  ImageBase* GetActiveViewSurface() override { return surface; }
  int PumpPendingMessages() override {
    ++pumps;
    return abortAtPump && pumps >= abortAtPump ? 1 : 0;
  }
  std::string FiltersFolder() override { return folder; }
  ImageBase* surface = nullptr;
  int pumps = 0;
  int abortAtPump = 0;
  std::string folder;
};

// Opens a device whose driver block answers progress with 0.
class OpenDevice {
 public:
  explicit OpenDevice(uint32_t replySize = 256) {
    open.replySize = replySize;
    open.secondSize = 64;
    open.driver = &driver;
    open.description = description;
    opened = CgiDriverEntry(nullptr, 0, &open);
  }
  ~OpenDevice() { CgiDriverEntry(nullptr, -1, nullptr); }
  filter_abi::FilterDriverBlock driver{};
  filter_abi::CgiOpenBlock open{};
  int32_t description[filter_abi::kDescriptionEntries];
  int32_t opened = 0;
};
