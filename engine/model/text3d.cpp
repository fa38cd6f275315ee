// 3D text records: a 3D text item's name, main file and embedded files.
#include <qndul50/memory.h>

#include <cstring>

#include "model/alloc.h"
#include "model/model.h"
#include "model/text3d_dirs.h"

qx3DText* objNew3DText() { return static_cast<qx3DText*>(objAlloc(type_code::kSharedRecord)); }

void objFree3DText(qx3DText* record) {
  if (record == nullptr) return;
  // The directory table is keyed by the record's address, so the entry must go before the memory
  // does; a later record at that address would otherwise inherit the directory.
  obj3DTextDropWorkDir(record);
  for (qx3DTextFile& file : record->files) bxDisposPtr(file.data);
  objFreeRecord(record);
}

// The copy owns its own blocks of file data and starts without a working directory. It is all or
// nothing: if a block cannot be allocated, the half-built copy is freed.
qx3DText* objCopy3DText(const qx3DText* record) {
  if (record == nullptr) return nullptr;
  qx3DText* copy = objNew3DText();
  if (copy == nullptr) return nullptr;
  std::memcpy(copy->name, record->name, sizeof copy->name);
  std::memcpy(copy->mainFile, record->mainFile, sizeof copy->mainFile);
  for (int i = 0; i < 2; ++i) {
    const qx3DTextFile& from = record->files[i];
    qx3DTextFile& to = copy->files[i];
    std::memcpy(to.name, from.name, sizeof to.name);
    if (from.data == nullptr || from.size <= 0) continue;
    to.data = bxNewPtrN(from.size);
    if (to.data == nullptr) {
      objFree3DText(copy);
      return nullptr;
    }
    std::memcpy(to.data, from.data, static_cast<size_t>(from.size));
    to.size = from.size;
  }
  return copy;
}
