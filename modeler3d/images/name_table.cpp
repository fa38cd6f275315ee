#include "images/name_table.h"

#include <cstring>
#include <deque>

#include "images/simple_string.h"

namespace {

std::deque<SimpleString>& Names() {
  static std::deque<SimpleString> names;
  return names;
}

}  // namespace

int16_t AddName(const char* name) {
  auto& names = Names();
  names.emplace_back(name);
  // An equal name added earlier keeps its index; the new duplicate is never found.
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::strcmp(names[i].GetText(), names.back().GetText()) == 0) return static_cast<int16_t>(i + 1);
  }
  return static_cast<int16_t>(names.size());
}

const char* GetName(int index) {
  auto& names = Names();
  if (index < 1 || static_cast<size_t>(index) > names.size()) return nullptr;
  return names[static_cast<size_t>(index) - 1].GetText();
}

void NameTableHint(int) {}
