// The renderer's settings file, its font cache file and its module start.
#include "vkrender/drw_settings.h"

#include <platform/files.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/profile.h>
#include <qndul50/libload.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <cstring>

#include "vkrender/drw_fonts.h"

namespace {

constexpr SIZE_T kHeapSize = 0x10000;

struct Module {
  HINSTANCE instance = 0;
  HANDLE heap = 0;
};

Module g_module;

bool LastWrite(const std::string& path, FILETIME& time) {
  WIN32_FIND_DATAA data{};
  HANDLE find = FindFirstFileA(path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  time = data.ftLastWriteTime;
  return true;
}

bool Older(const FILETIME& a, const FILETIME& b) {
  return a.dwHighDateTime < b.dwHighDateTime || (a.dwHighDateTime == b.dwHighDateTime && a.dwLowDateTime < b.dwLowDateTime);
}

}  // namespace

bool drwDataSettings(std::string* folder, std::string* prolog) {
  char ini[MAX_PATH] = "qnddraw.ini";
  if (bxLoadLibrary(BXLIB_LOCATE, ini, nullptr) == 0) return false;
  char value[MAX_PATH] = "";
  if (folder != nullptr) {
    GetPrivateProfileStringA("Data", "path", "", value, sizeof value, ini);
    *folder = value;
    // Without a folder of its own, the data files sit beside the settings file.
    if (folder->empty()) {
      std::string path = ini;
      size_t slash = path.find_last_of("/\\");
      *folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
  }
  if (prolog != nullptr) {
    GetPrivateProfileStringA("PSProlog", "default", "PROLOG.VKP", value, 14, ini);
    *prolog = value;
  }
  return true;
}

std::string drwFontCachePath() {
  char folder[MAX_PATH] = "";
  UINT length = GetWindowsDirectoryA(folder, sizeof folder);
  if (length == 0 || length >= sizeof folder) return {};
  return std::string(folder) + "\\FONTS.VKI";
}

HGLOBAL drwReadFontCache() {
  std::string path = drwFontCachePath();
  if (path.empty()) return 0;
  FILETIME cache{}, engine{};
  char module[MAX_PATH] = "";
  HMODULE self = g_module.instance != 0 ? g_module.instance : GetModuleHandleA("qnden50");
  if (!LastWrite(path, cache) || GetModuleFileNameA(self, module, sizeof module) == 0 ||
      !LastWrite(module, engine) || Older(cache, engine))
    return 0;
  LONG size = 0;
  void* bytes = bxGetFileToPtr(path.c_str(), &size);
  if (bytes == nullptr) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size) + 4);
  if (auto* out = static_cast<uint8_t*>(block != 0 ? GlobalLock(block) : nullptr)) {
    uint32_t length = static_cast<uint32_t>(size);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(length >> (8 * i));
    std::memcpy(out + 4, bytes, size);
    GlobalUnlock(block);
  }
  bxDisposPtr(bytes);
  return block;
}

bool drwWriteFontCache(HGLOBAL block) {
  std::string path = drwFontCachePath();
  if (path.empty() || block == 0) return false;
  const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
  SIZE_T size = GlobalSize(block);
  if (data == nullptr) return false;
  // Written beside the cache and renamed over it, so a reader never meets
  // half a file.
  std::string temporary = path + ".new";
  bool written = size > 4 && size - 4 <= 0x7FFFFFFF &&
                 bxCreateFileFromPtr(temporary.c_str(), data + 4, static_cast<LONG>(size - 4));
  GlobalUnlock(block);
  if (written && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(temporary.c_str());
  return false;
}

HANDLE drwPrivateHeap() { return g_module.heap; }

HANDLE drwResetPrivateHeap() {
  if (g_module.heap != 0) HeapDestroy(g_module.heap);
  g_module.heap = HeapCreate(0, kHeapSize, kHeapSize);
  return g_module.heap;
}

LONG drwModuleInit(HINSTANCE instance, DWORD reason) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module.instance = instance;
    drwResetPrivateHeap();
  } else if (reason == DLL_PROCESS_DETACH) {
    drwUnloadFontList();
    if (g_module.heap != 0) HeapDestroy(g_module.heap);
    g_module = Module{};
  }
  return 1;
}
