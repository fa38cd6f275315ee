/*
 * Holds the rules that turn clicks and typed values into property records and writes those records
 * to an item part by part. The owner fills the public records first and then calls Load, which
 * derives the choices from them. Clicked, SizeTyped and PercentTyped change the records, and
 * Enabled reads them without changing anything. Apply settles which frame entries count and passes
 * everything through ApplyParts to the writer, which a derived class can replace.
 */
#include "objdlg/object_properties_edit.h"

#include "objects/media_timeline.h"

#include <platform/core.h>

#include <cmath>

namespace {

// Positions in the four-entry frame arrays. The natural size has only two entries, width and
// height, so its index is the frame index less kWidth.
constexpr int kLeft = 0, kTop = 1, kWidth = 2, kHeight = 3;

LONG InInches(const qxMeasure& m) {
  qxMeasure out{qxUnitInches, 0};
  qxConvertMeasure(&m, qxUnitInches, 0, &out);
  return out.value;
}

}  // namespace

LONG bxObjectPropertiesWriter::WriteName(qxObject* item, LPCSTR name) {
  qxNameAttrs record{};
  record.nameState = qxStateValid;
  record.name = name;
  return qxSetObjectName(item, &record);
}
LONG bxObjectPropertiesWriter::WriteStyle(qxObject* item, qxStyleAttrs* style) { return qxSetObjectStyle(item, style); }
LONG bxObjectPropertiesWriter::WriteGeometry(qxObject* item, qxGeometryAttrs* geometry) {
  return qxSetObjectGeometry(item, geometry);
}
LONG bxObjectPropertiesWriter::Scale(qxObject* item, LONG widthPerMille, LONG heightPerMille) {
  return ScaleObject(item, nullptr, widthPerMille, heightPerMille);
}
// Media and OLE write nothing here and report success, so a mask with those parts passes unless a
// derived writer overrides them.
LONG bxObjectPropertiesWriter::WriteMedia(qxObject*) { return qxOK; }
LONG bxObjectPropertiesWriter::WriteOle(qxObject*) { return qxOK; }

bxObjectPropertiesEdit::bxObjectPropertiesEdit(qxObject* item, bxObjectPropertiesWriter* writer)
    : m_pItem(item), m_pWriter(writer) {}

void bxObjectPropertiesEdit::Load() {
  m_nPositionChoice = m_nSizeChoice = 0;
  // Needs the geometry and style records already filled: aspect starts on only with both natural
  // dimensions known, and a lock on either width or height turns it off.
  m_bMaintainAspect = HasBestSize();
  if (m_style.transparencyState == qxStateValid && (m_style.transparency & (bxLockWidth | bxLockHeight)) != 0)
    m_bMaintainAspect = FALSE;
  m_nDefaultCorners = kDefaultCorners;
  m_dWidthPercent = m_dHeightPercent = 100.0;
}

// A control with lock bits is disabled over a mixed lock, or when the
// items lock every one of its bits.
BOOL bxObjectPropertiesEdit::LockDisables(LONG bits) const {
  const WORD state = m_style.transparencyState;
  // All the given bits must be locked. With only bxLockLeft set, 0x04 & 0x0C gives 0x04, not 0x0C,
  // so control 2211 stays enabled while 2213, which asks for 0x04 alone, is disabled.
  return state == qxStateMixed || (state == qxStateValid && (m_style.transparency & bits) == bits);
}

int bxObjectPropertiesEdit::Enabled(UINT id, BOOL mediaShorter, BOOL oleClient) const {
  struct Lock {
    UINT id;
    LONG bits;
  };
  static constexpr Lock kLocks[] = {{2211, bxLockLeft | bxLockTop}, {2213, bxLockLeft},
                                    {2214, bxLockTop},              {2216, bxLockWidth | bxLockHeight},
                                    {2217, bxLockWidth | bxLockHeight}, {2218, bxLockWidth | bxLockHeight},
                                    {2221, bxLockWidth},            {2223, bxLockWidth},
                                    {2222, bxLockHeight},           {2224, bxLockHeight},
                                    {2517, bxLockTiming}};
  // Locks are tested before the choices, so a locked control stays disabled whatever is selected.
  for (const Lock& lock : kLocks)
    if (lock.id == id && LockDisables(lock.bits)) return 0;
  // Keeping the aspect needs both dimensions free, so here one locked bit is enough, unlike the
  // table above, which wants all of an entry's bits.
  if (id == 2225 && (m_style.transparencyState == qxStateValid || m_style.transparencyState == qxStateMixed) &&
      (m_style.transparency & (bxLockWidth | bxLockHeight)) != 0)
    return 0;
  switch (id) {
    case 1740: return m_style.display8State != qxStateNotApplicable;
    case 1743: return oleClient;
    case 2211: case 2217: case 2218: return 1;
    case 2213: case 2214: return m_nPositionChoice == 1;
    case 2221: case 2222: return m_nSizeChoice == 2;
    case 2223: case 2224: return m_nSizeChoice == 3;
    case 2216: return HasBestSize();
    // Percentages can be kept equal without a natural size; typed sizes need one to take the
    // proportion from.
    case 2225: return m_nSizeChoice == 2 || (m_nSizeChoice == 3 && HasBestSize());
    case 2517: return mediaShorter;
    default: return -1;
  }
}

