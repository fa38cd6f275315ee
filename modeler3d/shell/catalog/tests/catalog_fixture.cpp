/*
 * Builds the tests' folders, thumbnails and group images, and records what the catalog asks of its
 * target. GroupBytes writes its objects through the shared selection manager and model store, then
 * resets the store, so it also discards whatever scene a test had built. RecordingTarget hands an
 * inserted stream to the group reader, which fills the scene again; a test therefore calls
 * GroupBytes before it inserts.
 */
#include "catalog_fixture.h"

#include <platform/files.h>

#include <cstdlib>
#include <filesystem>

#include "geometry/model_reset.h"
#include "geometry/selection_manager.h"
#include "images/host_files.h"
#include "images/memory_stream.h"
#include "model_builder.h"
#include "scene/group_stream.h"

namespace catalogtest {

Folder MakeFolder(const std::string& name) {
  // QND_TEST_TMP must be set, as a null cannot become a std::string.
  const std::string host = std::string(std::getenv("QND_TEST_TMP")) + "/" + name;
  std::filesystem::remove_all(host);
  std::filesystem::create_directories(host);
  return {host, WindowsFolderName(host)};
}

std::vector<std::uint8_t> Thumbnail(int seed) {
  return EightBitBmp(64, 64, CubePalette(), [seed](int x, int y) {
    // The remainder keeps the index within 0 to 215; seed 1 at (10, 20) gives 30 + 100 + 17 = 147.
    return static_cast<std::uint8_t>((x * 3 + y * 5 + seed * 17) % 216);
  });
}

std::vector<std::uint8_t> GroupBytes(int objects) {
  for (int i = 0; i < objects; ++i) {
    const float x = static_cast<float>(i) * 2.0f;
    BuildModel({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}}, {{0, 1, 2}});
  }
  TheSelectionManager().SelectAll();
  MemoryStream out;
  std::vector<std::uint8_t> bytes;
  // Zero is success; on failure the result stays empty, and the store is still reset.
  if (WriteGroupStream(out) == 0) bytes.assign(out.GetData(), out.GetData() + out.GetSize());
  ResetModelStore();
  return bytes;
}

bool RecordingTarget::ModelViewScreenRect(RECT* out) {
  *out = modelView;
  return hasModelView;
}

int RecordingTarget::InsertGroupFromStream(ByteStream& stream, const POINT* point) {
  Insertion insertion{{}, point != nullptr, point ? *point : POINT{}, 0};
  insertion.bytes.resize(static_cast<std::size_t>(stream.Length()));
  stream.Read(insertion.bytes.data(), static_cast<std::uint32_t>(insertion.bytes.size()));
  // Recording the bytes consumed the stream, so the group reader needs it rewound.
  stream.SeekRead(0, 0);
  insertion.read = ReadGroupStream(stream, 1);
  insertions.push_back(insertion);
  return insertion.read;
}

bool RecordingTarget::GetBinarySetting(int id, void* buffer, int size) {
  const auto found = settings.find(id);
  if (found == settings.end() || static_cast<int>(found->second.size()) != size) return false;
  std::copy(found->second.begin(), found->second.end(), static_cast<std::uint8_t*>(buffer));
  return true;
}

bool RecordingTarget::SetBinarySetting(int id, const void* data, int size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  settings[id].assign(bytes, bytes + size);
  return true;
}

int CatalogFixture::UndoRecords(int action) const {
  int n = 0;
  for (const RecordedCall& call : services.calls)
    if (call.name == "RecordUndo" && call.code == action) ++n;
  return n;
}

}  // namespace catalogtest
