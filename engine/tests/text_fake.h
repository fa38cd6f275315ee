// A deterministic stand-in for the rich-text engine: characters 8 units
// wide, lines as high as their largest size in points, one line per
// paragraph, paragraph styles 1 to 10 with level codes 20 and 21, a colour
// table, format queries with uniformity masks, edit windows and a call log.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/services.h"

struct FakeCharFormat {
  LONG font = 0x7FFF;  // 0x7FFF: the style's
  LONG size = 0x7FFF;
  LONG attrs = 0;
  LONG color = 0x7FFF;
  LONG link = 0;
  LONG scale = 100;  // character scale in percent
};

struct FakeParagraph {
  LONG style = 1;
  LONG alignment = 1;  // attribute codes 1 to 4
  LONG values[16] = {};  // by attribute code: 5 spacing, 6, 7, 15, 9, 10, 11 indents, 12 bullet
};

struct FakeStyle {
  LONG font = 1;
  LONG size = 256;  // 16 points
  LONG color = 0;
};

struct FakeFont {
  std::string name;
  LONG value = 0;
  LONG fontClass = 0;
  LONG metrics[15] = {};
};

struct FakeTextContext {
  DWORD type = type_code::kTextContext;
  std::vector<FakeFont> fonts;
  FakeStyle styles[11];
  std::vector<LONG> uses;  // by font, filled by the counting steps
  size_t countStep = 0;
  std::vector<std::pair<COLORREF, LONG>> colors;
};

// Leads with the fields of the engine's view of an instance (qxTextObject).
struct FakeTextInstance {
  DWORD type = type_code::kTextInstance;
  DWORD signature = 0;
  FakeTextContext* context = nullptr;
  void* next = nullptr;
  HWND window = 0;
  DWORD displayFlags = 0;
  std::string text;
  std::vector<FakeCharFormat> chars;
  std::vector<FakeParagraph> paragraphs{1};
  FakeCharFormat insertion;
  LONG anchor = 0;  // selection [min, max) of anchor and caret
  LONG caret = 0;
  LONG layoutCode = 0;
  LONG scaleX = 0x10000;
  LONG scaleY = 0x10000;
  LONG layoutWidth = 0;
  LONG layoutHeight = 0;
  std::vector<std::pair<COLORREF, LONG>> colors{{0, 0}};
  LONG overrides = 0;
  COLORREF background = 0;
  LONG relayouts = 0;
  RECT view{};
  DWORD flagBits = 0;
  txColorHook hook = nullptr;
  LONG_PTR hookUser = 0;
  HWND parent = 0;
  LONG editorOption = 0;
  // With `wrap`, lines break at the layout width (16.16 inches at 72 units an inch).
  bool wrap = false;
  DWORD anchoring = 0;
};

class FakeText : public engine::TextService {
 public:
  FakeText();
  ~FakeText() override;
  std::vector<std::string> calls;
  LONG refuse = 0;  // a code of txApplyCharFormat to refuse (0: none)
  bool failClone = false;
  bool failOpen = false;
  // Set when font metrics were asked into a LONG array that is not aligned.
  bool metricsMisaligned = false;

  FakeTextContext* context() { return defaultContext_; }
  static FakeTextInstance* Of(qxObject* instance) { return reinterpret_cast<FakeTextInstance*>(instance); }
  // A new instance of the default context holding the paragraphs (joined by line feeds).
  qxObject* Make(const std::string& text);
  static std::string Text(qxObject* instance) { return Of(instance)->text; }
  // Whether the call log holds the call.
  bool Logged(const char* name, qxObject* instance, LONG a = 0, LONG b = 0) const;
  LONG live() const { return static_cast<LONG>(instances_.size()); }

  qxObject* txNewContext() override;
  qxObject* txNewInstance(qxObject* context) override;
  qxObject* txClone(qxObject* instance) override;
  void txDestroy(qxObject* instance) override;
  BOOL txApplyCharFormat(qxObject* instance, LONG value, LONG code) override;
  void txSetLayoutSize(qxObject* instance, LONG width, LONG height) override;
  void txSetScale(qxObject* instance, LONG x, LONG y) override;
  void txClearCharAttrs(qxObject* instance, LONG bits) override;

