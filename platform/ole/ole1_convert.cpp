// Embedded OLE 1 objects read from their stream layout into a storage.
#include <platform/ole.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kEmbedded = 2;
constexpr DWORD kPresentation = 5;
constexpr DWORD kNoPresentation = 0;
constexpr DWORD kChunk = 1 << 16;
constexpr DWORD kMaxName = 1 << 12;

class Reader {
 public:
  explicit Reader(OLESTREAM* stream) : stream_(stream) {}

  bool dword(DWORD& out) {
    uint8_t b[4];
    if (!bytes(b, 4)) return false;
    out = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<DWORD>(b[3]) << 24);
    return true;
  }
  // Grows the buffer only as bytes arrive, so a false size cannot claim memory.
  bool block(DWORD size, std::vector<uint8_t>& out) {
    out.clear();
    while (out.size() < size) {
      const DWORD n = std::min<DWORD>(kChunk, size - static_cast<DWORD>(out.size()));
      const size_t at = out.size();
      out.resize(at + n);
      if (!bytes(out.data() + at, n)) return false;
    }
    return true;
  }
  // A 32-bit length with its terminating zero, then the characters.
  bool text(std::string& out, HRESULT& fault) {
    DWORD length = 0;
    if (!dword(length)) return false;
    if (length > kMaxName) {
      fault = CONVERT10_E_OLESTREAM_FMT;
      return false;
    }
    std::vector<uint8_t> raw;
    if (!block(length, raw)) return false;
    out.assign(raw.begin(), raw.end());
    if (!out.empty() && out.back() == '\0') out.pop_back();
    return true;
  }

 private:
  bool bytes(void* out, DWORD count) { return stream_->lpstbl->Get(stream_, out, count) == count; }
  OLESTREAM* stream_;
};

void Put32(std::vector<uint8_t>& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  Put32(out, static_cast<DWORD>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

HRESULT WriteStream(IStorage* storage, const char16_t* name, const std::vector<uint8_t>& bytes) {
  IStream* stream = nullptr;
  HRESULT hr = storage->CreateStream(reinterpret_cast<const WCHAR*>(name),
                                     STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &stream);
  if (FAILED(hr)) return hr;
  ULONG written = 0;
  hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Release();
  return hr;
}

// Reads the presentation that follows the object, which nothing here keeps.
HRESULT SkipPresentation(Reader& in) {
  DWORD version = 0;
  DWORD format = 0;
  if (!in.dword(version) || !in.dword(format)) return CONVERT10_E_OLESTREAM_GET;
  if (format == kNoPresentation) return S_OK;
  if (format != kPresentation) return CONVERT10_E_OLESTREAM_FMT;
  std::string kind;
  HRESULT fault = CONVERT10_E_OLESTREAM_GET;
  if (!in.text(kind, fault)) return fault;
  DWORD first = 0;
  DWORD second = 0;
  if (!in.dword(first)) return CONVERT10_E_OLESTREAM_GET;
  // Standard pictures give a width and a height, others a clipboard format.
  const bool standard = kind == "METAFILEPICT" || kind == "BITMAP" || kind == "DIB";
  if (standard && !in.dword(second)) return CONVERT10_E_OLESTREAM_GET;
  DWORD size = 0;
  std::vector<uint8_t> data;
  if (!in.dword(size) || !in.block(size, data)) return CONVERT10_E_OLESTREAM_GET;
  return S_OK;
}

}  // namespace

extern "C" HRESULT OleConvertOLESTREAMToIStorage(LPOLESTREAM stream, IStorage* storage, const void*) {
  if (stream == nullptr || stream->lpstbl == nullptr || stream->lpstbl->Get == nullptr || storage == nullptr)
    return E_INVALIDARG;
  Reader in(stream);
  DWORD version = 0;
  DWORD format = 0;
  if (!in.dword(version) || !in.dword(format)) return CONVERT10_E_OLESTREAM_GET;
  if (format != kEmbedded) return CONVERT10_E_OLESTREAM_FMT;
  std::string className;
  std::string topic;
  std::string item;
  HRESULT fault = CONVERT10_E_OLESTREAM_GET;
  if (!in.text(className, fault) || !in.text(topic, fault) || !in.text(item, fault)) return fault;
  DWORD nativeSize = 0;
  std::vector<uint8_t> native;
  if (!in.dword(nativeSize) || !in.block(nativeSize, native)) return CONVERT10_E_OLESTREAM_GET;
  if (HRESULT hr = SkipPresentation(in); FAILED(hr)) return hr;

  std::vector<uint8_t> ole;
  for (DWORD v : {0x02000001u, 0u, 0u, 0u, 0u}) Put32(ole, v);
  std::vector<uint8_t> compObj;
  Put32(compObj, 0xFFFE0001u);
  Put32(compObj, 0x00000A03u);
  Put32(compObj, 0xFFFFFFFFu);
  compObj.insert(compObj.end(), 16, 0);  // no class id is known for the name
  PutText(compObj, className);
  Put32(compObj, 0);  // no clipboard format
  PutText(compObj, className);
  std::vector<uint8_t> nativeStream;
  Put32(nativeStream, nativeSize);
  nativeStream.insert(nativeStream.end(), native.begin(), native.end());

  if (HRESULT hr = WriteStream(storage, u"\u0001Ole", ole); FAILED(hr)) return hr;
  if (HRESULT hr = WriteStream(storage, u"\u0001CompObj", compObj); FAILED(hr)) return hr;
  return WriteStream(storage, u"\u0001Ole10Native", nativeStream);
}
