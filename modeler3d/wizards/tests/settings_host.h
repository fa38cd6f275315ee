// The galleries' tests' settings host, installed while it lives and
// counting what the wizard stores.
#pragma once

#include <map>

#include "galleries/tests/gallery_host_fixture.h"

class SettingsHost : public gallerytest::SettingsHost {
 public:
  SettingsHost() { InstallGalleryHost(this); }
  ~SettingsHost() override { InstallGalleryHost(nullptr); }
  SettingsHost(const SettingsHost&) = delete;
  SettingsHost& operator=(const SettingsHost&) = delete;

  void SetBinarySetting(int id, const void* data, int size) override {
    gallerytest::SettingsHost::SetBinarySetting(id, data, size);
    ++stores[id];
  }

  std::map<int, int> stores;
};
