// Any bytes as an actor record ("ACTR"): its frames are read and freed.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "errors/error_state.h"
#include "model/model.h"
#include "objects/actor_record.h"

// Copies the input into a memory stream and has actReadActor fill a new actor from it, with the
// error state cleared first. The stream is closed before the actor is freed, and presentation is
// nulled ahead of objFreeResource.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  qxMediaResource* actor = objNewResource(type_code::kActor);
  engSetError(0, 0);
  if (actor != nullptr) actReadActor(actor, h);
  bxClose(h, nullptr);
  if (actor != nullptr) {
    actor->presentation = nullptr;
    objFreeResource(actor);
  }
  return 0;
}
