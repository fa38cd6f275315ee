// Detection from the first bytes of a stream and from a name's extension.
#pragma once

#include <platform/types.h>

#include <span>
#include <string_view>

namespace qndul::filekinds {

struct Detected {
  DWORD kind = 0;
  DWORD flags = 0;
};

DWORD ExtensionKind(std::string_view fileName);
// The tests on the bytes read, in the order they are tried: the signatures
// (the PowerPoint 4 magic, the first word's table, "BM", QuickTime atoms,
// Photo CD), then after the presentation header the weaker PICT, CGM,
// older-presentation and MPEG tests, then text. Kind 0 when none applies.
Detected FromSignatures(std::span<const BYTE> bytes, DWORD extensionKind, std::string_view fileName);
Detected FromWeakTests(std::span<const BYTE> bytes, DWORD extensionKind);
Detected FromText(std::span<const BYTE> bytes, DWORD extensionKind);

}  // namespace qndul::filekinds
