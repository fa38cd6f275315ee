#include "core/code_page.h"

#include <platform/core.h>

#include <atomic>

namespace platform {

namespace {

// Process-wide, as on the platform; tests switch it to try the DBCS pages.
std::atomic<UINT> g_acp{CP_1252};

const std::array<CodePage, 5>& AllCodePages() {
  // Half-width katakana are letters under 932; the other DBCS pages have
  // no single-byte letters beyond ASCII.
  static const std::array<CodePage, 5> pages = {
      CodePage::Western(),
      CodePage::Dbcs(CP_932, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0xA6, 0xDF}}),
      CodePage::Dbcs(CP_936, {{0x81, 0xFE}}, {}),
      CodePage::Dbcs(CP_949, {{0x81, 0xFE}}, {}),
      CodePage::Dbcs(CP_950, {{0x81, 0xFE}}, {}),
  };
  return pages;
}

}  // namespace

CodePage::CodePage(UINT id) : id_(id) {
  for (int b = 0; b < 256; ++b) {
    upper_[b] = lower_[b] = static_cast<uint8_t>(b);
  }
  for (uint8_t c = 'A'; c <= 'Z'; ++c) addCasePair(c, static_cast<uint8_t>(c + 0x20));
}

void CodePage::addCasePair(uint8_t upper, uint8_t lower) {
  flags_[upper] |= kAlpha | kUpper;
  flags_[lower] |= kAlpha | kLower;
  lower_[upper] = lower;
  upper_[lower] = upper;
}

void CodePage::set(Range range, uint8_t flag) {
  for (int b = range.first; b <= range.last; ++b) flags_[b] |= flag;
}

CodePage CodePage::Dbcs(UINT id, std::initializer_list<Range> leads, std::initializer_list<Range> extraLetters) {
  CodePage page(id);
  page.dbcs_ = true;
  for (Range r : leads) page.set(r, kLead);
  for (Range r : extraLetters) page.set(r, kAlpha);
  return page;
}

CodePage CodePage::Western() {
  CodePage page(CP_1252);
  // Š Œ Ž Ÿ and their small forms, then À..Þ / à..þ without × and ÷.
  page.addCasePair(0x8A, 0x9A);
  page.addCasePair(0x8C, 0x9C);
  page.addCasePair(0x8E, 0x9E);
  page.addCasePair(0x9F, 0xFF);
  for (int b = 0xC0; b <= 0xDE; ++b) {
    if (b != 0xD7) page.addCasePair(static_cast<uint8_t>(b), static_cast<uint8_t>(b + 0x20));
  }
  // ƒ ª µ º ß are small letters without a capital in this page.
  for (uint8_t b : {0x83, 0xAA, 0xB5, 0xBA, 0xDF}) page.set({b, b}, kAlpha | kLower);
  return page;
}

UINT ResolveCodePage(UINT codePage) {
  UINT acp = g_acp.load(std::memory_order_relaxed);
  if (codePage == CP_ACP) return acp;
  if (codePage == CP_OEMCP) return acp == CP_1252 ? 437 : acp;
  return codePage;
}

const CodePage* FindCodePage(UINT codePage) {
  codePage = ResolveCodePage(codePage);
  for (const CodePage& page : AllCodePages()) {
    if (page.id() == codePage) return &page;
  }
  return nullptr;
}

const CodePage& CurrentCodePage() { return *FindCodePage(CP_ACP); }

}  // namespace platform

extern "C" UINT GetACP() { return platform::g_acp.load(std::memory_order_relaxed); }

extern "C" BOOL SetACP(UINT codePage) {
  if (codePage == CP_ACP || !platform::FindCodePage(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  platform::g_acp.store(codePage, std::memory_order_relaxed);
  return TRUE;
}

extern "C" BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
  const platform::CodePage* page = platform::FindCodePage(codePage);
  if (!page) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return page->isLeadByte(testChar);
}

extern "C" BOOL IsDBCSLeadByte(BYTE testChar) { return platform::CurrentCodePage().isLeadByte(testChar); }
