#include "controls/preset_button.h"

#include <platform/afx/menu.h>

namespace {

constexpr UINT kFirstDirectionName = 49139;
constexpr UINT kNoneName = 49148;
constexpr int kDirectionItems = 9;
constexpr int kImageWidth = 20;
constexpr COLORREF kMask = 0xC0C0C0;
constexpr DWORD kMenuStyle = 2;

// Direction codes of the commands 2048 to 2056.
constexpr LONG kCommandDirections[kDirectionItems] = {bxDirTopLeft,    bxDirTopCenter,  bxDirTopRight,
                                                      bxDirCenterLeft, bxDirCenter,     bxDirCenterRight,
                                                      bxDirBottomLeft, bxDirBottomCenter, bxDirBottomRight};

bool selectable(CMenu* menu, UINT command) {
  const UINT state = menu->GetMenuState(command, MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

UINT DirectionCommand(LONG direction) {
  if (direction == bxDirNone) return kNoneDirectionCommand;
  for (int i = 0; i < kDirectionItems; ++i)
    if (kCommandDirections[i] == direction) return kFirstDirectionCommand + static_cast<UINT>(i);
  return 0;
}

LONG CommandDirection(UINT command) {
  const UINT item = command - kFirstDirectionCommand;
  return command >= kFirstDirectionCommand && item < kDirectionItems ? kCommandDirections[item] : bxDirNone;
}

bxCPresetMenuButton::bxCPresetMenuButton() : bxCMenuButton(kMenuStyle) {}

BOOL bxCPresetMenuButton::Fill() {
  CreateImageList(QND_IDB_DIRECTIONS, kImageWidth, kMask);
  if (m_bOfferNone) AddItem(kNoneName, kDirectionItems, kNoneDirectionCommand);
  for (int i = 0; i < kDirectionItems; ++i)
    AddItem(kFirstDirectionName + static_cast<UINT>(i), i, kFirstDirectionCommand + static_cast<UINT>(i));
  return TRUE;
}

LONG bxCPresetMenuButton::GetChoice() const { return CommandDirection(GetCurSel()); }

void bxCPresetMenuButton::SetChoice(LONG direction) {
  if (direction < bxDirTopCenter || direction > bxDirNone) return;
  SetCurSel(DirectionCommand(direction));
}

void bxCPresetMenuButton::EnableChoice(int item, BOOL enable) {
  CMenu* menu = GetMenu();
  if (!menu || item < 0 || item > kDirectionItems) return;
  const UINT command = kFirstDirectionCommand + static_cast<UINT>(item);
  if (enable) {
    menu->EnableMenuItem(command, MF_BYCOMMAND | MF_ENABLED);
    return;
  }
  menu->EnableMenuItem(command, MF_BYCOMMAND | MF_GRAYED);
  if (GetCurSel() != command) return;
  for (UINT next = kFirstDirectionCommand; next < kFirstDirectionCommand + kDirectionItems; ++next)
    if (selectable(menu, next)) {
      SetCurSel(next);
      return;
    }
  EnableWindow(FALSE);
  SetCurSel(kFirstDirectionCommand + kDirectionItems - 1);
}
