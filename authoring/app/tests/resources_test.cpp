// The program's resource script holds everything its dialog controls and
// object descriptions load.
#include "controls/mixed_state.h"
#include "controls/transitions.h"
#include "objects/media_names.h"

#include <platform/resources.h>

#include <gtest/gtest.h>

#include <array>

namespace {

bool HasString(UINT id) {
  std::array<char, 256> text{};
  return LoadStringA(0, id, text.data(), static_cast<int>(text.size())) > 0;
}

TEST(ProgramResources, HoldEveryStringTheControlsLoad) {
  const UINT ids[] = {
      QND_IDS_MIXED, QND_IDS_NONE, QND_IDS_SOLID, QND_IDS_PATTERN, QND_IDS_GRADIENT, QND_IDS_TEXTURE,
      QND_IDS_PICTURE, QND_IDS_BACKGROUND, QND_IDS_MASTERS, QND_IDS_CONFIRM_ABORT, kUnknownTransitionName,
      // Directions, rotation and slider effects, the count page's caption and words.
      49139, 49140, 49141, 49142, 49143, 49144, 49145, 49146, 49147, 49148, 49155, 49156, 49157, 49158,
      49159, 49160, 49161, 49162, 49163, 49164, 49165, 49166, 49167, 49168, 1870,
      // Media kinds and descriptions.
      QND_IDS_ANIMATION, QND_IDS_MCI_SCRIPT, QND_IDS_DESCRIBE_SOUND, QND_IDS_STEREO, QND_IDS_MONO,
      QND_IDS_DESCRIBE_CD, QND_IDS_DESCRIBE_MIDI, QND_IDS_DESCRIBE_PICTURE, QND_IDS_DESCRIBE_ANIMATION,
      QND_IDS_DESCRIBE_VIDEO, QND_IDS_BITMAP_KINDS, QND_IDS_VECTOR_KINDS, QND_IDS_VIDEO_KINDS,
      QND_IDS_SOUND_KINDS, QND_IDS_DESCRIBE_REALAUDIO};
  for (UINT id : ids) EXPECT_TRUE(HasString(id)) << id;
}

// Every catalogue entry names itself from the program's table except shape
// 15, whose name the table leaves out so that no list shows it.
TEST(ProgramResources, NameEveryTransitionButTheHiddenOne) {
  for (LONG index = 0; index < kTransitionCount; ++index) {
    CString name;
    EXPECT_EQ(LoadTransitionName(index, name) != FALSE, index != kTransitionBlinks) << index;
    if (index != kTransitionBlinks) {
      EXPECT_FALSE(name.IsEmpty()) << index;
    }
  }
  EXPECT_FALSE(HasString(49040));
}

bool HasDialog(UINT id) { return FindResourceA(0, MAKEINTRESOURCEA(id), RT_DIALOG) != 0; }

// The option page of every row both transition dialogs list, and the
// Notation Pens page.
TEST(ProgramResources, HoldEveryPageTemplate) {
  for (auto rows : {ObjectTransitionRows(), SlideTransitionRows()})
    for (const bxTransitionRow& row : rows) EXPECT_TRUE(HasDialog(row.pageTemplate)) << row.index;
  EXPECT_TRUE(HasDialog(643));
}

}  // namespace
