/*
 * Merges several numbered text styles into one working format and writes the edited format back to
 * them. Load reads the styles and passes them to MergeTextStyle one by one; the caller edits the
 * format in place; Apply then compares each loaded style with it and sends only the differences. A
 * state beside each merged value tells whether it is given or mixed, so the two must change
 * together.
 */
#include "textfmt/text_styles.h"

#include "controls/mixed_state.h"
#include "objects/text_formats.h"
#include "textfmt/format_slots.h"

namespace {


// Pairs a field's state index with the place of its value. MergeTextStyle runs through the three
// tables, so a field that is neither listed in them nor merged there by name keeps what the
// working format held.
constexpr std::pair<qxTextFormatField, size_t> kNumbers[] = {
    {qxTfFont, QND_FORMAT_SLOT(font)},           {qxTfRunBit0, QND_FORMAT_SLOT(runBit0)},     {qxTfRunBit1, QND_FORMAT_SLOT(runBit1)},
    {qxTfRunBit2, QND_FORMAT_SLOT(runBit2)},     {qxTfRunBit7, QND_FORMAT_SLOT(runBit7)},     {qxTfRunBit3, QND_FORMAT_SLOT(runBit3)},
    {qxTfRunBit6, QND_FORMAT_SLOT(runBit6)},     {qxTfSize, QND_FORMAT_SLOT(size)},           {qxTfValue6, QND_FORMAT_SLOT(value6)},
    {qxTfValue7, QND_FORMAT_SLOT(value7)},       {qxTfValue15, QND_FORMAT_SLOT(value15)},     {qxTfSpacing, QND_FORMAT_SLOT(spacing)},
    {qxTfAlignment, QND_FORMAT_SLOT(alignment)}, {qxTfLayout, QND_FORMAT_SLOT(layout)},       {qxTfBulletOn, QND_FORMAT_SLOT(bulletOn)},
    {qxTfBulletFont, QND_FORMAT_SLOT(bulletFont)}, {qxTfBulletSize, QND_FORMAT_SLOT(bulletSize)}};

constexpr std::pair<qxTextFormatField, DWORD qxTextFormat::*> kColours[] = {{qxTfColor, &qxTextFormat::color},
                                                                            {qxTfBulletColor, &qxTextFormat::bulletColor}};

constexpr std::pair<qxTextFormatField, qxMeasure qxTextFormat::*> kMeasures[] = {
    {qxTfLeftIndent, &qxTextFormat::leftIndent},
    {qxTfRightIndent, &qxTextFormat::rightIndent},
    {qxTfFirstIndent, &qxTextFormat::firstIndent}};

// One field: copied for the first style, made mixed where a later one differs.
template <typename Value, typename Equal>
void MergeField(WORD& state, Value& value, WORD readState, const Value& read, size_t k, Value cleared, Equal equal) {
  // Sizes 24, 24, 32 stay 24 after the second style and become mixed, with value 0, at the third.
  // A further 24 does not bring the value back, as only a given value is compared. A field the
  // first style does not give stays that way too.
  if (k == 0) {
    state = readState;
    value = read;
  } else if (state == bxStateValue && (readState != bxStateValue || !equal(value, read))) {
    state = bxStateMixed;
    value = cleared;
  }
}

}  // namespace

void MergeTextStyle(qxTextStyleAttrs& working, size_t k, const qxTextStyleAttrs& read) {
  qxTextFormat& w = working.format;
  const qxTextFormat& r = read.format;
  const auto same = [](const auto& a, const auto& b) { return a == b; };
  MergeField(working.nameState, working.name, read.nameState, read.name, k, CString(), same);
  for (const auto& [field, slot] : kNumbers) {
    LONG value = FormatNumber(w, slot);
    MergeField(w.states[field], value, r.states[field], FormatNumber(r, slot), k, LONG{0}, same);
    SetFormatNumber(w, slot, value);
  }
  for (const auto& [field, slot] : kColours)
    MergeField(w.states[field], w.*slot, r.states[field], r.*slot, k, DWORD{0}, same);
  for (const auto& [field, slot] : kMeasures)
    MergeField(w.states[field], w.*slot, r.states[field], r.*slot, k, qxMeasure{1, 0},
               [](const qxMeasure& a, const qxMeasure& b) { return qxCompareMeasure(&a, &b) == 0; });
  MergeField(w.states[qxTfBulletText], w.bulletText, r.states[qxTfBulletText], r.bulletText, k, CString(), same);
}

bxCTextStyles::bxCTextStyles(qxObject* presentation) : m_pPresentation(presentation) {
  // MergeTextStyle leaves these two alone, so they are set once here.
  m_record.formatState = bxStateValue;
  m_record.format.all = 1;
}

std::vector<CString> bxCTextStyles::Names() const {
  std::vector<CString> names;
  // Stopping at the first failure leaves no gap, so names[i] belongs to style i + 1.
  for (LONG number = 1; number <= 10; ++number) {
    qxTextStyleAttrs style{};
    style.number = number;
    style.nameState = bxStateValue;
    if (qxGetTextStyle(m_pPresentation, &style) != qxOK) break;
    names.push_back(style.name);
  }
  return names;
}

void bxCTextStyles::Load(const std::vector<LONG>& styles) {
  if (styles.empty()) return;
  m_selected = styles;
  // Counts the styles read, not those asked for. If style 3 of 3, 5, 7 cannot be read, 5 is copied
  // and 7 is compared with it.
  size_t merged = 0;
  for (LONG number : styles) {
    qxTextStyleAttrs style{};
    style.number = number;
    style.nameState = style.formatState = bxStateValue;
    style.format.all = 1;
    if (qxGetTextStyle(m_pPresentation, &style) != qxOK) continue;
    MergeTextStyle(m_record, merged++, style);
  }
}

LONG bxCTextStyles::Apply() const {
  // Each style gets only the entries that change it: the engine refuses a
  // switch that is already set.
  for (LONG number : m_selected) {
    qxTextStyleAttrs current{};
    current.number = number;
    current.formatState = bxStateValue;
    current.format.all = 1;
    // Read afresh, so a second Apply compares with what the first one wrote.
    if (const LONG status = qxGetTextStyle(m_pPresentation, &current); status != qxOK) return status;
    qxTextStyleAttrs write{};
    write.number = number;
    write.nameState = bxStateNotApplicable;
    write.formatState = bxStateValue;
    if (!TextFormatChanges(current.format, m_record.format, write.format)) continue;
    // Styles written before a refusal keep their changes; those after it are not touched.
    if (const LONG status = qxSetTextStyle(m_pPresentation, &write); status != qxOK) return status;
  }
  return qxOK;
}
