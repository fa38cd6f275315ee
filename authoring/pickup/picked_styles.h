// bxCPickedStyles: the document's record of picked-up styles. The editing
// views hand it their item selection whenever it changes; a single
// selected item is the source whose style parts are available. The pick-up
// commands choose parts and store the source in the presentation (its
// picked-styles property), and Apply copies the chosen parts from that
// stored source to the current selection.
#pragma once

#include <qnden50/objects.h>

#include <array>
#include <functional>

// The kinds of style parts and the bits of their parts.
enum bxPickedStyleKind : int {
  bxPickDrawing = 0,     // 1 fill, 2 border, 4 shadow
  bxPickText = 1,        // 1 font, 2 alignment
  bxPickTransition = 2,  // 1 entry transition, 2 exit transition, 4 timeline
  bxPickInteraction = 3, // 1 interaction, 2 visual effect, 4 sound
  bxPickGeneral = 4,     // 1 general properties
  bxPickKindCount = 5,
};

// Any part of a kind (IsAvailable, ChoosePart).
constexpr DWORD bxPickAnyPart = 0xFFFFFFFFu;

class bxCPickedStyles {
 public:
  // `presentation` answers the document's presentation (or none).
  explicit bxCPickedStyles(std::function<qxObject*()> presentation);

  // Keeps the selection (an object list, or none), takes its single item as
  // the source and works out which parts the source offers.
  void PickUp(qxObject* selection);
  // chosen[kind] := mask & available[kind].
  void ChoosePart(int kind, DWORD mask);
  // Every available part becomes chosen.
  void ChooseAll();
  // With bxPickAnyPart: the kind offers some part; else every bit of the mask.
  BOOL IsAvailable(int kind, DWORD mask) const;
  BOOL AnyAvailable() const;
  // Writes the source as the presentation's picked-styles property: 1, or 0
  // without a source or with nothing chosen.
  LONG StoreSource();
  // A source is stored and the selection is not empty.
  BOOL CanApply() const;
  // Copies the chosen parts from the stored source to the selection, kind by
  // kind until a read or a write fails (nothing is rolled back); the text
  // change is announced to `viewPort`. 0 when it cannot apply, else 1.
  LONG Apply(qxObject* viewPort);

  qxObject* GetSource() const { return m_pSource; }
  qxObject* GetSelection() const { return m_pSelection; }
  DWORD GetAvailable(int kind) const;
  DWORD GetChosen(int kind) const;
  // The source stored in the presentation, or none.
  qxObject* GetStoredSource() const;

 private:
  void FindAvailable();

  std::function<qxObject*()> m_presentation;
  qxObject* m_pSource = nullptr;
  qxObject* m_pSelection = nullptr;
  BOOL m_bSelectionEmpty = TRUE;
  std::array<DWORD, bxPickKindCount> m_available{};
  std::array<DWORD, bxPickKindCount> m_chosen{};
};
