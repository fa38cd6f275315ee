// Profile files from anywhere: every lookup and edit must stay inside the
// text, and a value set is the value read back.
#include "kernel/profile_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::profile::ProfileText;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ProfileText text = ProfileText::Parse(bytes);
  for (const auto& section : text.sectionNames()) {
    text.sectionLines(section);
    for (const auto& key : text.keyNames(section))
      if (!text.value(section, key)) std::abort();
  }
  // The first line names a section and a key to edit.
  std::string_view head = bytes.substr(0, bytes.find('\n'));
  std::string section(head.substr(0, head.size() / 2)), key(head.substr(head.size() / 2));
  if (platform::profile::IsWritableSection(section) && platform::profile::IsWritableKey(key)) {
    text.setValue(section, key, "fuzz");
    auto value = text.value(section, key);
    if (!value || *value != "fuzz") std::abort();
    ProfileText reread = ProfileText::Parse(text.serialize());
    if (reread.value(section, key) != value) std::abort();
    text.removeSection(section);
  }
  return 0;
}
