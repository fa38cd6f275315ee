#pragma once
#include "views/ports.h"