void bxObjectPropertiesEdit::Clicked(UINT id) {
  switch (id) {
    case 1731:
      m_style.hasMediaState = qxStateValid;
      // Show Border applies only to a scrollable item.
      m_style.display8State = m_style.hasMedia != 0 ? qxStateValid : qxStateNotApplicable;
      break;
    case 1732: m_style.display7State = qxStateValid; break;
    case 1733: m_style.display6State = qxStateValid; break;
    case 1740: m_style.display8State = qxStateValid; break;
    case 1734:
      m_style.transparencyState = qxStateValid;
      // Locking returns both choices to Current, which also disables the position, percentage and
      // size edits through Enabled.
      if (m_style.transparency & bxLockLocked) m_nPositionChoice = m_nSizeChoice = 0;
      break;
    default:
      break;
  }
}

void bxObjectPropertiesEdit::SizeTyped(UINT id, const qxMeasure& value) {
  const int typed = id == 2223 ? kWidth : kHeight;
  const int other = typed == kWidth ? kHeight : kWidth;
  m_geometry.frameStates[typed] = qxStateValid;
  m_geometry.frame[typed] = value;
  if (!m_bMaintainAspect || !HasBestSize()) return;
  // Both natural dimensions and the typed value go to inches first, so the ratio holds whatever
  // unit the user typed. With a natural size of 4 by 3, a typed width of 8 gives MulDiv(8, 3, 4) =
  // 6 for the height.
  const LONG bestTyped = InInches(m_geometry.natural[typed - kWidth]);
  const LONG bestOther = InInches(m_geometry.natural[other - kWidth]);
  // Without this test MulDiv would return -1 for a zero divisor and store it as a size; the other
  // dimension simply keeps its value.
  if (bestTyped == 0) return;
  m_geometry.frameStates[other] = qxStateValid;
  m_geometry.frame[other] = {qxUnitInches, MulDiv(InInches(value), bestOther, bestTyped)};
}

void bxObjectPropertiesEdit::PercentTyped(UINT id, double percent) {
  (id == 2221 ? m_dWidthPercent : m_dHeightPercent) = percent;
  if (m_bMaintainAspect) m_dWidthPercent = m_dHeightPercent = percent;
}

LONG bxObjectPropertiesEdit::ApplyParts(DWORD mask) {
  // Each part is written only if those before it succeeded. A failure returns at once and does not
  // undo the parts already written.
  if (m_pItem == nullptr) return qxBadArgument;
  if ((mask & bxPartName) && m_nNameState == qxStateValid)
    if (const LONG status = m_pWriter->WriteName(m_pItem, m_strName)) return status;
  if (mask & bxPartStyle) {
    // Remembers the last valid count as the default offered when an item has none of its own.
    if (m_style.pointCountState == qxStateValid) m_nDefaultCorners = m_style.pointCount;
    // Only the attribute switches and the set go back.
    bxCStyleAttrs written;
    written.all = m_style.all;
    for (auto entry : {&qxStyleAttrs::display6State, &qxStyleAttrs::display7State, &qxStyleAttrs::transparencyState,
                       &qxStyleAttrs::hasMediaState, &qxStyleAttrs::display8State, &qxStyleAttrs::pointCountState,
                       &qxStyleAttrs::layerState})
      written.*entry = m_style.*entry;
    written.display6 = m_style.display6;
    written.display7 = m_style.display7;
    written.transparency = m_style.transparency;
    written.hasMedia = m_style.hasMedia;
    written.display8 = m_style.display8;
    written.pointCount = m_style.pointCount;
    written.layer = m_style.layer;
    if (const LONG status = m_pWriter->WriteStyle(m_pItem, &written)) return status;
  }
  if (mask & bxPartGeometry) {
    // With Percent chosen the frame is written only for a specific position, and before the
    // scaling below.
    if (m_nSizeChoice != 2 || m_nPositionChoice == 1)
      if (const LONG status = m_pWriter->WriteGeometry(m_pItem, &m_geometry)) return status;
    if (m_nSizeChoice == 2) {
      // Scale takes thousandths: 62.5 percent becomes 625, and 100 percent becomes 1000.
      const auto perMille = [](double percent) { return static_cast<LONG>(std::lround(percent * 10.0)); };
      if (const LONG status = m_pWriter->Scale(m_pItem, perMille(m_dWidthPercent), perMille(m_dHeightPercent)))
        return status;
    }
  }
  if (mask & bxPartMedia)
    if (const LONG status = m_pWriter->WriteMedia(m_pItem)) return status;
  if (mask & bxPartOle)
    if (const LONG status = m_pWriter->WriteOle(m_pItem)) return status;
  return qxOK;
}

BOOL bxObjectPropertiesEdit::Apply() {
  if (ApplyParts(bxPartName | bxPartStyle) != qxOK) return FALSE;
  if (m_pItem == nullptr) return TRUE;
  // Current means no new value, so these entries are marked mixed instead of valid before the
  // geometry is written.
  if (m_nPositionChoice == 0) m_geometry.frameStates[kLeft] = m_geometry.frameStates[kTop] = qxStateMixed;
  if (m_nSizeChoice == 0) m_geometry.frameStates[kWidth] = m_geometry.frameStates[kHeight] = qxStateMixed;
  if (m_nSizeChoice == 1) {
    // Best copies the natural width and height into frame entries 2 and 3 and marks them valid
    // without testing the natural states; Enabled offers this choice only when both are known.
    for (int i = 0; i < 2; ++i) {
      m_geometry.frameStates[kWidth + i] = qxStateValid;
      m_geometry.frame[kWidth + i] = m_geometry.natural[i];
    }
  }
  // The bounds repeat the frame entry by entry, so this must come after the choices have settled
  // the frame.
  for (int i = 0; i < 4; ++i) {
    m_geometry.boundsStates[i] = m_geometry.frameStates[i];
    m_geometry.bounds[i] = m_geometry.frame[i];
  }
  return ApplyParts(bxPartGeometry | bxPartMedia | bxPartOle) == qxOK;
}
