// Empties the whole model store for a new scene.
#pragma once

// Frees and re-creates every pool of the stores and makes object 0 the root
// group; 0, or -1 when a pool cannot be allocated.
int ResetModelStore();
