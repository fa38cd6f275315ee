// The selection filters that commands pass to the selection manager, and the
// flat-mesh test used before bevelling.
#pragma once

#include "geometry/object_record.h"

int AlwaysMatch(const ObjectRecord* record);
int IsNotGroupObject(const ObjectRecord* record);
int IsMeshObject(const ObjectRecord* record);
int IsMeshKindObject(const ObjectRecord* record);
int IsLightObject(const ObjectRecord* record);
int IsObjectSelected(const ObjectRecord* record);
int IsSelectedNonLightObject(const ObjectRecord* record);
int IsMeshOrGroupObject(const ObjectRecord* record);
int IsMeshLightOrGroupObject(const ObjectRecord* record);
// A mesh or group whose parent is the current object.
int IsChildOfCurrentObject(const ObjectRecord* record);

// 1 when every polygon of the mesh other than a hole is parallel to polygon 0
// (either facing); 0 otherwise and for anything but a mesh.
int IsFlatMeshObject(const ObjectRecord* record);