  BOOL txSetSelection(qxObject* instance, LONG start, LONG end, LONG flags) override;
  BOOL txSelectRange(qxObject* instance, LONG sp, LONG sc, LONG ep, LONG ec) override;
  LONG txTextLength(qxObject* instance) override;
  BOOL txGetParagraphText(qxObject* instance, LONG index, std::string* text, LONG* style) override;
  BOOL txGetSelectionFormat(qxObject* instance, txSelectionFormat* out) override;
  LONG txQueryAttr(qxObject* instance, LONG code) override;
  LONG txFormatOverrides(qxObject* instance) override;
  BOOL txSetRunAttr(qxObject* instance, LONG bits, LONG mask) override;
  BOOL txSetFont(qxObject* instance, LONG font) override;
  BOOL txSetFontSize(qxObject* instance, LONG size) override;
  BOOL txSetParagraphStyle(qxObject* instance, LONG style) override;
  LONG txLayoutCode(qxObject* instance) override;
  void txSetLayoutCode(qxObject* instance, LONG code) override;
  void txRelayout(qxObject* instance) override;
  BOOL txGetTextBounds(qxObject* instance, RECT* bounds) override;
  BOOL txGetColorEntry(qxObject* instance, LONG index, COLORREF* rgb, LONG* link) override;
  LONG txAddColor(qxObject* instance, COLORREF rgb, LONG link) override;
  BOOL txSetRunColor(qxObject* instance, LONG index) override;
  void txSetBackground(qxObject* instance, COLORREF colour) override;
  HWND txEditWindow(qxObject* instance) override;
  LONG txFontCount(qxObject* context) override;
  BOOL txGetFontName(qxObject* context, LONG index, std::string* name) override;
  LONG txFontValue(qxObject* context, LONG index) override;
  BOOL txFontMetrics(qxObject* context, LONG index, LONG metrics[15]) override;
  LONG txFontClass(qxObject* instance) override;
  BOOL txCountFontUsesStep(qxObject* context) override;
  LONG txFontUses(qxObject* context, LONG index) override;
  BOOL txReplaceFontNumber(qxObject* instance, LONG oldFont, LONG newFont) override;
  BOOL txUpdateStyle(qxObject* instance, LONG number) override;
  void txSetViewRect(qxObject* instance, const RECT* rect) override;
  void txGetScale(qxObject* instance, LONG* x, LONG* y) override;
  DWORD txModeWord(qxObject* instance) override;
  void txSetModeWord(qxObject* instance, DWORD mode) override;
  void txSetFlagBits(qxObject* instance, DWORD flags) override;
  void txSetColorHook(qxObject* instance, txColorHook hook, LONG_PTR user) override;
  BOOL txOpenEditor(qxObject* instance, HWND parent, LONG option) override;
  DWORD txAnchorBits(qxObject* instance) override;
  LONG txTallestLine(qxObject* instance) override;
  LONG txRaiseCharScale(qxObject* instance, LONG below, LONG to) override;
  void txRefreshStyles(qxObject* instance) override;
  void txTrimMemory(qxObject* instance, DWORD flags) override;
  void txScaleFontSizes(qxObject* instance, LONG numerator, LONG denominator) override;

  // Resolved values of a character.
  LONG SizeAt(FakeTextInstance* t, size_t i) const;
  LONG FontAt(FakeTextInstance* t, size_t i) const;

 private:
  // Replaces the selection; the inserted length.
  LONG Replace(qxObject* instance, const CHAR* text);
  FakeTextInstance* Live(qxObject* instance);
  LONG ParagraphOf(const FakeTextInstance* t, LONG position) const;
  std::pair<LONG, LONG> Selected(const FakeTextInstance* t) const;
  std::pair<LONG, LONG> SelectedParagraphs(const FakeTextInstance* t) const;
  void Log(const char* name, qxObject* instance, LONG a = 0, LONG b = 0);
  static std::string Entry(const char* name, qxObject* instance, LONG a, LONG b);

  std::map<void*, std::unique_ptr<FakeTextInstance>> instances_;
  std::map<void*, std::unique_ptr<FakeTextContext>> contexts_;
  FakeTextContext* defaultContext_ = nullptr;
  HWND nextWindow_ = 0x80000001;  // handle ids may have the top bit set
};

// Installs a FakeText for the scope.
class ScopedFakeText {
 public:
  ScopedFakeText() { engine::InstallText(&text); }
  ~ScopedFakeText() { engine::InstallText(nullptr); }
  FakeText text;
};
