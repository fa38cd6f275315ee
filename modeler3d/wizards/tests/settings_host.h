// The galleries' host keeping binary settings in memory, for the wizard's
// tests: what the wizard stores and what a test stored before.
#pragma once

#include <cstring>
#include <map>
#include <vector>

#include "galleries/gallery_host.h"

class SettingsHost : public GalleryHost {
 public:
  SettingsHost() { InstallGalleryHost(this); }
  ~SettingsHost() override { InstallGalleryHost(nullptr); }
  SettingsHost(const SettingsHost&) = delete;
  SettingsHost& operator=(const SettingsHost&) = delete;

  bool GetBinarySetting(int id, void* buffer, int size) override {
    const auto found = settings.find(id);
    if (found == settings.end() || static_cast<int>(found->second.size()) != size) return false;
    std::memcpy(buffer, found->second.data(), found->second.size());
    return true;
  }
  void SetBinarySetting(int id, const void* data, int size) override {
    const auto* bytes = static_cast<const char*>(data);
    settings[id].assign(bytes, bytes + size);
    ++stores[id];
  }

  std::map<int, std::vector<char>> settings;
  std::map<int, int> stores;
};
