// The named text styles the Text Formats dialog edits: the selected
// styles merged into one working format, where a field that differs
// between them is mixed, and the edited fields written back to each.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/text.h>

#include <vector>

// Merges the k-th style read (from 0) into the working record: the first
// is copied; after it a field given in the working record becomes mixed
// (its value cleared) where the style read differs or does not give it.
// The style entry and the overrides are not merged.
void MergeTextStyle(qxTextStyleAttrs& working, size_t k, const qxTextStyleAttrs& read);

class bxCTextStyles {
 public:
  explicit bxCTextStyles(qxObject* presentation);
  // The names of styles 1, 2, ... up to the first that cannot be read.
  std::vector<CString> Names() const;
  // Reads the styles (numbers 1 to 10) into the working format; a style
  // that cannot be read is left out; an empty choice changes nothing.
  void Load(const std::vector<LONG>& styles);
  // Writes the working format's given entries (not the name) to every
  // loaded style where they change it; stops at the first style the engine
  // refuses and answers its status.
  LONG Apply() const;
  qxTextFormat& Format() { return m_record.format; }
  const std::vector<LONG>& Selected() const { return m_selected; }

 private:
  qxObject* m_pPresentation;
  qxTextStyleAttrs m_record{};
  std::vector<LONG> m_selected;
};
