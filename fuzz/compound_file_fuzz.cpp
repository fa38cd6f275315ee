// Compound-file reader: open the bytes as a storage, walk every storage,
// read every stream, then change one stream and save the file again.
#include <platform/core.h>
#include <platform/ole.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "scratch_file.h"

namespace {

void Walk(IStorage* storage, int depth) {
  if (depth > 32) return;
  IEnumSTATSTG* elements = nullptr;
  if (FAILED(storage->EnumElements(0, nullptr, 0, &elements))) return;
  STATSTG stat{};
  std::vector<uint8_t> buffer(65536);
  while (elements->Next(1, &stat, nullptr) == S_OK) {
    if (stat.type == STGTY_STREAM) {
      IStream* stream = nullptr;
      if (SUCCEEDED(storage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
        ULONG read = 0;
        while (SUCCEEDED(stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &read)) && read > 0) {
        }
        stream->Release();
      }
    } else {
      IStorage* child = nullptr;
      if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child))) {
        Walk(child, depth + 1);
        child->Release();
      }
    }
    CoTaskMemFree(stat.pwcsName);
  }
  elements->Release();
}

std::vector<WCHAR> WideOf(const std::string& text) { return std::vector<WCHAR>(text.begin(), text.end() + 1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("compound_file_fuzz");
  if (!fuzz_scratch::Write(path, data, size)) return 0;
  std::vector<WCHAR> name = WideOf(path);

  IStorage* root = nullptr;
  if (SUCCEEDED(StgOpenStorage(name.data(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root))) {
    Walk(root, 0);
    root->Release();
  }
  if (SUCCEEDED(StgOpenStorage(name.data(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root))) {
    IStream* stream = nullptr;
    const WCHAR added[] = {'F', 'u', 'z', 'z', 0};
    if (SUCCEEDED(root->CreateStream(added, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream))) {
      stream->Write(data, static_cast<ULONG>(size < 5000 ? size : 5000), nullptr);
      stream->Release();
    }
    root->Release();
  }
  ::unlink(path.c_str());
  return 0;
}
