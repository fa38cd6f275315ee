// The direction button of the transition dialogs: a menu button of the nine
// directions (and "None" when offered), each shown by its picture.
#pragma once

#include "controls/transitions.h"

#include <qndul50/menubutton.h>

#define QND_IDB_DIRECTIONS 267
constexpr UINT kFirstDirectionCommand = 2048;
constexpr UINT kNoneDirectionCommand = 2057;

class bxCPresetMenuButton : public bxCMenuButton {
 public:
  bxCPresetMenuButton();

  BOOL m_bOfferNone = FALSE;

  // The pictures and the items; TRUE.
  BOOL Fill();
  // The direction code of the current item.
  LONG GetChoice() const;
  // Codes outside 0..9 are ignored.
  void SetChoice(LONG direction);
  // Item n (0..8, or 9 for None) selectable or greyed; greying the current
  // item moves to the first selectable one, and with none left the button
  // is disabled.
  void EnableChoice(int item, BOOL enable);
};

// The command of a direction code and back.
UINT DirectionCommand(LONG direction);
LONG CommandDirection(UINT command);
