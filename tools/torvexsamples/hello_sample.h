// The sample project's scene as the "Hello" road leaves it: the word typed
// with the Text tool's first settings (its default face, size, weight and
// colour, the objects named as the tool names them) and bevelled by the
// Bevel gallery's fourth cell as the document applies a gallery's bevel.
#pragma once

bool MakeHelloSample(int viewWidth, int viewHeight);
