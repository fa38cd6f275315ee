// Property-set reader: read the bytes as a set from a stream, then write
// what was read and read it again.
#include <platform/ole.h>
#include <qndul50/propset.h>

#include <cstdlib>

namespace {

// Reads the input as a property set from a stream in a temporary compound file; a set that reads
// must also write and read back, or the process aborts. One stream serves all three passes,
// rewound before each.
IStream* ScratchStream(IStorage*& storage) {
  static const WCHAR kName[] = {'S', 'e', 't', 0};
  constexpr DWORD kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  IStream* stream = nullptr;
  if (FAILED(StgCreateDocfile(nullptr, kMode, 0, &storage))) std::abort();
  if (FAILED(storage->CreateStream(kName, kMode, 0, 0, &stream))) std::abort();
  return stream;
}

void Rewind(IStream* stream) {
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IStorage* storage = nullptr;
  IStream* stream = ScratchStream(storage);
  stream->Write(data, static_cast<ULONG>(size), nullptr);
  Rewind(stream);
  bxCPropertySet set;
  if (set.ReadFromStream(stream)) {
    ULARGE_INTEGER zero{};
    // Without this, the tail of an input longer than the rewritten set would stay behind it.
    stream->SetSize(zero);
    Rewind(stream);
    if (!set.WriteToStream(stream)) std::abort();
    Rewind(stream);
    bxCPropertySet again;
    if (!again.ReadFromStream(stream)) std::abort();
  }
  // The stream is released before the storage that holds it.
  stream->Release();
  storage->Release();
  return 0;
}
