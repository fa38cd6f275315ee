// The profile of binary settings as the application uses it, until the
// settings store lands: blocks of bytes by 32-bit id, read and written
// whole ("PR", then id, size and data per record).
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "images/host_files.h"

class SettingsStore {
 public:
  explicit SettingsStore(const char* fileName) : path_(fileName ? fileName : "") {}
  const std::string& FilePathName() const { return path_; }

  int Load() {
    std::ifstream in(HostFileName(path_.c_str()), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && bytes.empty()) return 0;
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != 'R') return 0;
    std::size_t at = 2;
    while (bytes.size() - at >= 8) {
      std::uint32_t id = 0, size = 0;
      std::memcpy(&id, &bytes[at], 4);
      std::memcpy(&size, &bytes[at + 4], 4);
      at += 8;
      if (id == 0 || size > bytes.size() - at) break;
      Set(static_cast<std::int32_t>(id), &bytes[at], static_cast<int>(size));
      at += size;
    }
    return 1;
  }
  int Save() const {
    std::ofstream out(HostFileName(path_.c_str()), std::ios::binary | std::ios::trunc);
    out.write("PR", 2);
    for (const auto& [id, data] : items_) {
      const std::uint32_t head[2] = {static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(data.size())};
      out.write(reinterpret_cast<const char*>(head), sizeof head);
      out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    return out.good() ? 1 : 0;
  }
  int Get(std::int32_t id, void* buffer, int size) const {
    for (const auto& [key, data] : items_)
      if (key == id && id != 0 && !data.empty() && static_cast<int>(data.size()) == size) {
        std::memcpy(buffer, data.data(), data.size());
        return 1;
      }
    return 0;
  }
  int Set(std::int32_t id, const void* data, int size) {
    if (id == 0 || size < 0) return 0;
    const auto* bytes = static_cast<const char*>(data);
    std::vector<char> copy(bytes, bytes + size);
    for (auto& [key, old] : items_)
      if (key == id) {
        old = std::move(copy);
        return 1;
      }
    items_.emplace_back(id, std::move(copy));
    return 1;
  }
  int GetSize(std::int32_t id) const {
    for (const auto& [key, data] : items_)
      if (key == id && id != 0) return static_cast<int>(data.size());
    return 0;
  }

 private:
  std::string path_;
  std::vector<std::pair<std::int32_t, std::vector<char>>> items_;
};
