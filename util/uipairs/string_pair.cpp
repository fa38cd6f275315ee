// Name and value string pairs and their list.
#include <qndul50/stringpair.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <platform/afx/exception.h>

namespace {

// One array element: the two text addresses, native width.
struct PairElement {
  char* name;
  char* value;
};

}  // namespace

char* bxDupString(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  if (length >= 0x7FFFFFFF) return nullptr;
  auto* copy = static_cast<char*>(bxNewPtrN(static_cast<LONG>(length + 1)));
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  return copy;
}

bxCStringPair::bxCStringPair(char* name, char* value, BOOL copy) {
  if (copy) {
    name_ = bxDupString(name);
    value_ = bxDupString(value);
  } else {
    name_ = name;
    value_ = value;
  }
}

bxCStringPair::bxCStringPair(const bxCStringPair& other)
    : name_(bxDupString(other.name_)), value_(bxDupString(other.value_)) {}

bxCStringPair& bxCStringPair::operator=(const bxCStringPair& other) {
  if (this != &other) Set(other);
  return *this;
}

bxCStringPair::~bxCStringPair() {
  bxDisposPtr(name_);
  bxDisposPtr(value_);
}

void bxCStringPair::Detach() {
  name_ = nullptr;
  value_ = nullptr;
}

void bxCStringPair::Set(const bxCStringPair& other) {
  if (this == &other) return;
  Replace(name_, other.name_, TRUE);
  Replace(value_, other.value_, TRUE);
}

BOOL bxCStringPair::Replace(char*& slot, char* text, BOOL copy) {
  // Taking over the block already held: nothing to free.
  if (!copy && text != nullptr && slot == text) return TRUE;
  char* replacement = nullptr;
  if (text != nullptr) replacement = copy ? bxDupString(text) : text;
  bxDisposPtr(slot);
  slot = replacement;
  return text == nullptr || replacement != nullptr;
}

BOOL bxCStringPair::SetName(char* text, BOOL copy) { return Replace(name_, text, copy); }
BOOL bxCStringPair::SetValue(char* text, BOOL copy) { return Replace(value_, text, copy); }

void bxCStringPair::SetValueInt(LONG n) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(n));
  Replace(value_, text, TRUE);
}

LONG bxCStringPair::GetValueInt(LONG defaultValue) const {
  if (value_ == nullptr) return defaultValue;
  return static_cast<LONG>(std::strtoul(value_, nullptr, 10));
}

BOOL bxCStringPairList::Add(const bxCStringPair& pair) {
  if (array_ == nullptr) return FALSE;
  if (array_->elements == nullptr &&
      !arrAlloc(array_, 4, 4, static_cast<LONG>(sizeof(PairElement)))) {
    return FALSE;
  }
  bxCStringPair copy(pair);
  const PairElement element{const_cast<char*>(copy.GetName()), const_cast<char*>(copy.GetValue())};
  if (!arrAdd(array_, &element)) return FALSE;
  copy.Detach();
  return TRUE;
}

BOOL bxCStringPairList::GetAt(LONG index, bxCStringPair& pair) const {
  PairElement element{};
  if (array_ == nullptr || index < 0 || index >= array_->count || !arrElem(array_, index, &element)) {
    return FALSE;
  }
  bxCStringPair view(element.name, element.value, FALSE);
  pair.Set(view);
  view.Detach();
  return TRUE;
}

LONG bxCStringPairList::Find(const char* name) const {
  if (array_ == nullptr || array_->elements == nullptr || name == nullptr) return -1;
  for (LONG i = 0; i < array_->count; ++i) {
    PairElement element{};
    if (arrElem(array_, i, &element) && element.name != nullptr && std::strcmp(element.name, name) == 0) {
      return i;
    }
  }
  return -1;
}

BOOL bxCStringPairList::RemoveAt(LONG index) {
  PairElement element{};
  if (array_ == nullptr || index < 0 || index >= array_->count || !arrElem(array_, index, &element)) {
    return FALSE;
  }
  bxDisposPtr(element.name);
  bxDisposPtr(element.value);
  return arrDelete(array_, index, 1) == 1;
}

BOOL bxCStringPairList::RemoveAll() {
  if (array_ == nullptr) return FALSE;
  for (LONG i = array_->count - 1; i >= 0; --i) {
    PairElement element{};
    if (arrElem(array_, i, &element)) {
      bxDisposPtr(element.name);
      bxDisposPtr(element.value);
    }
  }
  return arrClear(array_);
}

void bxCStringPairList::Copy(const bxCStringPairList& other) {
  if (&other == this) return;
  RemoveAll();
  for (LONG i = 0; i < other.GetCount(); ++i) {
    bxCStringPair pair;
    if (!other.GetAt(i, pair) || !Add(pair)) AfxThrowMemoryException();
  }
}
