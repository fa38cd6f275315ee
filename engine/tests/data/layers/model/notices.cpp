// Tells the views directly: the include the layers forbid.
#include "model/records.h"
#include "services/services.h"
#include "views/ports.h"
