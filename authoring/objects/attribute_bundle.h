// Attributes of an object read and written as one bundle: its path points,
// interaction, entry and exit transitions, drawing style, name and timing.
#pragma once

#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <cstdlib>

// Which blocks of the bundle are read or written.
enum bxAttributeFlags : LONG {
  bxAttrPoints = 0x01,
  bxAttrInteraction = 0x02,
  bxAttrEntryTransition = 0x04,
  bxAttrExitTransition = 0x08,
  bxAttrName = 0x10,
  bxAttrStyle = 0x20,
  bxAttrTiming = 0x40,
  bxAttrAll = 0x7F,
};

struct bxCObjectAttributes {
  bxCObjectAttributes() = default;
  // Frees the points read and the style's own copy of a pattern or texture.
  ~bxCObjectAttributes();
  bxCObjectAttributes(const bxCObjectAttributes&) = delete;
  bxCObjectAttributes& operator=(const bxCObjectAttributes&) = delete;
  // Empties every block, freeing the points read.
  void Clear();

  LONG flags = 0;
  qxPointsAttrs points{};
  qxActionProps interaction{};
  qxTransitionAttrs entry{};
  qxTransitionAttrs exit{};
  qxStyleAttrs style{};
  qxNameAttrs name{};
  qxTimingAttrs timing{};
};

// Stores the flags, empties the bundle and reads the flagged blocks (the
// points only when the object has a path); the first failing read empties
// its block and ends with its status.
LONG ReadObjectAttributes(qxObject* object, bxCObjectAttributes& bundle, LONG flags);
// Writes the bundle's flagged blocks, telling the view port of the changes;
// the points are placed in the frame of the object's container (1 without
// one). The first failing write ends with its status.
LONG WriteObjectAttributes(qxObject* object, bxCObjectAttributes& bundle, qxObject* viewPort);
