/*
 * Turns a laid-out text item into pieces that can come and go on their own: a piece becomes a
 * division with its own timeline line on a player page, or an actor in an animation file.
 * expWriteTextItem lays out the text, lets expTextBuildGuard choose the pass, and calls
 * TextWriter::WritePieces once, or twice when the item builds both in and out. WritePieces sets
 * the piece kind and restarts the numbering that bullet(), text() and WriteRuns then rely on. Both
 * passes must break the text alike, so the guard has to stay alive while they run.
 */
#include "webexport/player_text.h"

#include "webexport/animation_files.h"
#include "webexport/export_files.h"
#include "webexport/export_slides.h"
#include "webexport/page_names.h"
#include "webexport/text_lines.h"

#include "model/item_text.h"
#include "render/fill_style.h"
#include "render/paint.h"
#include "render/patterns.h"
#include "render/text_item_paint.h"
#include "show/effects.h"
#include "spload/transitions.h"
#include "text/txengine.h"

#include <qndul50/fixed.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr LONG kTextBuildEffect = 1;
constexpr std::string_view kRawHtml = "^rAw";
// Run flags: the text's emboss and shadow.
constexpr LONG kEmbossed = 0x40;
constexpr LONG kShadowed = 0x80;
constexpr LONG kStyleBits = 0x3F;
// The resolution of page pixels (the pages' getScale call).
constexpr int kPageDpi = 96;

std::string Printf(const char* format, auto... values) {
  std::array<char, 256> buffer{};
  std::snprintf(buffer.data(), buffer.size(), format, values...);
  return buffer.data();
}

// A name or address inside a script argument.
std::string ScriptArgument(std::string_view text) { return expEscapeText(expHtmlEscape(text), true, true); }

qxTransitionParams* BuildOf(const qxFillRecord& side) {
  auto* block = static_cast<qxTransitionParams*>(side.pattern);
  return block != nullptr && block->effect == kTextBuildEffect ? block : nullptr;
}

// The unit is the low byte alone; expTextBuildGuard changes that byte and keeps the bits above it.
int UnitOf(const qxTransitionParams* block) {
  return static_cast<int>(static_cast<DWORD>(block->parameters[1]) & 0xFF);
}

// How coarsely a build unit splits the text, by unit 0 to 5.
int Rank(int unit) {
  // A higher rank is coarser: unit 0 ranks 4, unit 4 ranks 3, unit 1 ranks 2, unit 2 ranks 1.
  // Units 3 and 5, and values outside the table, rank 0 as the finest.
  static constexpr int kRanks[6] = {4, 2, 1, 0, 3, 0};
  return unit >= 0 && unit < 6 ? kRanks[unit] : 0;
}

// The product is in 1/256 pixels, and adding 127 rounds it to the nearest with an exact half going
// down: 384 (1.5) gives 1, 385 gives 2.
LONG Pixels(LONG units, LONG factor) { return (bxFixMul(units, factor) + 127) >> 8; }

