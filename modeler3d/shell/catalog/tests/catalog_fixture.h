// What the catalog tests share: catalog files written into a folder of the
// test's own, a group image of a small scene, and a recording stand-in for
// the main frame's model view and document whose insertion runs the group
// reader.
#pragma once

#include <platform/afx.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "catalog_writer.h"
#include "recording_services.h"
#include "shell/catalog/catalog_target.h"

namespace catalogtest {

// A fresh folder under the test's temporary folder: its host path and its
// Windows form (ending in a backslash).
struct Folder {
  std::string host;
  std::string windows;
  std::string Host(const std::string& name) const { return host + "/" + name; }
  std::string Windows(const std::string& name) const { return windows + name; }
};
Folder MakeFolder(const std::string& name);

// A 64 x 64 thumbnail whose pixels depend on the seed.
std::vector<std::uint8_t> Thumbnail(int seed);
// The group image of a scene of `objects` triangles, written by the group
// writer; the scene is emptied afterwards.
std::vector<std::uint8_t> GroupBytes(int objects);

struct Insertion {
  std::vector<std::uint8_t> bytes;
  bool atPoint;
  POINT point;
  int read;
};

class RecordingTarget : public CatalogTarget {
 public:
  bool ModelViewScreenRect(RECT* out) override;
  // Records the stream's bytes and the point, then reads the group into the
  // scene from the start of the stream.
  int InsertGroupFromStream(ByteStream& stream, const POINT* point) override;
  void ShowEmptyCatalogObject() override { ++emptyDialogs; }
  void ShowNotAGroupFile(const char* name) override { notGroupFiles.emplace_back(name); }
  HCURSOR DropCursor() override { return dropCursor; }
  void FocusMainWindow() override { ++focused; }
  bool GetBinarySetting(int id, void* buffer, int size) override;
  bool SetBinarySetting(int id, const void* data, int size) override;

  bool hasModelView = true;
  RECT modelView{300, 0, 800, 600};
  HCURSOR dropCursor = ::LoadCursorA(0, IDC_CROSS);
  std::vector<Insertion> insertions;
  int emptyDialogs = 0;
  std::vector<std::string> notGroupFiles;
  int focused = 0;
  std::map<int, std::vector<std::uint8_t>> settings;
};

class CatalogFixture : public GeometryFixture {
 protected:
  int UndoRecords(int action) const;
};

}  // namespace catalogtest
