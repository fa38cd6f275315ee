// One typed property value, kept in its stream layout.
#include <qndul50/propset.h>

#include "propset/property_value.h"

#include <cstring>
#include <string_view>

using namespace qndul::propset;

namespace {

enum class Shape { Fixed, Counted, Wide, Refused };

// How a base type's value is laid out; `size` is the fixed width.
Shape ShapeOf(DWORD base, size_t& size) {
  size = 0;
  switch (base) {
    case VT_EMPTY:
      return Shape::Fixed;
    case VT_I2:
    case VT_BOOL:
      size = 2;
      return Shape::Fixed;
    case VT_I4:
    case VT_R4:
      size = 4;
      return Shape::Fixed;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_FILETIME:
      size = 8;
      return Shape::Fixed;
    case VT_CLSID:
      size = 16;
      return Shape::Fixed;
    case VT_BSTR:
    case VT_LPSTR:
    case VT_BLOB:
    case VT_STREAM:
    case VT_STORAGE:
    case VT_STREAMED_OBJECT:
    case VT_STORED_OBJECT:
    case VT_BLOB_OBJECT:
    case VT_CF:
    case 73:
    case 74:
    case 75:
      return Shape::Counted;
    case VT_LPWSTR:
      return Shape::Wide;
    default:
      return Shape::Refused;
  }
}

// Bytes one element takes at `p`, or false when it runs past `size`.
bool ElementSize(Shape shape, size_t fixed, const BYTE* p, size_t size, size_t& used) {
  if (shape == Shape::Fixed) {
    used = fixed;
    return fixed <= size;
  }
  if (size < 4) return false;
  uint64_t count = Load32(p);
  uint64_t bytes = shape == Shape::Wide ? 2 * count : count;
  if (bytes > size - 4) return false;
  used = static_cast<size_t>(4 + bytes);
  return true;
}

size_t WideLength(const WCHAR* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

bool bxCProperty::Holds(DWORD type) {
  size_t fixed = 0;
  // A vector of empty values would take no bytes for any count, so it is
  // no value the format knows.
  return ShapeOf(type & ~VT_VECTOR, fixed) != Shape::Refused && (type & ~(VT_VECTOR | 0xFFF)) == 0 &&
         type != (VT_VECTOR | VT_EMPTY);
}

bool bxCProperty::Parse(DWORD type, const BYTE* bytes, size_t size, std::vector<BYTE>& value, size_t& used) {
  if (!Holds(type)) return false;
  size_t fixed = 0;
  Shape shape = ShapeOf(type & ~VT_VECTOR, fixed);
  if (type & VT_VECTOR) {
    if (size < 4) return false;
    uint64_t count = Load32(bytes);
    used = 4;
    // Every element takes its fixed size (or at least four bytes when
    // counted), so a count beyond what is left is refused before anything
    // is walked.
    if (count > (size - 4) / (shape == Shape::Fixed ? fixed : 4)) return false;
    for (uint64_t i = 0; i < count; ++i) {
      size_t element = 0;
      if (!ElementSize(shape, fixed, bytes + used, size - used, element)) return false;
      used += element;
    }
  } else if (!ElementSize(shape, fixed, bytes, size, used)) {
    return false;
  }
  value.assign(bytes, bytes + used);
  return true;
}

bxCProperty::bxCProperty(DWORD id, const void* value, DWORD type) {
  Set(id, value, type);
}

BOOL bxCProperty::Set(DWORD id, const void* value, DWORD type) {
  id_ = id;
  return Set(value, type);
}

BOOL bxCProperty::Set(const void* value, DWORD type) {
  if (!Holds(type)) return FALSE;
  size_t fixed = 0;
  Shape shape = ShapeOf(type & ~VT_VECTOR, fixed);
  if (!value && !(shape == Shape::Fixed && fixed == 0 && !(type & VT_VECTOR))) return FALSE;
  std::vector<BYTE> stored;
  const auto* bytes = static_cast<const BYTE*>(value);
  if (type & VT_VECTOR || type == VT_BLOB || (shape == Shape::Counted && type != VT_BSTR && type != VT_LPSTR)) {
    // Given in the stream layout: take as many bytes as the layout says.
    size_t used = 0;
    if (!Parse(type, bytes, SIZE_MAX, stored, used)) return FALSE;
  } else if (shape == Shape::Fixed) {
    stored.assign(bytes, bytes + fixed);
  } else if (shape == Shape::Counted) {
    size_t n = std::strlen(static_cast<const char*>(value)) + 1;
    Put32(stored, static_cast<DWORD>(n));
    stored.insert(stored.end(), bytes, bytes + n);
  } else {
    const auto* text = static_cast<const WCHAR*>(value);
    size_t n = WideLength(text) + 1;
    Put32(stored, static_cast<DWORD>(n));
    for (size_t i = 0; i < n; ++i) Put16(stored, text[i]);
  }
  value_ = std::move(stored);
  type_ = type;
  typed_ = true;
  return TRUE;
}

void bxCProperty::SetStored(DWORD id, DWORD type, std::vector<BYTE> stored) {
  id_ = id;
  type_ = type;
  typed_ = true;
  value_ = std::move(stored);
}

BOOL bxCProperty::Set(const void* value) {
  return typed_ ? Set(value, type_) : FALSE;
}

void* bxCProperty::Get(DWORD* size) {
  if (size) *size = 0;
  if (!typed_) return nullptr;
  size_t fixed = 0;
  Shape shape = ShapeOf(type_ & ~VT_VECTOR, fixed);
  bool afterCount = !(type_ & VT_VECTOR) && (shape == Shape::Wide || type_ == VT_BSTR || type_ == VT_LPSTR);
  size_t skip = afterCount ? 4 : 0;
  if (size) *size = static_cast<DWORD>(value_.size() - skip);
  return value_.data() + skip;
}

std::string bxCProperty::GetText() {
  if (type_ != VT_LPSTR && type_ != VT_BSTR) return {};
  DWORD size = 0;
  // The size is known only once the value is found.
  const auto* data = static_cast<const char*>(Get(&size));
  const std::string_view text(data, size);
  return std::string(text.substr(0, text.find('\0')));
}