COLORREF Colour(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

using Snapshot = std::unique_ptr<txSnapshot, void (*)(txSnapshot*)>;

struct Piece {
  const txPiece* raw;
  RECT rect;  // in the coordinates of the item's bounds
  LONG first, end;  // its characters, a closing line feed left out
};

class TextWriter {
 public:
  TextWriter(expItemExporter& base, tx::qxTextInstance* t, bool animation)
      : c_(base.channel()), base_(base), item_(base.item()), t_(t), animation_(animation) {
    hasEntry_ = base.GetTransition(entry_, false);
    hasExit_ = base.GetTransition(exit_, true);
    const LONG layout = Pixels(t->layoutWidth, t->factorX);
    const LONG width = item_->bounds.unscaled.right - item_->bounds.unscaled.left;
    // An item 300 wide whose layout is 200 pixels wide gives 1.5. An empty layout, or bounds
    // without a positive width, fall back to 1, so that WriteRuns can divide by it.
    scale_ = layout > 0 ? static_cast<double>(width) / layout : 1.0;
    if (scale_ <= 0) scale_ = 1.0;
    if (item_->style != nullptr) fillColour_ = Colour(item_->style->colors[0]);
  }

  LONG WritePieces(int pass);

 private:
  LONG bullet(const Piece& piece, const expPieceTiming& timing, expTransition* entry, expTransition* exit,
              const expTextBuild& build, int pass);
  LONG text(const Piece& piece, const expPieceTiming& timing, expTransition* entry, expTransition* exit,
            const expTextBuild& build, int pass);
  bool GetPiecePath(const expTextBuild& build, const expPieceTiming& timing, const RECT& rect, expPath* path) const;
  LONG timelineEntry(const std::string& name, const RECT& rect, int width, int height, const expPieceTiming& timing,
                     expTransition* entry, expTransition* exit, expPath* path);
  LONG WriteRuns(const std::string& name, const Piece& piece, LONG indent, const tx::CharFormat* lineFormat,
                 std::string* out);
  std::string runText(const tx::CharFormat& format, std::string_view html) const;
  LONG actor(const Piece& piece, const std::string& text, const tx::CharFormat& format, const expPieceTiming& timing,
             const expTransition* entry, const expTransition* exit, expPath* path);
  bool link(const qxInteraction* interaction, expInteraction* out, LONG* status) const;
  std::string face(const tx::CharFormat& format) const {
    std::string name = expFontFace(t_, format.font);
    return name.empty() ? "Times New Roman" : name;
  }
  COLORREF runColour(const tx::CharFormat& format) const {
    return clrResolveItemColor(item_, reinterpret_cast<qxObject*>(t_), format.color, nullptr);
  }
  LONG failure(LONG fallback) const { return expChannelFailure(c_, fallback); }

  expWebChannel& c_;
  expItemExporter& base_;
  qxItem* item_;
  expTransition entry_, exit_;  // the item's own transitions
  bool hasEntry_ = false, hasExit_ = false;
  tx::qxTextInstance* t_;
  bool animation_;
  double scale_ = 1.0;
  COLORREF fillColour_ = 0;
  int runNumber_ = 0, bulletNumber_ = 0;
  int kind_ = 4;  // piece kind of the pass being written
};

// Finds the way a piece travels. A build with sampled percentages runs the show's effect on the
// item's rectangle and notes its corner at each step; otherwise the item's own path is used.
// Either way the points are moved by the piece's offset in the item: an item at left -200 puts a
// piece with rect.left 30 at -170. False means that the piece has no path.
bool TextWriter::GetPiecePath(const expTextBuild& build, const expPieceTiming& timing, const RECT& rect,
                              expPath* path) const {
  if (!build.parameters.empty()) {
    const RECT slide = expSlideRect(item_->page);
    qnd::dib::CrtRand random;
    for (int percent : build.parameters) {
      RECT at = base_.bounds();
      shwEffectRects(build.effectCode, percent, 100, &at, &slide, random);
      path->points.AddPoint(at.left + rect.left, at.top + rect.top);
    }
    path->kind = path->points.GetSize() > 2 ? 3 : 1;
    path->perMille = timing.perMille;
    path->valid = 1;
    return true;
  }
  if (!base_.GetPath(*path)) return false;
  for (LONG i = 0; i < path->points.GetSize(); ++i) {
    const POINT p = path->points.GetPoint(i);
    path->points[i] = {static_cast<uint32_t>(p.x + rect.left), static_cast<uint32_t>(p.y + rect.top)};
  }
  return true;
}

// False has two meanings, told apart by status: 0 for text without a link, anything else for a
// failure that the caller must pass on. An interaction with nothing but a sound still counts as a
// link.
bool TextWriter::link(const qxInteraction* interaction, expInteraction* out, LONG* status) const {
  *status = 0;
  if (interaction == nullptr) return false;
  if (const LONG failed = base_.ReadInteraction(interaction, *out); failed != 0) {
    *status = failure(failed);
    return false;
  }
  return out->kind != 0 || out->hasSound;
}

std::string TextWriter::runText(const tx::CharFormat& format, std::string_view html) const {
  return expFormatTextRun(face(format), expFontFixedPitch(t_, format.font), static_cast<int>(format.size / 16),
                          runColour(format), static_cast<int>(format.attrs & kStyleBits), html);
}

// Builds the TObj calls for a piece, one per format run, joined by commas into one argument list.
// links numbers the piece's anchors from 0, and the interaction and the ZORB call must carry the
// same number, or a click would start another one.
LONG TextWriter::WriteRuns(const std::string& name, const Piece& piece, LONG indent, const tx::CharFormat* lineFormat,
                           std::string* out) {
  const std::vector<expFormatRun> list = expTextFormatRuns(t_, piece.first, piece.end);
  int links = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    const tx::CharFormat& format = list[k].format;
    std::string open, close;
    expInteraction interaction;
    LONG status = 0;
    if (link(expRunInteraction(item_, format.link), &interaction, &status)) {
      if (!expWriteInteraction(c_, name, links, interaction)) return failure(expWriteFailed);
      expHtmlTag anchor(c_, expTagA);
      anchor.AddAttribute("CLASS", kind_ == 1 || kind_ == 2 ? "gotoref" : "control");
      bool made = true;
      if (c_.javascriptPlayer) {
        const expLinkScript script = expMakeLinkScript(interaction);
        made = !script.href.empty();
        anchor.AddAttribute("HREF", script.href);
        if (!script.target.empty()) anchor.AddAttribute("TARGET", script.target);
        if (!script.onClick.empty()) anchor.AddAttribute("OnClick", script.onClick);
      } else {
        anchor.AddAttribute("HREF",
                            "javascript:ZORB(0,'" + ScriptArgument(name) + "'," + std::to_string(links) + "); ");
      }
      if (made) {
        ++links;
        open = anchor.OpenText();
        close = anchor.CloseText();
        if (c_.keepTextColours) {
          expHtmlTag font(c_, expTagFONT);
          font.AddColorAttribute("COLOR", runColour(format));
          open += font.OpenText();
          close = font.CloseText() + close;
        }
      }
    } else if (status != 0) {
      return status;
    }
    std::string html;
    if (k == 0 && indent > 0) {
      // The first indent (page pixels) in points as spaces of the run's font, a space being 1/k of its size.
      const double k4 = expFontFixedPitch(t_, format.font) ? 1.5 : 4.0;
      const double points = std::max<double>(1.0, format.size / 16.0);
      // An indent of 48 pixels is 36 points; in a proportional 12-point font at scale 1 a space is
      // taken as 3 points, which makes 12 spaces. Dividing by scale_ undoes the factor that text()
      // put into the indent.
      const auto spaces = static_cast<int>(std::lround(k4 * indent * 72.0 / (points * kPageDpi * scale_)));
      for (int i = 0; i < spaces; ++i) html += "&nbsp;";
    }
    html += open;
    for (LONG p = list[k].first; p < list[k].end; ++p) {
      const char ch = t_->text[static_cast<size_t>(p)];
      html += ch == '\n' ? std::string("<BR>") : expEscapeText(std::string_view(&ch, 1), false, false);
    }
    html += close;
    if (!out->empty()) *out += ",\n";
    *out += runText(format, html);
  }
  // A space in the line's largest format gives the piece the height of its whole line, so that
  // pieces of mixed sizes on a line keep a common height. It is left out when the line already
  // begins in that format.
  if (lineFormat != nullptr && !list.empty()) {
    const tx::qxTextInstance& t = *t_;
    const tx::Line& line = t.lines[static_cast<size_t>(piece.raw->number)];
    tx::CharFormat first;
    LONG limit = line.start + 1;
    txGetFormatAt(t_, line.start, 0, &first, &limit);
    if (!(first == *lineFormat)) *out += ",\n" + runText(*lineFormat, "&nbsp");
  }
  return 0;
}

