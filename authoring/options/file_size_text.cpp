/*
 * Turns a byte count into display text by choosing a string resource for its magnitude and
 * formatting the count into it.
 */
#include "options/file_size_text.h"

#include "app/resources/quendar_ids.h"

namespace {

constexpr DWORD kKilobyte = 1024;
constexpr DWORD kMegabyte = 1024 * 1024;

}  // namespace

CString FormatFileSizeText(DWORD size) {
  CString picture;
  CString text;
  const unsigned long bytes = size;
  if (size <= kKilobyte) {
    picture.LoadString(IDS_SIZE_BYTES);
    text.Format(picture, bytes);
  } else if (size <= kMegabyte) {
    picture.LoadString(IDS_SIZE_KILOBYTES);
    // The division drops the remainder: 2047 bytes show as 1 kilobyte.
    text.Format(picture, bytes / kKilobyte, bytes);
  } else {
    picture.LoadString(IDS_SIZE_MEGABYTES);
    text.Format(picture, bytes / kMegabyte, bytes);
  }
  return text;
}
