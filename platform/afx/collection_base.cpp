/*
 * Stores a collection's element count in an archive as a WORD, with 0xFFFF announcing that a DWORD
 * with the count follows.
 */
#include <platform/afx/collection_base.h>

void platform::afx::WriteCount(CArchive& archive, DWORD_PTR count) {
  // 65534 still fits the short form; 65535 takes the long one, as its WORD is the marker.
  if (count < 0xFFFF) {
    archive << static_cast<WORD>(count);
  } else {
    archive << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(count);
  }
}

DWORD_PTR platform::afx::ReadCount(CArchive& archive) {
  WORD shortCount = 0;
  archive >> shortCount;
  if (shortCount != 0xFFFF) return shortCount;
  DWORD count = 0;
  archive >> count;
  return count;
}
