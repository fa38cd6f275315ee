// The text of an edit control with its selection and one level of undo,
// kept apart from the window so its rules can be tested alone.
//
// Positions are byte offsets into ANSI text. A position never falls inside
// a double-byte character of the code page, nor between the "\r" and "\n"
// of a line break.
#pragma once

#include <platform/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::user::controls {

class EditText {
 public:
  explicit EditText(UINT code_page) : code_page_(code_page) {}

  const std::string& text() const { return text_; }
  size_t size() const { return text_.size(); }
  // Renumbered on every change of the text, so a layout can tell it is stale.
  uint64_t revision() const { return revision_; }
  size_t anchor() const { return anchor_; }
  size_t caret() const { return caret_; }
  size_t selection_start() const { return anchor_ < caret_ ? anchor_ : caret_; }
  size_t selection_end() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool has_selection() const { return anchor_ != caret_; }
  std::string_view selected() const;

  // Replaces everything; the caret goes to the start and undo is emptied.
  void SetText(std::string_view text);
  // EM_SETSEL: a negative start removes the selection (caret kept), a
  // negative end or one past the text means the end.
  void SetSelection(long start, long end);
  // Moves the caret; `extend` keeps the anchor (a Shift+key selection).
  void MoveCaret(size_t position, bool extend);

  struct Change {
    bool changed = false;
    bool truncated = false;  // the limit cut the new text short
  };
  // Replaces the selection, cut to what fits under `limit` bytes. `typing`
  // joins consecutive typed characters into one undo step.
  Change Replace(std::string_view insert, size_t limit, bool typing = false);
  // Backspace and Delete: the selection, else one character.
  bool DeleteBack();
  bool DeleteForward();

  bool CanUndo() const { return undo_.has_value(); }
  // Swaps the text with the undo copy, so a second undo redoes.
  bool Undo();
  void EmptyUndo() { undo_.reset(); typing_run_ = false; }

  // Character steps and word starts.
  size_t Align(size_t position) const;
  size_t Next(size_t position) const;
  size_t Previous(size_t position) const;
  size_t WordLeft(size_t position) const;
  size_t WordRight(size_t position) const;
  // The word around a position (a double click).
  std::pair<size_t, size_t> WordAt(size_t position) const;

  // Lines end at "\r\n" (or a lone "\n").
  size_t LineCount() const;
  size_t LineIndex(size_t line) const;
  size_t LineFromChar(size_t position) const;
  size_t LineLength(size_t line) const;

 private:
  struct Snapshot {
    std::string text;
    size_t anchor;
    size_t caret;
  };
  bool IsLead(unsigned char c) const;
  void Remember();

  UINT code_page_;
  std::string text_;
  size_t anchor_ = 0;
  size_t caret_ = 0;
  std::optional<Snapshot> undo_;
  bool typing_run_ = false;
  uint64_t revision_ = 0;
};

}  // namespace platform::user::controls
