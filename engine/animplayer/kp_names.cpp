// Unique resource names and the resolution of file names in animation
// files.
#include "animplayer/kp_names.h"

#include "animplayer/kp_instances.h"

#include <platform/profile.h>
#include <qndul50/libload.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kp {
namespace {

// The settings file of the player's default folders and its keys.
constexpr const char* kSettingsFile = "bxanim.ini";
constexpr const char* kFolderSection = "Folders";

struct PseudoFolder {
  const char* prefix;
  const char* key;  // null: no setting
};

constexpr PseudoFolder kPseudoFolders[] = {
    {"*MOVIE*", "Movies"}, {"*ACTOR*", "Actors"}, {"*BKGND*", "Backgrounds"}, {"*WAVE*", "Sounds"},
    {"*MIDI*", "Sounds"},  {"*WIPE*", nullptr},   {"*MAIN*", nullptr},
};

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FilePart(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// The settings file beside the engine, or empty when there is none.
std::string SettingsPath() {
  char path[MAX_PATH] = "";
  std::strcpy(path, kSettingsFile);
  return bxLoadLibrary(BXLIB_LOCATE, path, nullptr) == 0 ? std::string() : std::string(path);
}

std::string* FolderSlot(Context& context, const std::string& prefix) {
  if (prefix == "*MOVIE*") return &context.movieDefaultFolder;
  if (prefix == "*ACTOR*") return &context.actors.defaultFolder;
  if (prefix == "*BKGND*") return &context.backgrounds.defaultFolder;
  if (prefix == "*WAVE*" || prefix == "*MIDI*") return &context.sounds.defaultFolder;
  if (prefix == "*WIPE*") return &context.wipes.defaultFolder;
  return nullptr;
}

}  // namespace

void MakeUniqueName(std::string& name, const std::function<bool(const std::string&)>& taken) {
  bool first = true;
  while (taken(name)) {
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (digits == 0 && !name.empty()) {
      name += first ? "1" : "-";
    } else if (digits < name.size() && name.size() - digits <= 9) {
      name = name.substr(0, digits) + std::to_string(std::stol(name.substr(digits)) + 1);
    } else {
      name += "1";
    }
    first = false;
  }
}

std::string Setting(const char* section, const char* key, const char* fallback) {
  const std::string ini = SettingsPath();
  char value[MAX_PATH] = "";
  if (ini.empty()) return fallback;
  GetPrivateProfileStringA(section, key, fallback, value, sizeof value, ini.c_str());
  return value;
}

bool FileExists(const std::string& path) {
  if (path.empty() || path.size() >= MAX_PATH) return false;
  char buffer[MAX_PATH];
  std::strcpy(buffer, path.c_str());
  return bxOpenEx(buffer, 0x4000) == 1;
}

std::string DefaultFolder(Context& context, const std::string& prefix) {
  std::string* slot = FolderSlot(context, prefix);
  if (slot && !slot->empty()) return *slot;
  std::string ini = SettingsPath();
  if (prefix == "*MAIN*") return FolderOf(ini);
  for (const PseudoFolder& p : kPseudoFolders) {
    if (prefix != p.prefix || !p.key || ini.empty()) continue;
    char value[MAX_PATH] = "";
    GetPrivateProfileStringA(kFolderSection, p.key, "", value, sizeof value, ini.c_str());
    if (slot) *slot = value;
    return value;
  }
  return {};
}

std::string ResolveFileName(Context& context, const std::string& value) {
  std::string name = value;
  for (const PseudoFolder& p : kPseudoFolders) {
    size_t n = std::strlen(p.prefix);
    if (name.compare(0, n, p.prefix) != 0) continue;
    std::string rest = name.substr(n);
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.erase(0, 1);
    if (rest.size() >= 2 && rest[1] == ':') rest = FilePart(rest);
    std::string folder = DefaultFolder(context, p.prefix);
    name = folder.empty() ? rest : WithSlash(folder) + rest;
    break;
  }
  std::string beside = FolderOf(context.sourcePath) + FilePart(name);
  if (!context.sourcePath.empty() && FileExists(beside)) return beside;
  return FileExists(name) ? name : FilePart(name);
}

}  // namespace kp

namespace {

template <typename T>
bool Taken(kp::ResourceList<T>& list, const std::string& name) {
  return list.find(name) != nullptr;
}

}  // namespace

extern "C" void kpMakeUniqueName(LONG kind, LPSTR name) {
  if (!name) return;
  kp::Context& c = kp::ThePlayer().working();
  std::string text = name;
  auto taken = [&](const std::string& n) {
    switch (kind) {
      case kp::kBackgroundResource: return Taken(c.backgrounds, n);
      case kp::kPaletteResource: return Taken(c.palettes, n);
      case kp::kSoundResource: return Taken(c.sounds, n);
      case kp::kActorResource: return Taken(c.actors, n);
      default: return Taken(c.wipes, n);
    }
  };
  kp::MakeUniqueName(text, taken);
  text.resize(std::min<size_t>(text.size(), 63));
  std::strcpy(name, text.c_str());
}

extern "C" void kpResolveFileName(LPSTR text) {
  if (!text) return;
  std::string resolved = kp::ResolveFileName(kp::ThePlayer().working(), text);
  resolved.resize(std::min<size_t>(resolved.size(), MAX_PATH - 1));
  std::strcpy(text, resolved.c_str());
}
