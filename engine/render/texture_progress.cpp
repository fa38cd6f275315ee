/*
 * One static state carries the name, the phase text and the two counters between calls. The name
 * has to be set before the phase begins, because the text is built there and a later name does not
 * reach it.
 */
#include "render/texture_progress.h"

#include <string>

#include "library/strings.h"
#include "progress/progress.h"

namespace {

constexpr UINT kGeneratingTexture = 1942;
constexpr LONG kReportAfter = 500;

struct TextureProgress {
  std::string name;
  std::string text;
  LONG done = 0;
  LONG pending = 0;
};

TextureProgress& State() {
  static TextureProgress state;
  return state;
}

}  // namespace

void texSetProgressName(const CHAR* name) { State().name = name != nullptr ? name : ""; }

void texProgressBegin(LONG total) {
  TextureProgress& s = State();
  s.done = 0;
  s.pending = 0;
  s.text = engLoadString(kGeneratingTexture);
  if (const size_t at = s.text.find("%s"); at != std::string::npos) s.text.replace(at, 2, s.name);
  engProgressBegin(total, s.text.c_str());
}

LONG texProgressStep(LONG amount) {
  TextureProgress& s = State();
  s.pending += amount;
  // Exactly 500 still waits: two steps of 250 return 250 and 500, and a further 1 reports 501.
  if (s.pending <= kReportAfter) return s.pending;
  s.done += s.pending;
  s.pending = 0;
  engProgressUpdate(s.done, -1, nullptr);
  return 0;
}
