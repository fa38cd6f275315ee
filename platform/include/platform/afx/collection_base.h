// What the framework's collections share: list and map positions, the
// element count of an archive, and how one element is serialised.
#pragma once

#include <platform/afx/archive.h>
#include <platform/afx/exception.h>
#include <platform/types.h>

// An opaque place in a list or map; null past the end.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

namespace platform::afx {

// Counts are a 16-bit word, or 0xFFFF and a 32-bit word when they do not
// fit below 0xFFFF.
PLATFORM_API void WriteCount(CArchive& archive, DWORD_PTR count);
PLATFORM_API DWORD_PTR ReadCount(CArchive& archive);

// At most this many elements are reserved ahead of reading them, so a
// damaged count cannot ask for memory the archive cannot fill.
inline constexpr DWORD_PTR kMaxReserveOnLoad = 4096;

}  // namespace platform::afx

// Stores or loads one element with the archive's own operators; an element
// type without them is refused (specialise this for such a type).
template <class TYPE>
void SerializeElement(CArchive& archive, TYPE& element) {
  if constexpr (requires { archive << element; archive >> element; }) {
    if (archive.IsStoring()) {
      archive << element;
    } else {
      archive >> element;
    }
  } else {
    AfxThrowNotSupportedException();
  }
}
