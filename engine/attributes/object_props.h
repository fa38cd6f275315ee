// Which properties record the #110 and #111 dispatch gives a type code.
#pragma once

#include "model/records.h"

enum class PropsKind { None, Presentation, Page, Button, Component, Marker, TimelineRecord, Ole, Gradient, Outline, Texture, Text3D, Mci, Sound, Actor, Ruler };

PropsKind objPropertiesKind(DWORD type);
