// The notice about fonts that cannot be embedded: the fonts of every text
// of the presentation that are unavailable or marked not embeddable, named
// once per engine lifetime.
#include "render/font_embed_notice.h"

#include <platform/user.h>

#include <algorithm>
#include <string>
#include <vector>

#include "errors/message_box.h"
#include "text/txengine.h"

namespace {

constexpr UINT kIdsNotEmbeddable = 47;
constexpr UINT kIdsReplaceThem = 48;
constexpr UINT kIdsTheseFonts = 56;
constexpr size_t kMessageLimit = 10240;
// The message's first three characters mark it and are not shown.
constexpr size_t kHiddenMark = 3;

bool g_shown = false;

// The names of the fonts each text misses, each once, in the order met.
void Collect(const qxPage* page, DWORD flags, std::vector<std::string>& names) {
  for (; page != nullptr; page = page->next) {
    for (const qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      if (item->text == nullptr || item->text->instance == nullptr) continue;
      std::vector<LONG> fonts;
      txCollectMissingFonts(item->text->instance, flags | 4, &fonts);
      for (LONG font : fonts) {
        CHAR name[LF_FACESIZE] = {};
        if (!txGetFontName(item->text->instance, name, nullptr, sizeof name, font - 1) || name[0] == '\0') continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
      }
    }
    if (page->notes != nullptr) Collect(page->notes, flags, names);
  }
}

}  // namespace

void engFontEmbedNotice(qxPresentation* presentation, DWORD flags) {
  if (g_shown || presentation == nullptr) return;
  g_shown = true;
  std::vector<std::string> names;
  for (const qxPage* list : {presentation->firstSlide, presentation->firstMaster, presentation->firstPrintMaster})
    Collect(list, flags, names);
  std::string message = engString(kIdsNotEmbeddable) + engString(kIdsReplaceThem) + engString(kIdsTheseFonts);
  bool named = false;
  for (const std::string& name : names) {
    const std::string part = (named ? ", " : "") + name;
    if (message.size() + part.size() >= kMessageLimit) break;
    message += part;
    named = true;
  }
  if (message.size() > kHiddenMark)
    engMessageBox(engCurrentWindow(), message.c_str() + kHiddenMark, nullptr, MB_OK | MB_ICONINFORMATION);
  if (!named) engMessageBoxId(kIdsNotEmbeddable, MB_OK | MB_ICONINFORMATION);
}

void engResetFontEmbedNotice() { g_shown = false; }
