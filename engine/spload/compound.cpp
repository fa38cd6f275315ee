// Framing shared by the record readers: a compound record's length and its
// field tags up to "END ".
#include "spfileio/spfileio.h"
#include "spload/readers.h"

LONG spBeginCompound(LONG file, bool* empty) {
  LONG length = 0;
  if (LONG failed = spReadDword(file, &length)) return failed;
  if (length < 0) return SPL_FAIL(engine_message::kBadData);
  *empty = length == 0;
  return 0;
}

LONG spNextField(LONG file, DWORD* tag, bool* end) {
  if (LONG failed = spReadTag(file, tag)) return failed;
  *end = *tag == kSpEndTag;
  return 0;
}
