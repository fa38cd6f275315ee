// The rich-text engine's records: a context holds what many texts share
// (resolution, fonts, colours, default tabs, styles); an instance holds one
// text with its formatting runs, own styles and colours, and its lines.
// Units: 16.16 inches for lengths, sixteenths of a point for sizes.
#pragma once

#include <platform/gdi.h>
#include <platform/user.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The in-place editor's notice codes (qnden50/text.h).
enum txNoticeCode : LONG;

namespace tx {

constexpr DWORD kContextType = 1032;
constexpr DWORD kInstanceType = 1031;
constexpr DWORD kContextSignature = 17220;
constexpr DWORD kInstanceSignature = 22612;

constexpr LONG kInherit = 0x7FFF;       // "take the paragraph style's value"
constexpr LONG kOwnBase = 0x4000;       // own style and colour references
constexpr LONG kNumberBase = 0x1000;    // built-in style by number
constexpr LONG kOwnFull = 0x3FFF;       // no own style could be added
constexpr LONG kInch = 0x10000;
// A text's layout box is at least one unit and at most 1000 inches each way,
// whatever frame its item has (0 until it is first laid out): so every text
// written reads back.
constexpr LONG kMaxLayoutExtent = 1000 * kInch;
inline LONG txLayoutExtent(LONG v) { return v < 1 ? 1 : v > kMaxLayoutExtent ? kMaxLayoutExtent : v; }
inline LONG txStoredLayoutExtent(LONG v) { return v == 0 ? 0 : txLayoutExtent(v); }
constexpr LONG kMinSize = 96;
constexpr LONG kMaxSize = 9120;
// Run positions are stored as 16-bit words: no position may pass this.
constexpr LONG kLastStoredPosition = 0xFFFF;

// Character-format inherit flags.
constexpr DWORD kInheritFont = 1;
constexpr DWORD kInheritSize = 2;
constexpr DWORD kInheritAttrs = 4;
constexpr DWORD kInheritColor = 8;
constexpr DWORD kFormatValid = 0x40;

// Style override mask bits.
constexpr LONG kOvFirstIndent = 1;
constexpr LONG kOvLeftIndent = 2;
constexpr LONG kOvSpaceBefore = 4;
constexpr LONG kOvRightIndent = 8;
constexpr LONG kOvSpaceAfter = 0x10;
constexpr LONG kOvLineSpacing = 0x20;
constexpr LONG kOvAlignment = 0x40;
constexpr LONG kOvCharSpacing = 0x100;
constexpr LONG kOvBullet = 0x200;
constexpr LONG kOvBulletFormat = 0x400;
constexpr LONG kOvCharFormat = 0x800;
constexpr LONG kOvByNumber = 0x4000;

// The six run arrays of an instance.
enum Run { kStyleRun, kFontRun, kSizeRun, kAttrRun, kColorRun, kLinkRun, kRunCount };

struct CharFormat {
  DWORD inherit = 0;
  LONG font = 0;
  LONG size = 0;
  LONG attrs = 0;
  LONG color = 0;
  LONG style = 0;
  LONG link = 0;
  bool operator==(const CharFormat&) const = default;
};

struct RunPair {
  LONG position;
  LONG value;
  bool operator==(const RunPair&) const = default;
};

struct TabEntry {
  LONG position = 0;
  BYTE kind = 0;
  LONG fill = 32;
  bool operator==(const TabEntry&) const = default;
};

struct ColorEntry {
  COLORREF rgb = 0;
  LONG user = 0;
  bool operator==(const ColorEntry&) const = default;
};

struct Style {
  LONG id = 0;
  LONG complete = 0;
  LONG mask = 0;
  LONG stamp = 0;
  LONG firstIndent = 0;
  LONG leftIndent = 0;
  LONG rightIndent = 0;
  LONG lineSpacing = 100;
  LONG spaceBefore = 0;
  LONG spaceAfter = 100;
  LONG charSpacing = 100;
  LONG level = 0;
  LONG bullet = 0;
  CharFormat bulletFormat;
  LONG number = 0;
  LONG demote = 0;
  LONG promote = 0;
  LONG alignment = 1;
  LONG defines = 0;
  CharFormat format;
  bool operator==(const Style&) const = default;
};

struct FontEntry {
  LONG uses = 0;  // in the previous-font table: the font's id in the stored file
  LONG inUse = 0;
  LONG type = 0;
  LOGFONTA logfont{};
  LONG available = 0;
  LONG reserved = 0;
  LONG embedding = 0;
  LONG symbol = 0;
};

struct MetricEntry {
  LONG font = 0;
  LONG style = 0;  // bold and italic bits it was measured with
  LONG embedding = 0;
  bool device = false;
  TEXTMETRICA metrics{};
  std::array<LONG, 256> widths{};
};

struct Line {
  LONG start = 1;
  LONG count = 0;
  LONG flags = 0;  // 1 starts a paragraph, 2 ends one, 8 has a bullet cell
  LONG paragraph = 0;
  LONG left = 0;
  LONG top = 0;
  LONG width = 0;
  LONG height = 0;
  LONG boxLeft = 0;
  LONG rightLimit = 0;
  LONG ascent = 0;
};

// One laid-out character of a line.
struct Cell {
  LONG yOffset = 0;  // superscript and subscript
  LONG x = 0;
  LONG advance = 0;
  CharFormat format;
  LONG metric = -1;  // index in the context's metric cache
  LONG ch = 0;
  LONG flags = 0;    // 1 break, 2 tab, 4 first, 8 bullet, 0x10 double-byte, 0x20 paragraph or text end
  LONG fillStep = 0; // tabs: the width of one fill character
};
constexpr LONG kCellBreak = 1;
constexpr LONG kCellTab = 2;
constexpr LONG kCellFirst = 4;
constexpr LONG kCellBullet = 8;
constexpr LONG kCellEnd = 0x20;

struct Paragraph {
  LONG firstLine;
  LONG start;
  LONG length;
};

struct qxTextInstance;

struct qxTextContext {
  DWORD type = kContextType;
  DWORD signature = kContextSignature;
  qxTextInstance* firstInstance = nullptr;
  LONG technology = 0;
  HWND hostWindow = 0;
  COLORREF windowColor = 0xFFFFFF;
  COLORREF (*colorHook)(LONG_PTR user, COLORREF rgb, LONG value) = nullptr;
  LONG_PTR hookUser = 0;
  std::string driver;
  std::string device;
  std::string output;
  std::vector<BYTE> deviceMode;
  LONG dpiX = 72;
  LONG dpiY = 72;
  LONG dpiFixX = 72 * kInch;
  LONG dpiFixY = 72 * kInch;
  std::vector<FontEntry> previousFonts;
  std::vector<FontEntry> fonts;
  std::vector<MetricEntry> metrics;
  std::vector<TabEntry> tabs;
  std::vector<Style> styles;
  std::vector<ColorEntry> colors;
  LONG nextStamp = 0;
  LONG fontCounter = 0;
  // Fonts installed from embedded data: the TrueType file and the resource
  // file it was added under.
  std::vector<std::pair<std::string, std::string>> installedFonts;
  DWORD flags = 0;  // 1 embed fonts, 2 do not install embedded fonts, 4 allow read-only embedding
  // The format under the caret as last told to the host.
  CharFormat lastReported;
};

struct qxTextInstance {
  DWORD type = kInstanceType;
  DWORD signature = kInstanceSignature;
  qxTextContext* context = nullptr;
  qxTextInstance* next = nullptr;
  HWND editWindow = 0;
  DWORD displayFlags = 0x14;
  LONG angle = 0;
  DWORD undoMode = 3;  // 1 undo enabled, 2 a copy is to be taken before the next change
  qxTextInstance* undoCopy = nullptr;
  LONG viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
  LONG layoutWidth = 0;
  LONG layoutHeight = 0;
  LONG scaleX = kInch;
  LONG scaleY = kInch;
  std::vector<char> text{'\n', '\0'};
  CharFormat insertion;
  LONG caretLine = 0;
  LONG caretOffset = 0;
  LONG caretX = 0;
  LONG anchor = 1;
  LONG caret = 1;
  std::vector<Line> lines;
  std::array<std::vector<RunPair>, kRunCount> runs;
  std::vector<TabEntry> tabs;
  std::vector<Style> ownStyles;
  std::vector<ColorEntry> ownColors;
  DWORD layoutFlags = 0;
  LONG scrollX = 0, scrollY = 0;
  DWORD anchoring = 0;
  std::vector<Paragraph> paragraphs;
  std::vector<Cell> cells;  // the most recently laid-out line
  LONG cellStart = -1;
  LONG cellCounter = -1;
  LONG factorX = 0;
  LONG factorY = 0;
  LONG anchorX = 0;  // the block's horizontal move from anchoring, in units
  // The caret bar in the edit window's pixels, its blinking and hiding.
  LONG caretPx = 0, caretPy = 0, caretPh = 0;
  bool caretTimer = false;
  bool caretShown = false;  // inverted on the window now
  LONG caretHidden = 0;
  bool mouseSelecting = false;
  bool menuOpen = false;
  LONG rangeX = 0, rangeY = 0;  // scroll ranges in pixels

