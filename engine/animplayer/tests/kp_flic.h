// A small FLI or FLC animation made byte by byte for the tests.
#pragma once

#include "animplayer/tests/kp_writer.h"

#include <cstring>
#include <vector>

namespace kptest {

// An FLC of 16 x 8 pixels or an FLI (always 320 x 200) of four frames;
// every frame changes one colour and a few pixels. FLI colours stay below
// 16 of their 64 levels, where widening them by a shift of two and by
// repeating their top bits agree.
inline std::vector<uint8_t> Flic(bool flc) {
  kptest::Writer w;
  const int frames = 4, width = flc ? 16 : 320, height = flc ? 8 : 200;
  w.u32(0).u16(flc ? 0xAF12 : 0xAF11).u16(frames).u16(width).u16(height).u16(8).u16(0).u32(flc ? 100 : 7);
  while (w.bytes().size() < 128) w.u8(0);
  auto chunk = [&](uint16_t type, const std::vector<uint8_t>& data) {
    kptest::Writer c;
    c.u32(static_cast<uint32_t>(data.size() + 6)).u16(type).raw(data);
    return c.bytes();
  };
  auto level = [&](int v8) { return static_cast<uint8_t>(flc ? v8 : v8 / 4); };
  for (int f = 0; f < frames; ++f) {
    kptest::Writer colours, pixels;
    if (f == 0) {
      colours.u16(1).u8(0).u8(4);
      for (int i = 0; i < 4; ++i) colours.u8(level(16 * i)).u8(level(48)).u8(level(60 - 12 * i));
      for (int y = 0; y < height; ++y) {
        pixels.u8(0);
        for (int x0 = 0; x0 < width; x0 += 16) {
          pixels.u8(static_cast<uint8_t>(-16));
          for (int x = x0; x < x0 + 16; ++x) pixels.u8(static_cast<uint8_t>((x / 2 + y) % 4));
        }
      }
    } else {
      colours.u16(1).u8(static_cast<uint8_t>(f)).u8(1).u8(level(60)).u8(level(16 * f)).u8(0);
      if (flc) {
        // One line: skip to line 2f - 1, one packet of one word at x = 3.
        pixels.u16(1).u16(static_cast<uint16_t>(0x10000 - (2 * f - 1))).u16(1).u8(3).u8(1).u8(0).u8(static_cast<uint8_t>(f));
      } else {
        // Line 2f - 1: one run of three pixels of colour f at x = 5.
        pixels.u16(static_cast<uint16_t>(2 * f - 1)).u16(1).u8(1).u8(5).u8(static_cast<uint8_t>(-3)).u8(static_cast<uint8_t>(f));
      }
    }
    std::vector<uint8_t> a = chunk(flc ? 4 : 11, colours.bytes());
    std::vector<uint8_t> b = chunk(f == 0 ? 15 : (flc ? 7 : 12), pixels.bytes());
    w.u32(static_cast<uint32_t>(16 + a.size() + b.size())).u16(0xF1FA).u16(2).u32(0).u32(0).raw(a).raw(b);
  }
  std::vector<uint8_t> bytes = w.bytes();
  const uint32_t total = static_cast<uint32_t>(bytes.size());
  std::memcpy(bytes.data(), &total, 4);
  return bytes;
}

}  // namespace kptest
