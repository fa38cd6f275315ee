#include "geometry/hierarchy_drawing.h"

#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/light_symbols.h"

namespace {

// Each object becomes current, which rebuilds the edit matrix for it, then
// is drawn with that matrix; groups recurse into their children.
void DrawObjectTree(std::int16_t handle) {
  ObjectRecord record;
  if (GetObjectRecordCopy(handle, &record) != 0) return;
  GeometryServices& services = Services();
  switch (ObjectKind(record)) {
    case kKindMesh:
      SetCurrentObject(handle);
      services.DrawObjectWithMatrix(handle, ViewMatrix);
      break;
    case kKindLight:
      SetCurrentObject(handle);
      DrawLightSymbol(handle, ViewMatrix, 0);
      break;
    case kKindGroup:
      for (std::int16_t child = record.firstChild; child != -1;) {
        DrawObjectTree(child);
        ObjectRecord sibling;
        if (GetObjectRecordCopy(child, &sibling) != 0) break;
        child = sibling.nextSibling;
      }
      break;
    default:
      break;
  }
}

}  // namespace

void DrawCurrentObjectHierarchy() {
  const std::int16_t current = CurrentObjectHandle;
  DrawObjectTree(current);
  SetCurrentObject(current);
}