  // Position of the terminating zero byte: the end position of the text.
  LONG End() const { return static_cast<LONG>(text.size()) - 1; }
  LONG Length() const { return End() - 1; }
};

// The validity test: a live record of the registry, never a memory probe.
qxTextContext* AsContext(const void* record);
// An instance whose context is live.
qxTextInstance* AsInstance(const void* record);

// The font clip settings of txSetOption 2 and 3.
LONG ClipMode();
BYTE ClipValue();

void Register(const void* record, DWORD signature);
void Unregister(const void* record);

// Value of a run array at a position (kInherit when the array is empty).
LONG RunValue(const std::vector<RunPair>& runs, LONG position);
// The style of the paragraph holding a position (never null).
const Style& ParagraphStyle(qxTextInstance* t, LONG position);
// The format at a position with 0x7FFF values resolved from the style.
CharFormat FormatAt(qxTextInstance* t, LONG position);
// Inserts bytes at a position with the format; false, changing nothing,
// when the text would grow past what the stored form holds.
bool InsertText(qxTextInstance* t, LONG position, std::string_view bytes, const CharFormat& format);
// Sets a run array's value over [from, to).
void SetRunRange(qxTextInstance* t, Run run, LONG from, LONG to, LONG value);
void DeleteText(qxTextInstance* t, LONG from, LONG n);
LONG ParagraphStart(const qxTextInstance* t, LONG position);
// The position after the paragraph's line feed, or the end of the text.
LONG ParagraphEnd(const qxTextInstance* t, LONG position);
// Where paragraph `index` starts, or -1 past the last paragraph. The text
// starts after the line feed at position 0, and a line feed at its end opens
// an empty paragraph.
LONG ParagraphStartAt(const qxTextInstance* t, LONG index);
void ResetInsertionFormat(qxTextInstance* t);
// Before the first change of an edit step: the instance as it was, kept for
// undo (only while it has an edit window).
void SaveUndo(qxTextInstance* t);
void ReadInsertionFormat(qxTextInstance* t);
// Typing: bytes in at the caret with the insertion format, laid out again
// from just above the caret.
bool TypeAtCaret(qxTextInstance* t, std::string_view bytes);
// Backspace and Delete without a selection: the one character at a
// position, keeping its format for what is typed next.
bool DeleteAt(qxTextInstance* t, LONG position);
void RebuildLines(qxTextInstance* t);
// The width the lines wrap at, in 16.16 inches: the layout's width, its
// height while the text is turned a quarter.
LONG WrapWidth(const qxTextInstance* t);
// Relayout after typing (kind 1) or deleting (kind 3) one character at
// `changed`: lines before the change are kept, and old lines after it are
// reused once the new ones line up with them again. The first changed pixel
// row, and whether the lines after the change moved.
struct Relaid {
  LONG top = 0;
  LONG bottom = 0;
  bool moved = true;
  // With lines kept from the old layout: the old top of the first of them
  // and how far they all moved.
  bool kept = false;
  LONG keptTop = 0;
  LONG shift = 0;
};
Relaid RelayoutAt(qxTextInstance* t, LONG kind, LONG changed);
bool FindTabStop(const qxTextInstance* t, LONG x, LONG limit, TabEntry* out);
// Lays out the line from `start` into the instance's cells and fills its
// line record; the next line's start, or -1 when a font cannot be measured.
LONG txLayoutLine(qxTextInstance* t, LONG start, LONG top, Line* line, bool wordMode);

// A run character's pixel x from its exact 16.16 x; the bias (0 at a run's
// start) carries the previous rounding.
LONG RoundRunPixel(int64_t exact, LONG* bias);

// Fonts of a context.
LONG DefaultFont(const qxTextContext* c);
void EmptyFontCache();
bool SameFace(const char* a, const char* b);
// The distinct TrueType files of a font's regular, bold, italic and bold
// italic styles, when the context embeds fonts and the font allows it.
std::vector<std::string> EmbeddableFontData(qxTextContext* c, LONG font);
// Installs embedded TrueType data for this process until the context goes.
bool InstallEmbeddedFont(qxTextContext* c, const std::string& data, const FontEntry& entry);

// A font index of one context as the index of the same face in another
// (added there when missing).
LONG PlaceFont(qxTextContext* from, qxTextContext* into, LONG font);
// A colour reference of one record found or added in another record's
// table: the new reference, or -1 when that table cannot take it.
LONG PlaceColor(void* from, void* into, LONG reference);

// Tells the host (txNoticeMessage) with up to five data words: the host's
// answer, or -1 when no notice could be sent.
LONG NotifyHost(qxTextInstance* t, txNoticeCode code, std::initializer_list<LONG_PTR> data = {});

// Styles of a context.
bool AddBuiltInStyles(qxTextContext* c);
LONG NewStamp(qxTextContext* c);

// The character format of the selection's first run (when nothing is
// selected, the insertion format as a character typed at the caret takes
// it) and which of its attributes hold throughout: bits of the mask below,
// and each run attribute bit kept in `attrMask`. `styleNumber` is the first
// paragraph's style number.
constexpr DWORD kUniformFont = 1;
constexpr DWORD kUniformSize = 2;
constexpr DWORD kUniformColor = 4;
constexpr DWORD kUniformStyle = 0x1000;
constexpr DWORD kUniformLink = 0x2000;
DWORD SelectionFormat(qxTextInstance* t, CharFormat* out, DWORD* attrMask, LONG* styleNumber);
// Writes the selected paragraphs back into the built-in style `number` (0:
// each paragraph's own style number): the attributes of a paragraph that
// overrides its style, and the character format as far as the selection
// holds it throughout. Every text of the context is laid out again when a
// style changed; whether one did.
bool CopySelectionIntoStyles(qxTextInstance* t, LONG number);

}  // namespace tx

using tx::qxTextContext;
using tx::qxTextInstance;
