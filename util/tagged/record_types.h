// What each record type stores after its tag.
#pragma once

#include <platform/types.h>

namespace qndul {

enum class ValueForm {
  Fixed,   // `size` bytes
  Text,    // a length byte and that many characters
  Length,  // a length word and a body (named records, "tg", "td", "tz", unknown types)
  None,    // nothing ("EN", "nn")
};

struct ValueShape {
  ValueForm form;
  LONG size;
};

ValueShape ShapeOf(DWORD type);

}  // namespace qndul
