#include "shell/profile/settings_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "images/file_path.h"
#include "images/file_stream.h"
#include "images/scene_context.h"
#include "scene/safe_save.h"

namespace {

// Diagnostics the user never sees.
void Diagnose(const char* text) { std::fputs(text, stderr); }

std::uint32_t Word32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void PutWord32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::string InstallFolder() {
  if (g_sceneContext == nullptr) return {};
  const char* folder = g_sceneContext->Path(0).GetText();
  return folder != nullptr ? folder : "";
}

}  // namespace

SettingsStore::SettingsStore(std::string_view fileName)
    : path_(fileName.find('\\') == std::string_view::npos ? InstallFolder() + std::string(fileName)
                                                          : std::string(fileName)) {}

BOOL SettingsStore::Load() {
  items_.clear();
  FileStream file;
  if (file.Open(path_.c_str(), 0) != 0) return FALSE;
  const std::int32_t length = file.Length();
  if (length < 0) return FALSE;
  std::vector<std::uint8_t> bytes(static_cast<size_t>(length));
  if (!bytes.empty() && file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != 0) return FALSE;
  return LoadBytes(bytes);
}

BOOL SettingsStore::LoadBytes(std::span<const std::uint8_t> bytes) {
  items_.clear();
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != 'R') {
    Diagnose("Invalid profile file ID.\n");
    return FALSE;
  }
  size_t at = 2;
  while (bytes.size() - at >= 8) {
    const std::uint32_t id = Word32(&bytes[at]);
    const std::uint32_t size = Word32(&bytes[at + 4]);
    at += 8;
    // A size beyond the end is a damaged or truncated record: nothing after
    // it can be trusted to start where it seems to.
    if (id == 0 || size > bytes.size() - at) break;
    Set(static_cast<std::int32_t>(id), &bytes[at], static_cast<std::int32_t>(size));
    at += size;
  }
  return TRUE;
}

std::vector<std::uint8_t> SettingsStore::Bytes() const {
  std::vector<std::uint8_t> out{'P', 'R'};
  for (const SettingItem& item : items_) {
    if (item.id == 0) continue;
    PutWord32(out, static_cast<std::uint32_t>(item.id));
    PutWord32(out, static_cast<std::uint32_t>(item.size()));
    out.insert(out.end(), item.data.begin(), item.data.end());
  }
  return out;
}

BOOL SettingsStore::Save() const {
  FilePath target;
  if (target.Set(path_.c_str()) == nullptr) return FALSE;
  const std::vector<std::uint8_t> bytes = Bytes();
  return SaveStreamSafely(target, [&bytes](ByteStream& stream) {
           return stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
         }) == 1
             ? TRUE
             : FALSE;
}

BOOL SettingsStore::Get(std::int32_t id, void* buffer, std::int32_t size) const {
  const SettingItem* item = Find(id);
  if (item == nullptr || item->data.empty() || item->size() != size || buffer == nullptr) return FALSE;
  std::memcpy(buffer, item->data.data(), item->data.size());
  return TRUE;
}

BOOL SettingsStore::Set(std::int32_t id, const void* data, std::int32_t size) {
  if (id == 0 || size < 0 || (size > 0 && data == nullptr)) return FALSE;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  SettingItem* item = FindItem(id);
  try {
    if (item != nullptr) {
      item->data.clear();
      item->data.shrink_to_fit();
      item->data.assign(bytes, bytes + size);
    } else {
      SettingItem fresh{id, std::vector<std::uint8_t>(bytes, bytes + size)};
      items_.push_back(std::move(fresh));
    }
  } catch (const std::bad_alloc&) {
    Diagnose("PROFILE ERROR: Out of memory!\n");
    return FALSE;
  }
  return TRUE;
}

int SettingsStore::GetSize(std::int32_t id) const {
  const SettingItem* item = Find(id);
  return item != nullptr ? item->size() : 0;
}

const SettingItem* SettingsStore::Find(std::int32_t id) const {
  if (id == 0) return nullptr;
  const auto found = std::find_if(items_.begin(), items_.end(), [id](const SettingItem& i) { return i.id == id; });
  return found != items_.end() ? &*found : nullptr;
}

SettingItem* SettingsStore::FindItem(std::int32_t id) { return const_cast<SettingItem*>(std::as_const(*this).Find(id)); }
