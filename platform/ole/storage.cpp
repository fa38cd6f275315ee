// IStorage over a storage element (or the root) of an open compound file,
// and the element enumerator.
#include <platform/ole.h>

#include "ole/document.h"

#include <vector>

namespace platform::ole {
namespace {

void FillStat(const Node& node, DWORD mode, STATSTG& stat) {
  stat.type = node.isStorage() ? STGTY_STORAGE : STGTY_STREAM;
  stat.cbSize.QuadPart = node.isStorage() ? 0 : node.size;
  stat.mtime = ToFileTime(node.modified);
  stat.ctime = ToFileTime(node.created);
  stat.grfMode = mode;
  // The class id is kept as the file stores it: little-endian fields.
  const uint8_t* c = node.clsid.data();
  stat.clsid.Data1 = Load32(c);
  stat.clsid.Data2 = Load16(c + 4);
  stat.clsid.Data3 = Load16(c + 6);
  std::copy(c + 8, c + 16, stat.clsid.Data4);
  stat.grfStateBits = node.stateBits;
}

// A snapshot of a storage's elements taken when the enumerator was made.
class ElementEnum final : public IEnumSTATSTG {
 public:
  explicit ElementEnum(std::vector<std::pair<std::u16string, STATSTG>> elements) : elements_(std::move(elements)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IEnumSTATSTG)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IEnumSTATSTG*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Next(ULONG count, STATSTG* out, ULONG* fetched) override {
    if (fetched) *fetched = 0;
    if (!out || (count > 1 && !fetched)) return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    for (; n < count && next_ < elements_.size(); ++n, ++next_) {
      out[n] = elements_[next_].second;
      out[n].pwcsName = TaskString(elements_[next_].first);
      if (!out[n].pwcsName) return STG_E_INSUFFICIENTMEMORY;
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    size_t left = elements_.size() - next_;
    next_ += std::min<size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumSTATSTG** clone) override {
    if (!clone) return STG_E_INVALIDPOINTER;
    auto* copy = new ElementEnum(elements_);
    copy->next_ = next_;
    *clone = copy;
    return S_OK;
  }

 private:
  ~ElementEnum() = default;
  std::vector<std::pair<std::u16string, STATSTG>> elements_;
  size_t next_ = 0;
  ULONG references_ = 1;
};

class Storage final : public IStorage {
 public:
  Storage(std::shared_ptr<Document> document, Node& node, DWORD mode, bool root)
      : document_(std::move(document)), node_(node), mode_(mode), root_(root) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IStorage)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IStorage*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (left == 0) {
      if (root_) document_->close();
      delete this;
    }
    return left;
  }

  HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStream** stream) override {
    if (!stream) return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    std::u16string key;
    if (HRESULT hr = checkCreate(name, mode, key); FAILED(hr)) return hr;
    auto it = node_.children.find(key);
    Node* element;
    if (it != node_.children.end()) {
      if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
      element = it->second.get();
      if (element->isStorage()) {
        document_->file->remove(*element);
        element = &document_->file->add(node_, key, kEntryStream);
      } else if (HRESULT hr = document_->file->resize(*element, 0); FAILED(hr)) {
        return hr;
      }
    } else {
      element = &document_->file->add(node_, key, kEntryStream);
    }
    *stream = NewStream(document_, *element, mode);
    return S_OK;
  }

  HRESULT OpenStream(LPCOLESTR name, void*, DWORD mode, DWORD, IStream** stream) override {
    if (!stream) return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    Node* element = nullptr;
    if (HRESULT hr = checkOpen(name, mode, element); FAILED(hr)) return hr;
    if (element->isStorage()) return STG_E_FILENOTFOUND;
    if (HRESULT hr = document_->file->prepare(*element); FAILED(hr)) return hr;
    *stream = NewStream(document_, *element, mode);
    return S_OK;
  }

  HRESULT CreateStorage(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStorage** storage) override {
    if (!storage) return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    std::u16string key;
    if (HRESULT hr = checkCreate(name, mode, key); FAILED(hr)) return hr;
    auto it = node_.children.find(key);
    if (it != node_.children.end()) {
      if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
      document_->file->remove(*it->second);
    }
    Node& element = document_->file->add(node_, key, kEntryStorage);
    element.created = element.modified = Now();
    *storage = NewStorage(document_, element, mode, false);
    return S_OK;
  }

