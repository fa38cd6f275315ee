// The undo journal's snapshot payloads: an object's record, model, light,
// camera and part as the save mask selects; the hierarchy links of every
// object; the states of the surface links; an object's animation state.
// Each is a byte copy of the in-memory records behind the entry header.
#pragma once

#include <cstdint>

#include "scene/undo_journal.h"

// The program-wide switch that geometry edits set; while it is set, undoing
// a creation deletes the object instead of restoring a snapshot.
extern std::uint8_t ModelChangedSwitch;

class ObjectSnapshots final : public UndoSnapshots {
 public:
  int WriteObjectSnapshot(const UndoEntryHeader& header, JournalBlock* block) override;
  // The present state goes into the redo block first (when one is given);
  // the object keeps its place in the hierarchy.
  int RestoreObjectSnapshot(const UndoEntryHeader& header, JournalBlock* block, JournalBlock* redo) override;
  // A new object (at the recorded handle when it is free) with a new model,
  // light and part; marked re-created (ObjectFlags 0x8000).
  int RecreateObjectFromSnapshot(const UndoEntryHeader& header, JournalBlock* block) override;
  int WriteHierarchySnapshot(const UndoEntryHeader& header, JournalBlock* block) override;
  int RestoreHierarchySnapshot(JournalBlock* block) override;
  int WriteSurfaceLinkSnapshot(const UndoEntryHeader& header, JournalBlock* block) override;
  int RestoreSurfaceLinkStates(std::uint32_t size, JournalBlock* block) override;
  int WriteAnimationState(const UndoEntryHeader& header, JournalBlock* block) override;
  int RestoreAnimationState(const UndoEntryHeader& header, JournalBlock* block, JournalBlock* redo) override;
};

// The model's record, polygons, edges, vertices, vector records and link entries.
int WriteModelSnapshot(std::int16_t model, JournalBlock* block);
// Reads a model snapshot into the scratch model, left open; -1 (scratch
// model closed) on a short read or when it does not fit.
int ReadModelSnapshot(JournalBlock* block);