LONG TextWriter::actor(const Piece& piece, const std::string& text, const tx::CharFormat& format,
                       const expPieceTiming& timing, const expTransition* entry, const expTransition* exit,
                       expPath* path) {
  if (text.empty()) return 0;
  const tx::Style& style = tx::ParagraphStyle(t_, piece.first);
  const LONG alignment = style.alignment & 7;
  const COLORREF colour = runColour(format);
  expHtmlTag tag(c_, expTagACTOR);
  tag.AddAttribute("Type", "Text.String", false);
  tag.AddAttribute("Mask", "TRUE", false);
  // Wrapping is for text of kind 4 with more than one character; bullets and the other kinds keep
  // to one line.
  const bool paragraph = (piece.raw->flags & 1) == 0 && kind_ == 4 && text.size() > 1;
  tag.AddAttribute("Wrap", paragraph ? "TRUE" : "FALSE", false);
  tag.AddAttribute("Truncate", "FALSE", false);
  tag.AddAttribute("Align", alignment == 2 ? "Right" : alignment == 3 ? "Center" : "Left", false);
  tag.AddIntAttribute("Width", std::max<int>(2, piece.rect.right - piece.rect.left));
  tag.AddIntAttribute("Height", std::max<int>(2, piece.rect.bottom - piece.rect.top));
  tag.AddAttribute("Weight", (format.attrs & 1) != 0 ? "Bold" : "Normal", false);
  tag.AddAttribute("Italic", (format.attrs & 2) != 0 ? "TRUE" : "FALSE", false);
  tag.AddAttribute("TextColor", Printf("%d,%d,%d", GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  tag.AddAttribute("FaceName", face(format));
  tag.AddIntAttribute("PointSize", static_cast<int>(format.size / 16));
  tag.AddAttribute("Text", text);
  if (!tag.WriteOpen()) return failure(expWriteFailed);
  // A piece without a path gets two equal points, so it appears and stays where it is laid out.
  if (path->points.GetSize() == 0) {
    const int x = piece.rect.left + base_.bounds().left, y = piece.rect.top + base_.bounds().top;
    path->points.AddPoint(x, y);
    path->points.AddPoint(x, y);
    path->perMille = timing.perMille;
  }
  std::string address;
  // At least one character is asked for, so that a piece of no length still finds its format. One
  // actor carries one address, taken from the first run only.
  const std::vector<expFormatRun> list = expTextFormatRuns(t_, piece.first, std::max(piece.end, piece.first + 1));
  expInteraction interaction;
  LONG status = 0;
  if (!list.empty() && link(expRunInteraction(item_, list.front().format.link), &interaction, &status))
    address = GetAnimationLink(interaction.kind, interaction.value, interaction.target,
                                  interaction.kind == 4 ? interaction.firstPage : interaction.target);
  if (status != 0) return status;
  if (!expWriteAnimationMarks(c_, timing.entryStart, timing.entryEnd, timing.exitStart, timing.exitEnd, *path, entry,
                              exit, address) ||
      !tag.WriteClose())
    return failure(expWriteFailed);
  return 0;
}

LONG TextWriter::bullet(const Piece& piece, const expPieceTiming& timing, expTransition* entry, expTransition* exit,
                        const expTextBuild& build, int pass) {
  const tx::Style& style = tx::ParagraphStyle(t_, piece.first);
  tx::CharFormat format = style.bulletFormat;
  tx::CharFormat own;
  LONG limit = piece.first + 1;
  txGetFormatAt(t_, piece.first, 0, &own, &limit);
  // Zero in the paragraph's bullet format means the value of its first character.
  if (format.font == 0) format.font = own.font;
  if (format.size == 0) format.size = own.size;
  if (format.color == 0 && own.color != 0) format.color = own.color;
  // The bullet's number is an offset from 64: 3 becomes character 67, written as the numeric
  // entity for 67 on a page.
  const int character = static_cast<int>(piece.raw->number) + 64;
  expPath path;
  const bool hasPath = GetPiecePath(build, timing, piece.rect, &path);
  if (animation_)
    return actor(piece, std::string(1, static_cast<char>(character)), format, timing, entry, exit, &path);
  const std::string name = expPieceName(base_.name(), 'B', ++bulletNumber_, pass);
  const int width = std::max<int>(2, piece.rect.right - piece.rect.left);
  const int height = std::max<int>(2, piece.rect.bottom - piece.rect.top);
  if (const LONG status = timelineEntry(name, piece.rect, width, height, timing, entry, exit, hasPath ? &path : nullptr);
      status != 0)
    return status;
  expDivObject division(c_, name, -1, piece.rect.left + base_.divisionX(), piece.rect.top + base_.divisionY(), width,
                        height, 0, 0, 0);
  if (!division.WriteStart() ||
      !c_.WriteLine(runText(format, Printf("&#%d;", character)), true, false, false) || !division.WriteEnd())
    return failure(expWriteFailed);
  return 0;
}

// A piece's timeline line: its place on the slide, its times, path and transitions.
LONG TextWriter::timelineEntry(const std::string& name, const RECT& rect, int width, int height,
                               const expPieceTiming& timing, expTransition* entry, expTransition* exit, expPath* path) {
  expTimelineItem item;
  item.x = rect.left + base_.bounds().left;
  item.y = rect.top + base_.bounds().top;
  item.width = width;
  item.height = height;
  item.entryStart = timing.entryStart;
  item.entryEnd = timing.entryEnd;
  item.exitStart = timing.exitStart;
  item.exitEnd = timing.exitEnd;
  item.path = path;
  item.entry = entry;
  item.exit = exit;
  item.name = name;
  item.trigger = base_.trigger();
  item.type = 1;
  return expWriteTimelineItem(c_, item);
}

// Works on a copy of the piece because the rectangle is widened below. The widening must come
// before the path and the timeline entry, which both take their corner from it.
LONG TextWriter::text(const Piece& given, const expPieceTiming& timing, expTransition* entry, expTransition* exit,
                      const expTextBuild& build, int pass) {
  Piece piece = given;
  const int kind = kind_;
  const tx::Style& style = tx::ParagraphStyle(t_, piece.first);
  LONG indent = 0;
  // A negative first indent, as in hanging paragraphs, becomes 0, because the spaces in WriteRuns
  // can only push the text to the right.
  if (kind == 4)
    indent = std::clamp<LONG>(static_cast<LONG>(std::lround(Pixels(style.firstIndent, t_->factorX) * scale_)), 0, 1000);
  const LONG alignment = style.alignment & 7;
  RECT& r = piece.rect;
  // Spare width, so that a browser font somewhat wider than the layout does not wrap: a twentieth
  // of the width up to 16 pixels, so 200 gives 10 and 400 gives 16. It is added on the side away
  // from the alignment, and split between both sides when centred.
  const LONG m = std::min<LONG>((r.right - r.left) / 20, 16);
  expHtmlTag div(c_, expTagDIV);
  bool aligned = false;
  if (alignment == 2) {
    r.left -= m;
    div.AddAttribute("ALIGN", "RIGHT");
    aligned = true;
  } else if (alignment == 3) {
    r.left -= m / 2;
    r.right += m / 2;
    div.AddAttribute("ALIGN", "CENTER");
    aligned = true;
  } else {
    r.right += m;
  }
  expPath path;
  const bool hasPath = GetPiecePath(build, timing, r, &path);
  tx::CharFormat first;
  LONG limit = piece.first + 1;
  txGetFormatAt(t_, piece.first, 0, &first, &limit);
  if (animation_) {
    std::string characters(&t_->text[static_cast<size_t>(piece.first)], static_cast<size_t>(piece.end - piece.first));
    std::replace(characters.begin(), characters.end(), '\n', ' ');
    return actor(piece, characters, first, timing, entry, exit, &path);
  }
  const std::string name = expPieceName(base_.name(), 'R', ++runNumber_, pass);
  const int width = std::max<int>(2, r.right - r.left), height = std::max<int>(2, r.bottom - r.top);
  if (const LONG status = timelineEntry(name, r, width, height, timing, entry, exit, hasPath ? &path : nullptr);
      status != 0)
    return status;
  if (build.pause) {
    // An entering piece pauses once it has arrived, a leaving one before it sets off.
    const expPause pause{pass == 0 || pass == 2 ? timing.entryEnd : timing.exitStart, 0x7FFFFFFF, true};
    if (!expWritePauses(c_, std::span(&pause, 1))) return failure(expWriteFailed);
  }
  const std::vector<expFormatRun> list = expTextFormatRuns(t_, piece.first, piece.end);
  int a = 0, b = 0;
  COLORREF colour = 0;
  // A division has one shadow or emboss for all its text, so every run must carry the flag. The
  // empty list is tested apart because all_of would return true for it.
  const auto every = [&](LONG flag) {
    return !list.empty() && std::all_of(list.begin(), list.end(), [&](const expFormatRun& run) {
      return (run.format.attrs & flag) != 0;
    });
  };
  if (every(kShadowed) && item_->style != nullptr) {
    a = item_->style->groups[3].value;
    b = item_->style->groups[4].value;
    colour = fillColour_;
  } else if (every(kEmbossed)) {
    a = 256;
  }
  // Kinds 1 to 3 get another quarter of width, 80 becoming 100, against wrapping in the browser.
  // The timeline entry above keeps the narrower width.
  expDivObject division(c_, name, -1, r.left + base_.divisionX(), r.top + base_.divisionY(),
                        width + (kind >= 1 && kind <= 3 ? width / 4 : 0), height, a, b, colour);
  if (!division.WriteStart() || (aligned && !div.WriteOpen(false))) return failure(expWriteFailed);
  tx::CharFormat largest;
  bool found = false;
  if (kind == 1 || kind == 2) {
    const tx::Line& line = t_->lines[static_cast<size_t>(piece.raw->number)];
    for (const expFormatRun& run : expTextFormatRuns(t_, line.start, line.start + std::max<LONG>(line.count, 1)))
      if (!found || run.format.size > largest.size) {
        largest = run.format;
        found = true;
      }
  }
  std::string runsText;
  if (const LONG status = WriteRuns(name, piece, indent, found ? &largest : nullptr, &runsText); status != 0)
    return status;
  if (!c_.WriteLine(runsText, true, false, false) || (aligned && !div.WriteClose(false)) || !division.WriteEnd())
    return failure(expWriteFailed);
  return 0;
}

// Writes all pieces for one pass: 0 for a build on entry, 1 on exit, 2 for the entry and 3 for the
// exit of an item with both. Without a snapshot nothing is written and 0 is returned.
LONG TextWriter::WritePieces(int pass) {
  const expTextBuild build = GetBuildTransition(item_, pass);
  Snapshot snapshot(txNewSnapshot(t_, nullptr, 0x1000 | 0x10 | static_cast<DWORD>(build.pieceKind)),
                    [](txSnapshot* s) {
                      if (s != nullptr) txNewSnapshot(nullptr, s, 0x2000);
                    });
  if (!snapshot) return 0;
  kind_ = build.pieceKind;
  // The numbers start again for each pass, so a piece has the same number in passes 2 and 3, where
  // expPieceName tells the two apart by a T.
  runNumber_ = bulletNumber_ = 0;
  // Without a usable build the count is 1 and each piece gets slice 0, which is the item's full
  // time.
  const bool split = build.present && !build.unrecognised;
  const int count = split ? std::max<int>(1, static_cast<int>(snapshot->count)) : 1;
  const RECT& frame = item_->frame.unscaled;
  // The snapshot measures from the item's frame, the piece from its bounds: a frame at 100 with
  // bounds at 90 adds 10.
  const LONG dx = frame.left - base_.bounds().left, dy = frame.top - base_.bounds().top;
  int index = 0;
  bool first = true;
  for (const txPiece& raw : snapshot->pieces) {
    const bool isBullet = (raw.flags & 1) != 0;
    Piece piece{&raw, {raw.left + dx, raw.top + dy, raw.right + dx, raw.bottom + dy}, raw.first, raw.last + 1};
    piece.end = std::min<LONG>(piece.end, t_->End());
    if (!isBullet) {
      // A closing line feed is dropped, and a piece that held nothing else is skipped without
      // taking a time slice.
      if (piece.end > piece.first && t_->text[static_cast<size_t>(piece.end) - 1] == '\n') --piece.end;
      if (piece.end <= piece.first) continue;
    }
    const expPieceTiming timing = GetPieceTiming(item_, pass, split ? index : 0, count);
    // The applet player defines the item's transitions once; the JavaScript player with every piece.
    expTransition entry = entry_, exit = exit_;
    if (!c_.javascriptPlayer && !first) entry.valid = exit.valid = 0;
    first = false;
    expTransition* entering = hasEntry_ ? &entry : nullptr;
    expTransition* leaving = hasExit_ ? &exit : nullptr;
    const LONG status = isBullet ? bullet(piece, timing, entering, leaving, build, pass)
                                 : text(piece, timing, entering, leaving, build, pass);
    if (status != 0) return status;
    // Only text moves the index on, so a bullet shares the time slice of the text after it.
    if (!isBullet) ++index;
  }
  return 0;
}

tx::qxTextInstance* InstanceOf(qxItem* item) {
  return item != nullptr && item->text != nullptr ? tx::AsInstance(item->text->instance) : nullptr;
}

}  // namespace

// Chooses the pass, and for an item with builds on both sides makes their units equal by changing
// the item itself for the guard's lifetime. Both passes then cut the text into the same pieces.
// With unit 4 on entry (rank 3) and unit 1 on exit (rank 2) the exit is finer and takes unit 4.
expTextBuildGuard::expTextBuildGuard(qxItem* item) {
  qxTransitionParams* entry = BuildOf(item->entry);
  qxTransitionParams* exit = BuildOf(item->exit);
  if (entry != nullptr && exit != nullptr) {
    pass_ = 2;
    const int in = UnitOf(entry), out = UnitOf(exit);
    if (in != out) {
      // The finer build takes the coarser one's unit; on equal ranks the exit build does.
      qxTransitionParams* taker = Rank(in) < Rank(out) ? entry : exit;
      const int unit = taker == entry ? out : in;
      changed_ = &taker->parameters[1];
      saved_ = *changed_;
      *changed_ = static_cast<LONG>((static_cast<DWORD>(saved_) & ~0xFFu) | static_cast<DWORD>(unit));
    }
  } else if (entry != nullptr) {
    pass_ = 0;
  } else if (exit != nullptr) {
    pass_ = 1;
  }
}

expTextBuildGuard::~expTextBuildGuard() {
  if (changed_ != nullptr) *changed_ = saved_;
}

expTextBuild GetBuildTransition(qxItem* item, int pass) {
  expTextBuild build;
  if (pass < 0) return build;
  const bool exit = pass == 1 || pass == 3;
  const qxTransitionParams* block = BuildOf(exit ? item->exit : item->entry);
  if (block == nullptr) return build;
  qxBuildParams params{};
  params.packed[0] = static_cast<DWORD>(block->parameters[0]);
  params.packed[1] = static_cast<DWORD>(block->parameters[1]);
  objConvertFillStyle(&params, 0);
  build.present = true;
  switch (params.unit) {
    case 1: build.pieceKind = 3; break;
    case 2: build.pieceKind = 2; break;
    case 3: build.pieceKind = 1; break;
    case 4: build.pieceKind = 4; break;
    default:
      build.pieceKind = 4;
      build.unrecognised = true;
  }
  build.pause = params.interaction != 0;
  build.effectCode = params.effect;
  const int effect = params.direction;
  int steps = 2;
  // Directions 1 to 4 put 3 to 6 into the code's second byte and are sampled in 21 steps, 0, 5, 10
  // and so on to 100; others need only start and end. An exit runs from 100 down to 0.
  if (effect >= 1 && effect <= 4) {
    build.effectCode = (build.effectCode & 0xFF) | ((effect + 2) << 8);
    steps = 21;
  }
  // Code 9 gets no percentages, so GetPiecePath falls back to the item's own path.
  if ((build.effectCode & 0xFF) != 9)
    for (int i = 0; i < steps; ++i) {
      const int percent = i * 100 / (steps - 1);
      build.parameters.push_back(exit ? 100 - percent : percent);
    }
  return build;
}

// Cuts the item's entry or exit time into equal slices. An entry from 1000 to 3000 with 4 pieces
// gives index 1 the slice 1500 to 2000, and each slice starts where the last one ended. In pass 2
// a piece leaves at the exit's start, the moment when the first of the leaving pieces of pass 3
// sets off.
expPieceTiming GetPieceTiming(const qxItem* item, int pass, int index, int count) {
  const int e0 = item->entry.start, e1 = item->entry.end, x0 = item->exit.start, x1 = item->exit.end;
  const int n = std::max(1, count);
  const auto part = [&](int from, int to, int i) { return from + (to - from) * i / n; };
  switch (pass) {
    case 0: return {part(e0, e1, index), part(e0, e1, index + 1), x1, x1, 1000};
    case 2: return {part(e0, e1, index), part(e0, e1, index + 1), x0, x0, 1000};
    case 1: return {e0, e0, part(x0, x1, index), part(x0, x1, index + 1), 0};
    case 3: return {e1, e1, part(x0, x1, index), part(x0, x1, index + 1), 0};
    default: return {e0, e1, x0, x1, 500};
  }
}

// Makes the name usable in script: outer blanks go, then inner blanks and ASCII punctuation, the
// underscore included, turn into 0. 'Text 1' with kind R, number 2 and pass 3 becomes 'Text01R2T'.
std::string expPieceName(std::string_view itemName, char kind, int number, int pass) {
  std::string name = std::string(itemName) + kind + std::to_string(number) + (pass == 3 ? "T" : "");
  const size_t begin = name.find_first_not_of(' ');
  const size_t end = name.find_last_not_of(' ');
  name = begin == std::string::npos ? std::string() : name.substr(begin, end - begin + 1);
  for (char& ch : name) {
    const auto u = static_cast<unsigned char>(ch);
    if ((u >= 32 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126)) ch = '0';
  }
  return name;
}

// Bold red 12-point text in a proportional face F becomes TObj('F',0,12,'FF0000',1,'Hi'). The
// colour is written red first, though a COLORREF holds red in its lowest byte.
std::string expFormatTextRun(std::string_view face, bool fixedPitch, int pointSize, COLORREF colour, int style,
                             std::string_view html) {
  return "TObj('" + ScriptArgument(face) + "'," + std::to_string(fixedPitch ? 1 : 0) + "," +
         std::to_string(pointSize) + ",'" +
         Printf("%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour)) + "'," +
         std::to_string(style) + ",'" + expEscapeText(html, true, true) + "')";
}

// Tells whether the text can be written as HTML or needs a picture. Rotated text, text with a
// picture, and text over a fill cannot be shown with TObj calls. An item without a text instance,
// or with raw HTML, answers true and is dealt with in expWriteTextItem.
bool expWritesAsText(qxItem* item, bool textAsPictures) {
  tx::qxTextInstance* t = InstanceOf(item);
  if (t == nullptr || expItemText(item).starts_with(kRawHtml)) return true;
  if (textAsPictures || item->text->picture != nullptr || t->angle != 0) return false;
  const qxDrawOptions options = gfxItemDrawOptions(item, nullptr);
  return !options.hasFill && !options.twoColours;
}

LONG expWriteTextItem(expItemExporter& base, bool animation) {
  expWebChannel& channel = base.channel();
  qxItem* item = base.item();
  if (item == nullptr || item->text == nullptr) return 0;
  if (InstanceOf(item) == nullptr) return 0;
  if (expItemText(item).starts_with(kRawHtml)) {
    if (animation) return channel.expWriteComment("Raw Text Item Skipped ... ", true) ? 0 : expWriteFailed;
    return base.WriteTimelineEntry();
  }
  tx::qxTextInstance* t = tx::AsInstance(objLayoutItemText(item));
  if (t == nullptr) return 0;
  TextWriter writer(base, t, animation);
  expTextBuildGuard builds(item);
  LONG status = writer.WritePieces(builds.pass());
  // With builds on both sides the text is written twice, first the pieces that enter, then the
  // ones that leave.
  if (status == 0 && builds.pass() == 2) status = writer.WritePieces(3);
  return status;
}