  HRESULT OpenStorage(LPCOLESTR name, IStorage*, DWORD mode, SNB, DWORD, IStorage** storage) override {
    if (!storage) return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    Node* element = nullptr;
    if (HRESULT hr = checkOpen(name, mode, element); FAILED(hr)) return hr;
    if (!element->isStorage()) return STG_E_FILENOTFOUND;
    *storage = NewStorage(document_, *element, mode, false);
    return S_OK;
  }

  // Direct mode: a commit anywhere saves the file.
  HRESULT Commit(DWORD) override {
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    return WantsWrite(mode_) ? document_->flush() : S_OK;
  }
  HRESULT Revert() override { return live(); }

  HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) override {
    if (!elements) return STG_E_INVALIDPOINTER;
    *elements = nullptr;
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    std::vector<std::pair<std::u16string, STATSTG>> list;
    for (auto& [name, child] : node_.children) {
      STATSTG stat{};
      FillStat(*child, 0, stat);
      list.emplace_back(name, stat);
    }
    *elements = new ElementEnum(std::move(list));
    return S_OK;
  }

  HRESULT DestroyElement(LPCOLESTR name) override {
    Node* element = nullptr;
    if (HRESULT hr = find(name, element); FAILED(hr)) return hr;
    if (!WantsWrite(mode_)) return STG_E_ACCESSDENIED;
    document_->file->remove(*element);
    return S_OK;
  }

  HRESULT RenameElement(LPCOLESTR oldName, LPCOLESTR newName) override {
    Node* element = nullptr;
    if (HRESULT hr = find(oldName, element); FAILED(hr)) return hr;
    std::u16string key;
    if (!ElementName(newName, key)) return STG_E_INVALIDNAME;
    if (!WantsWrite(mode_)) return STG_E_ACCESSDENIED;
    if (node_.children.contains(key)) return STG_E_FILEALREADYEXISTS;
    document_->file->rename(*element, std::move(key));
    return S_OK;
  }

  HRESULT SetClass(REFCLSID clsid) override {
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    if (!WantsWrite(mode_)) return STG_E_ACCESSDENIED;
    uint8_t* c = node_.clsid.data();
    Store32(c, clsid.Data1);
    Store16(c + 4, clsid.Data2);
    Store16(c + 6, clsid.Data3);
    std::copy(clsid.Data4, clsid.Data4 + 8, c + 8);
    document_->file->touch();
    return S_OK;
  }

  HRESULT SetStateBits(DWORD bits, DWORD mask) override {
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    if (!WantsWrite(mode_)) return STG_E_ACCESSDENIED;
    node_.stateBits = (node_.stateBits & ~mask) | (bits & mask);
    document_->file->touch();
    return S_OK;
  }

  HRESULT Stat(STATSTG* stat, DWORD flag) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    *stat = STATSTG{};
    FillStat(node_, mode_, *stat);
    if (flag != STATFLAG_NONAME) {
      stat->pwcsName = TaskString(root_ ? document_->name : node_.name);
      if (!stat->pwcsName) return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
  }

 private:
  ~Storage() = default;

  HRESULT live() const { return document_->closed || node_.removed ? STG_E_REVERTED : S_OK; }

  HRESULT find(LPCOLESTR name, Node*& element) const {
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    std::u16string key;
    if (!ElementName(name, key)) return STG_E_INVALIDNAME;
    auto it = node_.children.find(key);
    if (it == node_.children.end()) return STG_E_FILENOTFOUND;
    element = it->second.get();
    return S_OK;
  }

  HRESULT checkOpen(LPCOLESTR name, DWORD mode, Node*& element) const {
    if (!ValidMode(mode)) return STG_E_INVALIDFLAG;
    if (HRESULT hr = find(name, element); FAILED(hr)) return hr;
    if (WantsWrite(mode) && !WantsWrite(mode_)) return STG_E_ACCESSDENIED;
    return S_OK;
  }

  HRESULT checkCreate(LPCOLESTR name, DWORD mode, std::u16string& key) const {
    if (HRESULT hr = live(); FAILED(hr)) return hr;
    if (!ValidMode(mode)) return STG_E_INVALIDFLAG;
    if (!ElementName(name, key)) return STG_E_INVALIDNAME;
    if (!WantsWrite(mode_)) return STG_E_ACCESSDENIED;
    return S_OK;
  }

  std::shared_ptr<Document> document_;
  Node& node_;
  DWORD mode_;
  bool root_;
  ULONG references_ = 1;
};

}  // namespace

IStorage* NewStorage(std::shared_ptr<Document> document, Node& node, DWORD mode, bool root) {
  return new Storage(std::move(document), node, mode, root);
}

}  // namespace platform::ole
