// IStream over a stream element of an open compound file.
#include <platform/ole.h>

#include "ole/document.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::ole {
namespace {

class Stream final : public IStream {
 public:
  Stream(std::shared_ptr<Document> document, Node& node, DWORD mode)
      : document_(std::move(document)), node_(node), mode_(mode) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IStream*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (read) *read = 0;
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    if (!buffer && count) return STG_E_INVALIDPOINTER;
    if (!CanRead(mode_)) return STG_E_ACCESSDENIED;
    size_t got = 0;
    HRESULT hr = document_->file->read(node_, position_, std::span(static_cast<uint8_t*>(buffer), count), got);
    position_ += got;
    if (read) *read = static_cast<ULONG>(got);
    return hr;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (written) *written = 0;
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    if (!buffer && count) return STG_E_INVALIDPOINTER;
    if (!WantsWrite(mode_)) return STG_E_ACCESSDENIED;
    HRESULT hr = document_->file->write(node_, position_, std::span(static_cast<const uint8_t*>(buffer), count));
    if (FAILED(hr)) return hr;
    position_ += count;
    if (written) *written = count;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    int64_t base;
    switch (origin) {
      case STREAM_SEEK_SET:
        base = 0;
        break;
      case STREAM_SEEK_CUR:
        base = static_cast<int64_t>(position_);
        break;
      case STREAM_SEEK_END:
        base = static_cast<int64_t>(node_.size);
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    if (move.QuadPart > INT64_MAX - base || base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
    int64_t target = base + move.QuadPart;
    position_ = static_cast<uint64_t>(target);
    if (newPosition) newPosition->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    if (!WantsWrite(mode_)) return STG_E_ACCESSDENIED;
    return document_->file->resize(node_, size.QuadPart);
  }

  HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override {
    if (read) read->QuadPart = 0;
    if (written) written->QuadPart = 0;
    if (!target) return STG_E_INVALIDPOINTER;
    std::vector<uint8_t> chunk(65536);
    uint64_t left = count.QuadPart;
    while (left > 0) {
      ULONG got = 0;
      HRESULT hr = Read(chunk.data(), static_cast<ULONG>(std::min<uint64_t>(left, chunk.size())), &got);
      if (FAILED(hr)) return hr;
      if (got == 0) break;
      if (read) read->QuadPart += got;
      ULONG put = 0;
      hr = target->Write(chunk.data(), got, &put);
      if (written) written->QuadPart += put;
      if (FAILED(hr)) return hr;
      left -= got;
    }
    return S_OK;
  }

  // Direct mode: the bytes are already part of the file's state.
  HRESULT Commit(DWORD) override { return live(); }
  HRESULT Revert() override { return live(); }

  HRESULT Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    *stat = STATSTG{};
    if (flag != STATFLAG_NONAME) {
      stat->pwcsName = TaskString(node_.name);
      if (!stat->pwcsName) return STG_E_INSUFFICIENTMEMORY;
    }
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = node_.size;
    stat->grfMode = mode_;
    return S_OK;
  }

  HRESULT Clone(IStream** clone) override {
    if (!clone) return STG_E_INVALIDPOINTER;
    *clone = nullptr;
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    auto* copy = new Stream(document_, node_, mode_);
    copy->position_ = position_;
    *clone = copy;
    return S_OK;
  }

 private:
  ~Stream() = default;

  HRESULT live() const { return document_->closed || node_.removed ? STG_E_REVERTED : S_OK; }

  std::shared_ptr<Document> document_;
  Node& node_;
  DWORD mode_;
  uint64_t position_ = 0;
  ULONG references_ = 1;
};

}  // namespace

IStream* NewStream(std::shared_ptr<Document> document, Node& node, DWORD mode) {
  return new Stream(std::move(document), node, mode);
}

}  // namespace platform::ole
