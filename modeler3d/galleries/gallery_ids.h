// The galleries' resources: the apply dialogs (also the ids of the picks
// they remember), the galleries' child templates and the bitmap strips.
#pragma once

#define IDD_APPLY_MATERIAL 4991
#define IDD_BEVEL 135
#define IDD_ASSIGN_MOTION 4992
#define IDD_MATERIAL_GALLERY 146
#define IDD_BEVEL_GALLERY 145
#define IDD_MOTION_GALLERY 147
#define IDB_MATERIAL_STRIP 4065
#define IDB_BEVEL_STRIP 4050
#define IDB_MOTION_STRIP 4062
