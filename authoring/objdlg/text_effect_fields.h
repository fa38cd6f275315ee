// The text effects of a transition record as the Object Transition dialog
// and the Tunepad's Text Transition page show them: the record's fields
// (packed: reached by offset) and the values of their lists in list order.
#pragma once

#include <platform/afx/wnd.h>

#include <array>
#include <cstddef>

#include "controls/transitions.h"

namespace bxTextEffect {
inline constexpr bxTransitionField kSeparation{qxTsSeparation, offsetof(qxTransitionFields, separation)};
inline constexpr bxTransitionField kOrigin{qxTsOrigin, offsetof(qxTransitionFields, origin)};
inline constexpr bxTransitionField kBounce{qxTsEnding, offsetof(qxTransitionFields, ending)};
inline constexpr bxTransitionField kPause{qxTsPause, offsetof(qxTransitionFields, pause)};
inline constexpr bxTransitionField kDim{qxTsDim, offsetof(qxTransitionFields, dim)};
inline constexpr bxTransitionField kHighlight{qxTsHighlight, offsetof(qxTransitionFields, highlight)};

// "No Separation", "Separate By Line", ... (strings 49710-49714).
inline constexpr std::array<LONG, 5> kSeparations = {4, 0, 1, 2, 3};
inline constexpr UINT kSeparationNames = 49710;
// "Appears In Place", "Animate From Top Left", ... (49715-49724).
inline constexpr std::array<LONG, 10> kOrigins = {9, 1, 0, 7, 2, 8, 6, 3, 4, 5};
inline constexpr UINT kOriginNames = 49715;
inline constexpr LONG kAppearsInPlace = 9;
// "No Effect", "Small Rebound Effect", ... (49700-49704).
inline constexpr std::array<LONG, 5> kBounces = {0, 1, 2, 3, 4};
inline constexpr UINT kBounceNames = 49700;
}  // namespace bxTextEffect

// Fills a drop-down list with the names from `firstName` on, each with its
// value as item data.
void FillTextEffectList(CWnd* dialog, UINT id, UINT firstName, const LONG* values, size_t count);
