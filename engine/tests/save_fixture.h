// A scratch folder named in Windows form, and an owner window that answers
// the engine's error dialogs and message boxes, for the save tests.
#pragma once

#include <gtest/gtest.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The Windows form of a file in the scratch folder, and its host path.
  std::string path(const std::string& name) const {
    std::string windows = "C:" + (folder_ / name).string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
  }
  std::string host(const std::string& name) const { return (folder_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(host(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(host(name), std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> names() const;

  std::vector<std::string> shown;  // texts of message boxes, "dialog" for each error dialog

 private:
  std::filesystem::path folder_;
  HWND owner_ = 0;
  platform::user::MessageBoxHandler previous_;
};

// A pinned save time, for saves compared byte for byte.
inline DWORD FixedSaveTime() { return 1797584707; }

// Little-endian numbers appended to bytes being built.
void AppendLittle16(std::string& out, uint16_t v);
void AppendLittle32(std::string& out, uint32_t v);

// Media files for the tests: an 8-bit mono WAVE file of `samples` samples
// at 8000 Hz, and a 24-bit BMP file of a colour ramp.
std::string WaveFile(uint32_t samples);
std::string Bmp24File(int width, int height);
