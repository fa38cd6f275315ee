// The wizard's remembered alignment and placement: the first run's
// defaults, a record of another size ignored, and the triples kept one-hot.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "settings_host.h"
#include "wizards/text_wizard_settings.h"

namespace {

// The words in record order, left, right, centre, then top, bottom, middle, so each expected
// vector below reads like the stored record.
std::vector<std::int32_t> Words(const TextWizardSettings& s) {
  return {s.alignLeft, s.alignRight, s.alignCentre, s.placeTop, s.placeBottom, s.placeMiddle};
}

TEST(TextWizardSettings, TheFirstRunCentresTheLinesAndTheBlock) {
  SettingsHost host;
  EXPECT_EQ(Words(LoadTextWizardSettings()), (std::vector<std::int32_t>{0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(AlignmentOf(LoadTextWizardSettings()), LineAlignment::kCentre);
  EXPECT_EQ(PlacementOf(LoadTextWizardSettings()), BlockPlacement::kMiddle);
}

TEST(TextWizardSettings, ARecordOfAnotherSizeGivesTheDefaults) {
  SettingsHost host;
  // Five words make 20 bytes against the record's 24. Read word for word they would mean left and
  // top, so the centred and middle answer shows that the whole record was passed over, not just
  // the missing word.
  const std::int32_t shorter[5] = {1, 0, 0, 1, 0};
  host.SetBinarySetting(kTextWizardSettingId, shorter, sizeof shorter);
  EXPECT_EQ(Words(LoadTextWizardSettings()), (std::vector<std::int32_t>{0, 0, 1, 0, 0, 1}));
}

TEST(TextWizardSettings, StoredAsSixLittleEndianWordsWithThePlacementsTopBottomMiddle) {
  SettingsHost host;
  TextWizardSettings settings;
  SetAlignment(settings, LineAlignment::kRight);
  SetPlacement(settings, BlockPlacement::kBottom);
  StoreTextWizardSettings(settings);
  const std::vector<unsigned char>& bytes = host.settings[kTextWizardSettingId];
  ASSERT_EQ(bytes.size(), 24u);
  // Word 1 (right, bytes 4 to 7) and word 4 (bottom, bytes 16 to 19) hold 1 with the low byte
  // first. The zeros in words 2 and 5 show that neither triple keeps a second choice set.
  const std::vector<unsigned char> expected = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(AlignmentOf(LoadTextWizardSettings()), LineAlignment::kRight);
  EXPECT_EQ(PlacementOf(LoadTextWizardSettings()), BlockPlacement::kBottom);
}

}  // namespace
