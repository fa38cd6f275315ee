// An extension library of assistant topics for the tests: each topic's
// icon, and a short rich text naming it, indented past the icon; the
// empty-slide topic has an icon but no text.
#include <platform/modules.h>
#include <platform/user.h>
#include <qndul50/memory.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr LONG kTopicWithoutText = 3;

HICON TopicIcon(LONG topic) { return topic >= 0 ? CopyIcon(LoadIconA(0, IDI_INFORMATION)) : 0; }

LONG TopicText(LONG topic, void** text) {
  *text = nullptr;
  if (topic == kTopicWithoutText) return 0;
  char rtf[160];
  const int length = std::snprintf(rtf, sizeof rtf,
                                   "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\li960\\f0\\fs20 {\\b Topic %ld.} "
                                   "What to do next.\\par}",
                                   static_cast<long>(topic));
  void* block = bxNewPtrN(length);
  if (block == nullptr) return 0;
  std::memcpy(block, rtf, static_cast<size_t>(length));
  *text = block;
  return length;
}

}  // namespace

QND_ORDINAL_TABLE(QND_ORDINAL(2, TopicText), QND_ORDINAL(3, TopicIcon));
