// A filter that records how the host calls it. Built once with every entry
// point (an export filter with only dd_entry) and once with only
// CreateSetup and ImportFile.
#include <cstring>
#include <string>

#include "filters/filter_records.h"
#include "stub_record.h"

namespace fa = filter_abi;

namespace {

// Plays a 2 x 1 picture of 24-bit cells (10, 20, 30) (40, 50, 60) to the host's driver.
int32_t PlayRaster(const fa::FilterCallBlock& call) {
  // The second argument of the driver selects the action: 0 opens with the open block, 2 runs one
  // call block, and -1 closes.
  const fa::DriverEntry driver = call.driver->importEntry;
  fa::CgiOpenBlock open{};
  open.replySize = 64;
  open.driver = call.driver;
  int32_t description[fa::kDescriptionEntries] = {};
  open.description = description;
  if (driver(nullptr, 0, &open) != 0) return 5;
  // Builds one call block: the code at 0, the size of the data after the 16-byte header at 4, the
  // host's user data at 8, then the parameters. Offsets count from the start of the block, so the
  // first parameter is at 16.
  auto run = [&](int32_t code, std::initializer_list<std::pair<size_t, double>> doubles,
                 std::initializer_list<std::pair<size_t, int32_t>> words, size_t size) {
    std::string bytes(size, '\0');
    fa::Write<int32_t>(bytes.data(), 0, code);
    fa::Write<uint32_t>(bytes.data(), 4, static_cast<uint32_t>(size - 16));
    fa::Write<uintptr_t>(bytes.data(), 8, call.userData);
    for (auto [offset, value] : doubles) fa::Write<double>(bytes.data(), offset, value);
    for (auto [offset, value] : words) fa::Write<int32_t>(bytes.data(), offset, value);
    if (code == 1033) {
      // Two cells of three bytes make 6, padded to 8 so that the row ends on a four-byte boundary.
      // Placed at 102, they fill the block exactly to its size of 110.
      const uint8_t cells[8] = {10, 20, 30, 40, 50, 60, 0, 0};
      std::memcpy(bytes.data() + 102, cells, sizeof cells);
    }
    return driver(nullptr, 2, bytes.data());
  };
  int32_t result = run(1, {}, {}, 16) | run(3, {}, {}, 16) | run(4, {}, {}, 16);
  // Raster header: two point records, then the data length and the data.
  result |= run(1034, {{24, 0}, {32, 0}, {48, 2}, {56, 1}}, {{16, -5}, {20, 2}, {72, 28}, {76, 2}, {80, 1}, {84, 24}},
                104);
  // The 2, 1 and 24 at 88, 92 and 96 are the width, height and bits per cell of the data that
  // follows.
  result |= run(1033, {{16, 0}, {24, 1}, {40, 2}, {48, 0}}, {{88, 2}, {92, 1}, {96, 24}}, 110);
  result |= run(5, {}, {}, 16) | run(2, {}, {}, 16);
  // Closes the session even when a call failed. A failed open has already returned 5; a failure
  // after that gives 6.
  driver(nullptr, -1, nullptr);
  return result == 0 ? 0 : 6;
}

}  // namespace

extern "C" {

// Windows unloads a library again if its entry point returns 0 on loading, so this returns 1.
__attribute__((visibility("default"))) int DllMain(unsigned, unsigned reason, void*) {
  StubRecord(reason == 1 ? "load filter" : reason == 0 ? "unload filter" : "thread");
  return 1;
}

// The handle has its top bit set and is negative when read as signed, so a host must compare it
// with 0 and not test for a positive value. It appears as 2147483655 in the record.
__attribute__((visibility("default"))) uint32_t CreateSetup(int32_t a, int32_t b, int32_t c, int32_t d) {
  StubRecord("CreateSetup " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
             std::to_string(d));
  return StubSetting("QND_FILTER_NO_SETUP") ? 0 : 0x80000007u;
}

// The path chooses the behaviour: "raster" plays the picture, "question" uses the progress
// callback, and anything else succeeds at once. Both names and the path must be non-null, since
// they are appended to the record first.
__attribute__((visibility("default"))) int32_t ImportFile(int32_t zero, const char* a, const char* b,
                                                          const char* path, fa::FilterCallBlock* block) {
  StubRecord("ImportFile " + std::to_string(zero) + " '" + a + "' '" + b + "' " + path + " setup " +
             std::to_string(block->importSetup) + " kind " + std::to_string(block->driver->kind) +
             (block->driver->importEntry ? " driver" : " nodriver"));
  const fa::FilterDriverBlock* driver = block->driver;
  if (std::strstr(path, "raster")) return PlayRaster(*block);
  if (std::strstr(path, "question")) {
    StubRecord("question " + std::to_string(driver->progress(driver->status, 2, 0, 0, 0, 0, 0)));
    // A nonzero answer means stop. The step is recorded and 77 returned, a value the host can
    // recognise as coming from here.
    for (int step = 0; step < 3; ++step)
      if (driver->progress(driver->status, 0, 0, step, 0, 0, 0)) {
        StubRecord("stopped at " + std::to_string(step));
        return 77;
      }
  }
  return 0;
}

#ifndef MINIMAL_FILTER
__attribute__((visibility("default"))) int32_t DestroySetup(uint32_t setup) {
  StubRecord("DestroySetup " + std::to_string(setup));
  return 0;
}

// The data must hold at least four bytes, and seven for code 65, which also records bytes 4 to 6.
// Copying the value out avoids any demand on alignment.
__attribute__((visibility("default"))) int32_t EscapeSetup(uint32_t setup, int32_t code, int32_t size, void* data,
                                                           int32_t, int32_t) {
  int32_t value = 0;
  std::memcpy(&value, data, sizeof value);
  std::string line = "EscapeSetup " + std::to_string(setup) + " " + std::to_string(code) + " " +
                     std::to_string(size) + " " + std::to_string(value);
  if (code == 65) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    line += " " + std::to_string(bytes[4]) + " " + std::to_string(bytes[5]) + " " + std::to_string(bytes[6]);
  }
  StubRecord(line);
  return 0;
}

__attribute__((visibility("default"))) int32_t IMSGetFilterVersion() { return 3; }

// Answers the version request with a mark the support library records.
__attribute__((visibility("default"))) int32_t dd_entry(void*, int16_t request, void* block) {
  // Other requests, or a null block, leave the memory untouched and still report success.
  if (request == -2 && block) fa::Write<int32_t>(block, 0, 0x4444);
  return 0;
}
#endif
}
