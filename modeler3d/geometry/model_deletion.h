// Removal of models and part records: one model at a time, or one sweep over
// everything marked for removal, keeping element runs gapless and the model
// and part indexes that objects hold correct.
#pragma once

#include <cstdint>

// Deletes model m; mode 99 keeps the object that shows it. 0, or -1 for a bad index.
int DeleteModel(int mode, std::int16_t model);
// Deletes the marked objects and packs the marked parts and models out; 1.
int CompactModelStore();
// Removes one part record with its entries; the first argument is not read; 0.
int DeletePartRecord(int unused, std::int16_t part);
// Deletes the in-use mesh object that shows the model, made current and selected alone first.
void DeleteModelObject(std::int16_t model);
// Gives the polygon, edge and vertex pools back their spare room beyond 100,000 bytes.
void ShrinkElementPools();
