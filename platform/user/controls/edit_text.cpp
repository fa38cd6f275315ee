// Editing rules of the edit control's text.
#include "edit_text.h"

#include <platform/core.h>

#include <algorithm>
#include <atomic>

namespace platform::user::controls {

namespace {

// The length of the unit at `i`: a double-byte character, a "\r\n" pair,
// or one byte. A lead byte at the very end stands alone.
size_t UnitLength(std::string_view text, size_t i, UINT code_page) {
  if (i + 1 < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && text[i + 1] == '\n') return 2;
    if (IsDBCSLeadByteEx(code_page, c)) return 2;
  }
  return 1;
}

bool IsWordChar(unsigned char c) { return c > ' ' && c != '\x7f'; }

// Revisions are unique across all texts, so a text put back from a copy
// never shares a number with a layout made for another text.
uint64_t NextRevision() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

bool EditText::IsLead(unsigned char c) const { return IsDBCSLeadByteEx(code_page_, c) != FALSE; }

std::string_view EditText::selected() const {
  return std::string_view(text_).substr(selection_start(), selection_end() - selection_start());
}

void EditText::SetText(std::string_view text) {
  text_.assign(text);
  revision_ = NextRevision();
  anchor_ = caret_ = 0;
  EmptyUndo();
}

size_t EditText::Align(size_t position) const {
  if (position >= text_.size()) return text_.size();
  size_t i = 0;
  while (i < position) {
    const size_t step = UnitLength(text_, i, code_page_);
    if (i + step > position) return i;
    i += step;
  }
  return i;
}

size_t EditText::Next(size_t position) const {
  position = Align(position);
  if (position >= text_.size()) return text_.size();
  return position + UnitLength(text_, position, code_page_);
}

size_t EditText::Previous(size_t position) const {
  position = Align(position);
  size_t previous = 0;
  for (size_t i = 0; i < position; i += UnitLength(text_, i, code_page_)) previous = i;
  return previous;
}

size_t EditText::WordLeft(size_t position) const {
  size_t i = Align(position);
  while (i > 0 && !IsWordChar(static_cast<unsigned char>(text_[Previous(i)]))) i = Previous(i);
  while (i > 0 && IsWordChar(static_cast<unsigned char>(text_[Previous(i)]))) i = Previous(i);
  return i;
}

size_t EditText::WordRight(size_t position) const {
  size_t i = Align(position);
  while (i < text_.size() && IsWordChar(static_cast<unsigned char>(text_[i]))) i = Next(i);
  while (i < text_.size() && !IsWordChar(static_cast<unsigned char>(text_[i]))) i = Next(i);
  return i;
}

std::pair<size_t, size_t> EditText::WordAt(size_t position) const {
  size_t start = Align(position);
  size_t end = start;
  while (start > 0 && IsWordChar(static_cast<unsigned char>(text_[Previous(start)]))) start = Previous(start);
  while (end < text_.size() && IsWordChar(static_cast<unsigned char>(text_[end]))) end = Next(end);
  return {start, end};
}

void EditText::SetSelection(long start, long end) {
  typing_run_ = false;
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  const size_t last = text_.size();
  const size_t from = std::min(static_cast<size_t>(start), last);
  const size_t to = end < 0 ? last : std::min(static_cast<size_t>(end), last);
  anchor_ = Align(from);
  caret_ = Align(to);
}

void EditText::MoveCaret(size_t position, bool extend) {
  typing_run_ = false;
  caret_ = Align(position);
  if (!extend) anchor_ = caret_;
}

void EditText::Remember() { undo_ = Snapshot{text_, anchor_, caret_}; }

EditText::Change EditText::Replace(std::string_view insert, size_t limit, bool typing) {
  Change change;
  const size_t start = selection_start();
  const size_t removed = selection_end() - start;
  const size_t kept = text_.size() - removed;
  const size_t room = limit > kept ? limit - kept : 0;
  if (insert.size() > room) {
    // Cut at a whole character of the inserted text.
    size_t fit = 0;
    while (fit < insert.size()) {
      const size_t step = UnitLength(insert, fit, code_page_);
      if (fit + step > room) break;
      fit += step;
    }
    insert = insert.substr(0, fit);
    change.truncated = true;
  }
  if (removed == 0 && insert.empty()) return change;
  if (!(typing && typing_run_ && removed == 0)) Remember();
  text_.replace(start, removed, insert);
  revision_ = NextRevision();
  anchor_ = caret_ = start + insert.size();
  typing_run_ = typing;
  change.changed = true;
  return change;
}

bool EditText::DeleteBack() {
  if (!has_selection()) {
    if (caret_ == 0) return false;
    anchor_ = Previous(caret_);
  }
  typing_run_ = false;
  return Replace({}, text_.size()).changed;
}

bool EditText::DeleteForward() {
  if (!has_selection()) {
    if (caret_ >= text_.size()) return false;
    anchor_ = caret_;
    caret_ = Next(caret_);
  }
  typing_run_ = false;
  return Replace({}, text_.size()).changed;
}

bool EditText::Undo() {
  if (!undo_) return false;
  Snapshot current{text_, anchor_, caret_};
  text_ = std::move(undo_->text);
  revision_ = NextRevision();
  anchor_ = undo_->anchor;
  caret_ = undo_->caret;
  undo_ = std::move(current);
  typing_run_ = false;
  return true;
}

size_t EditText::LineCount() const { return static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1; }

size_t EditText::LineIndex(size_t line) const {
  size_t start = 0;
  for (size_t n = 0; n < line; ++n) {
    const size_t newline = text_.find('\n', start);
    if (newline == std::string::npos) return text_.size();
    start = newline + 1;
  }
  return start;
}

size_t EditText::LineFromChar(size_t position) const {
  position = std::min(position, text_.size());
  return static_cast<size_t>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

size_t EditText::LineLength(size_t line) const {
  const size_t start = LineIndex(line);
  size_t end = text_.find('\n', start);
  if (end == std::string::npos) end = text_.size();
  if (end > start && text_[end - 1] == '\r') --end;
  return end - start;
}

}  // namespace platform::user::controls
