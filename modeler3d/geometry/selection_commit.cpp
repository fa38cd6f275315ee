#include "geometry/selection_commit.h"

#include "geometry/bounding_box_outline.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/selection_filters.h"

void CommitSelection(int, int toDevice, int) {
  SelectionManager& selection = TheSelectionManager();
  if (toDevice != 0) {
    const int count = selection.Count(&IsNotGroupObject);
    if (const std::unique_ptr<std::int16_t[]> handles = selection.List(&IsNotGroupObject)) {
      for (int i = 0; i < count; ++i) Services().RenderDeviceUpdateObject(handles[i], 0);
    }
  }
  BuildBoundingBoxes(&IsMeshLightOrGroupObject);
  selection.UpdateBounds(1);
}
