// The profile reader over arbitrary bytes. Whatever it keeps must be what it
// writes back: the written bytes load as the same items and write again
// byte for byte, and every item with data is handed back at its size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "shell/profile/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size ? size : 1);
  for (std::size_t i = 0; i < size; ++i) region[i] = data[i];
  SettingsStore store("C:\\fuzz\\fuzz.prf");
  store.LoadBytes(std::span<const std::uint8_t>(region.get(), size));

  const std::vector<std::uint8_t> written = store.Bytes();
  SettingsStore again("C:\\fuzz\\fuzz.prf");
  if (again.LoadBytes(written) == FALSE || again.Bytes() != written) __builtin_trap();
  for (const SettingItem& item : store.Items()) {
    if (item.data.empty()) continue;
    std::vector<std::uint8_t> buffer(item.data.size());
    if (again.Get(item.id, buffer.data(), item.size()) == FALSE || buffer != item.data) __builtin_trap();
  }
  return 0;
}
