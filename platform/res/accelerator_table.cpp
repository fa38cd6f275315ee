/*
 * Turns the bytes of an accelerator resource into a vector of entries, and searches such a vector
 * for the command that belongs to a key and its modifiers.
 */
#include "res/accelerator_table.h"

#include "res/template_reader.h"

#include <platform/core.h>

namespace platform::res {
namespace {

constexpr BYTE kLast = 0x80;
constexpr BYTE kKinds = FVIRTKEY | FSHIFT | FCONTROL | FALT;

}  // namespace

std::optional<std::vector<ACCEL>> ParseAcceleratorTable(std::span<const BYTE> bytes) {
  TemplateReader r(bytes);
  std::vector<ACCEL> table;
  while (true) {
    WORD flags = r.word();
    WORD key = r.word();
    WORD cmd = r.word();
    // The padding is read too, so a last entry cut off inside it fails like any other short one.
    r.word();
    if (!r.ok()) {
      SetLastError(ERROR_INVALID_DATA);
      return std::nullopt;
    }
    // The end mark is stripped here: flags 0x89 are stored as 0x09.
    table.push_back({static_cast<BYTE>(flags & ~kLast), key, cmd});
    if (flags & kLast) return table;
  }
}

std::optional<WORD> FindAccelerator(std::span<const ACCEL> table, WORD key, BYTE modifiers) {
  for (const ACCEL& a : table) {
    if (a.key != key) continue;
    if (modifiers & FVIRTKEY) {
      if ((a.fVirt & kKinds) == (modifiers & kKinds)) return a.cmd;
    } else if (!(a.fVirt & FVIRTKEY) && (a.fVirt & FALT) == (modifiers & FALT)) {
      return a.cmd;
    }
  }
  return std::nullopt;
}

}  // namespace platform::res
