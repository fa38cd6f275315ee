// A link item of a sheet: the cell range a link to another program's data
// fills and its link number. Linking to other programs is not available on
// this platform: items read from a datasheet keep their stored bytes and
// are written back unchanged, and no item ever receives new data.
#pragma once

#include <platform/afx/document.h>
#include <platform/afx/file.h>

#include "cells/spread_cells.h"

#include <cstdint>
#include <vector>

class bxCSpreadsheetDoc;

class bxCSpreadOleItem : public CDocItem {
  DECLARE_DYNAMIC(bxCSpreadOleItem)
 public:
  // How the item's bytes were stored.
  enum class Origin { Link, Ole1Block };

  bxCSpreadOleItem() = default;

  // A link item never activates in place.
  BOOL CanActivate() const { return FALSE; }
  // Linked data never arrives: the item's cells keep what they hold.
  BOOL IsLinkAvailable() const { return FALSE; }
  // Breaking the link removes the item; its cells become ordinary cells.
  BOOL FreezeLink();

  // A type-14 record's bytes: the stored serialisation; its range and number
  // are the 20 bytes that end it.
  void LoadSerialized(std::vector<uint8_t> bytes);
  // An object in the older stream form at the file's position: its bytes
  // are measured and kept. 0, or -96 when the object is damaged.
  int LoadOle1Item(CFile& file);

  bxCellRect m_range;
  uint32_t m_linkNumber = 0;
  Origin m_origin = Origin::Link;
  // The record's bytes as read: a link's serialisation, or for the first
  // item of an older block the whole block after its record.
  std::vector<uint8_t> m_stored;
  uint8_t m_recordPayload[4] = {};
};
