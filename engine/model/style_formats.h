// The formats of a presentation's ten text styles as last read (#106), each
// with the text context's shared state it was read from: the format is a
// function of that state alone, so an entry whose state still matches
// answers without a temporary text being laid out.
#pragma once

#include <qnden50/text.h>

#include <array>
#include <string>

struct qxStyleFormats {
  struct Entry {
    std::string basis;  // the text context's state the format was read from
    qxTextFormat format{};
    bool known = false;
  };
  std::array<Entry, 10> entries;  // by style number 1 to 10
  std::string current;            // the state read for the answer under way
};
