// Window placements kept in the program's user settings as the 44-byte
// record of the window system, written field by field, little-endian.
#include <qndul50/dlgutils.h>
#include <qndul50/settings.h>

#include <array>
#include <cstdint>

namespace {

constexpr UINT kRecordSize = 44;
constexpr char kSection[] = "Settings";

using Record = std::array<std::uint8_t, kRecordSize>;

void Put(Record& r, size_t at, LONG value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

LONG Get(const Record& r, size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(r[at + i]) << (8 * i);
  return static_cast<LONG>(v);
}

}  // namespace

extern "C" BOOL bxLoadWindowSettings(LPCSTR name, WINDOWPLACEMENT* placement) {
  if (!name || !placement) return FALSE;
  bxCUserRegSettings settings;
  Record r{};
  if (!settings.GetBinary(kSection, name, r.data(), kRecordSize) || Get(r, 0) != static_cast<LONG>(kRecordSize))
    return FALSE;
  placement->length = static_cast<UINT>(Get(r, 0));
  placement->flags = static_cast<UINT>(Get(r, 4));
  placement->showCmd = static_cast<UINT>(Get(r, 8));
  placement->ptMinPosition = POINT{Get(r, 12), Get(r, 16)};
  placement->ptMaxPosition = POINT{Get(r, 20), Get(r, 24)};
  placement->rcNormalPosition = RECT{Get(r, 28), Get(r, 32), Get(r, 36), Get(r, 40)};
  return TRUE;
}

extern "C" BOOL bxSaveWindowSettings(LPCSTR name, const WINDOWPLACEMENT* placement) {
  if (!name || !placement) return FALSE;
  Record r{};
  Put(r, 0, static_cast<LONG>(placement->length));
  Put(r, 4, static_cast<LONG>(placement->flags));
  Put(r, 8, static_cast<LONG>(placement->showCmd));
  Put(r, 12, placement->ptMinPosition.x);
  Put(r, 16, placement->ptMinPosition.y);
  Put(r, 20, placement->ptMaxPosition.x);
  Put(r, 24, placement->ptMaxPosition.y);
  Put(r, 28, placement->rcNormalPosition.left);
  Put(r, 32, placement->rcNormalPosition.top);
  Put(r, 36, placement->rcNormalPosition.right);
  Put(r, 40, placement->rcNormalPosition.bottom);
  bxCUserRegSettings settings;
  return settings.WriteBinary(kSection, name, r.data(), kRecordSize);
}
