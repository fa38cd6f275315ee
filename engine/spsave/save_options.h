// The save option word: its bits, the forced combinations, the content
// kinds and the picture code that selects the JPEG writer for deep pictures.
#pragma once

#include <platform/types.h>

namespace save_option {
constexpr DWORD kCompress = 1u << 0;
constexpr DWORD kEmbedResources = 1u << 1;
constexpr DWORD kPlayerProgram = 1u << 2;
constexpr DWORD kTemporaryCopy = 1u << 3;
constexpr DWORD kPlayerFormat = 1u << 4;
constexpr DWORD kTextAsBitmaps = 1u << 7;
constexpr DWORD kTextureBitmaps = 1u << 8;
constexpr DWORD kEmbedFonts = 1u << 9;
constexpr DWORD kPreviousVersion = 1u << 11;
constexpr DWORD kSeparateMovies = 1u << 12;
constexpr DWORD kSeparateSounds = 1u << 13;
constexpr DWORD kPlayerExport = 1u << 15;
constexpr DWORD kSeparateWaves = 1u << 16;
constexpr DWORD kSeparatePictures = 1u << 17;
constexpr DWORD kSeparateMasters = 1u << 18;
constexpr DWORD kWebPackage = 1u << 20;
constexpr DWORD kStreamedSounds = 1u << 21;
}  // namespace save_option

namespace save_content {
constexpr LONG kPresentation = 1;
constexpr LONG kTemplate = 2;
constexpr LONG kSlides = 3;
constexpr LONG kItems = 4;
constexpr LONG kMasters = 5;
constexpr LONG kChartHolders = 6;
constexpr LONG kPictograph = 7;
constexpr LONG kColorScheme = 8;
constexpr LONG kPictureRecord = 10;
constexpr LONG kPrintMasters = 13;
}  // namespace save_content

// Picture codes: the low byte is the JPEG kind, bits 12-14 the quality class.
namespace picture_code {
constexpr LONG kNone = 0;
constexpr LONG kJpegClass3 = 0x1007;
constexpr LONG kJpegClass2 = 0x2007;
}  // namespace picture_code

// The writer's switches decoded from an option word.
struct spSaveOptions {
  DWORD word = 0;         // after the forced combinations
  LONG pictureCode = 0;   // for pictures deeper than 8 bits

  bool has(DWORD bit) const { return (word & bit) != 0; }
  bool compress() const { return has(save_option::kCompress); }
  bool playerFormat() const { return has(save_option::kPlayerFormat); }
  bool previousVersion() const { return has(save_option::kPreviousVersion); }
  bool playerExport() const { return has(save_option::kPlayerExport); }
  // The player and previous-version formats share the older choices.
  bool olderChoices() const { return playerFormat() || previousVersion(); }
};

// The picture code is chosen from the word as given; then content kind 7
// sets the player format, the player format sets text and texture bitmaps
// and the previous version's choices and clears compression and fonts, and
// the player program without the player format sets compression, embedding
// and player export.
spSaveOptions spDecodeSaveOptions(DWORD word, LONG contentKind);

// The quality class (2 or 3) of a picture code that selects JPEG, else 0.
LONG spPictureCodeClass(LONG code);
