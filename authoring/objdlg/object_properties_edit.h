// The Object Properties sheet's and the Tunepad Misc. page's editing state
// apart from windows: the name, the attribute switches, the lock mask, the
// position and size choices, and the parts they are written back in.
#pragma once

#include "objdlg/style_attrs.h"

#include <platform/afx/string.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

// Where the parts go: the engine's entry points unless a test stands in.
class bxObjectPropertiesWriter {
 public:
  virtual ~bxObjectPropertiesWriter() = default;
  virtual LONG WriteName(qxObject* item, LPCSTR name);
  virtual LONG WriteStyle(qxObject* item, qxStyleAttrs* style);
  virtual LONG WriteGeometry(qxObject* item, qxGeometryAttrs* geometry);
  // Per-mille factors of width and height.
  virtual LONG Scale(qxObject* item, LONG widthPerMille, LONG heightPerMille);
  virtual LONG WriteMedia(qxObject* item);
  virtual LONG WriteOle(qxObject* item);
};

// The parts of ApplyParts, in the order they are written.
enum bxObjectPropertyPart : DWORD {
  bxPartName = 1,
  bxPartStyle = 2,
  bxPartGeometry = 4,
  bxPartMedia = 8,
  bxPartOle = 16,
};

// Bits of the lock mask (the style's lock entry).
enum bxLockBit : LONG {
  bxLockLocked = 0x01,
  bxLockTiming = 0x02,
  bxLockLeft = 0x04,
  bxLockTop = 0x08,
  bxLockWidth = 0x10,
  bxLockHeight = 0x20,
};

class bxObjectPropertiesEdit {
 public:
  static constexpr LONG kDefaultCorners = 5;

  // `writer` outlives the edit.
  bxObjectPropertiesEdit(qxObject* item, bxObjectPropertiesWriter* writer);

  // Resets the choices and the aspect switch from the records.
  void Load();
  // 1 or 0; -1 for a control without a rule here. `mediaShorter`: the
  // item's media is shorter than its slide (Make Best Timeline).
  int Enabled(UINT id, BOOL mediaShorter = FALSE, BOOL oleClient = FALSE) const;
  // A click after the control was read into the state: marks its entry.
  void Clicked(UINT id);
  // A width or height typed (2223, 2224): the other follows the natural
  // proportions while Maintain Aspect Ratio is on.
  void SizeTyped(UINT id, const qxMeasure& value);
  // A percentage typed (2221, 2222): the other copies it with the aspect on.
  void PercentTyped(UINT id, double percent);

  // Writes the parts of the mask in order; the first failing status.
  LONG ApplyParts(DWORD mask);
  // Name and style, then the position and size as chosen, media and OLE;
  // FALSE at the first part that fails.
  BOOL Apply();

  // The records the controls show.
  CString m_strName;
  WORD m_nNameState = 0;
  bxCStyleAttrs m_style;
  qxGeometryAttrs m_geometry{};
  // 0 Current, 1 Specific.
  int m_nPositionChoice = 0;
  // 0 Current, 1 Best, 2 Percent, 3 Specific.
  int m_nSizeChoice = 0;
  double m_dWidthPercent = 100.0;
  double m_dHeightPercent = 100.0;
  int m_bMaintainAspect = FALSE;
  LONG m_nDefaultCorners = kDefaultCorners;

 private:
  BOOL LockDisables(LONG bits) const;
  BOOL HasBestSize() const { return m_geometry.naturalStates[0] == 1 && m_geometry.naturalStates[1] == 1; }

  qxObject* m_pItem;
  bxObjectPropertiesWriter* m_pWriter;
};
