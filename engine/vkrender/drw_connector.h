// Connectors and connection points of drawings.
#pragma once

#include "vkrender/drw_model.h"

// The first connection point within 5 device pixels of a point.
drwObject* drwFindConnectionPoint(drwList& list, drwPoint at);
// Moves a linear gradient's axis parallel so that it passes through the
// centre of the connector's bounds.
void drwCenterGradientAxis(drwObject& connector);
