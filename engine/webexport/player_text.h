// Text items on player pages as live text: every piece of the text (a
// paragraph, or a line, word or letter of a text build) becomes an item of
// the timeline with its own division holding the piece's runs as TObj calls,
// so that the player builds the text as the show does. In animation files
// the pieces become text actors.
#pragma once

#include "webexport/item_exporters.h"

#include <string>
#include <string_view>
#include <vector>

// A text build as the pages play it.
struct expTextBuild {
  bool present = false;
  int pieceKind = 4;  // 1 letters, 2 words, 3 lines, 4 paragraphs
  bool unrecognised = false;
  int effectCode = 9;
  std::vector<int> parameters;  // percentages of the build effect
  int perMille = 500;
  bool pause = false;
};

// Times of one piece on the 0..32000 scale, with the per-mille of its path.
struct expPieceTiming {
  int entryStart, entryEnd, exitStart, exitEnd, perMille;
};

// True when a text item goes to the pages as text (live, or its author's
// HTML, or nothing without a text), false when it is drawn as a picture.
bool expWritesAsText(qxItem* item, bool textAsPictures);

// Writes the text item of `base` into its channel's current page (or
// animation file): 0, or the failure's code with the channel's error.
LONG expWriteTextItem(expItemExporter& base, bool animation);

// The item's entry and exit builds made to split the text alike while the
// guard lives; pass 0 entry only, 1 exit only, 2 both (then pass 3), -1 none.
class expTextBuildGuard {
 public:
  explicit expTextBuildGuard(qxItem* item);
  ~expTextBuildGuard();
  expTextBuildGuard(const expTextBuildGuard&) = delete;
  expTextBuildGuard& operator=(const expTextBuildGuard&) = delete;
  int pass() const { return pass_; }

 private:
  LONG* changed_ = nullptr;
  LONG saved_ = 0;
  int pass_ = -1;
};

expTextBuild GetBuildTransition(qxItem* item, int pass);
expPieceTiming GetPieceTiming(const qxItem* item, int pass, int index, int count);

// "%sR%d" (runs) or "%sB%d" (bullets) with `T` after for pass 3, made an identifier.
std::string expPieceName(std::string_view itemName, char kind, int number, int pass);

// One run's TObj call.
std::string expFormatTextRun(std::string_view face, bool fixedPitch, int pointSize, COLORREF colour, int style,
                             std::string_view html);
