// An engine object the program made or copied and disposes of itself.
#pragma once

#include <qnden50/objects.h>

#include <memory>

struct bxObjectDisposer {
  void operator()(qxObject* object) const { qxDisposeObject(object); }
};
using bxOwnedObject = std::unique_ptr<qxObject, bxObjectDisposer>;

// A new object of the type; empty when the engine cannot make it.
bxOwnedObject MakeOwnedObject(DWORD type);
// A copy of the object; empty for none or when the copy fails.
bxOwnedObject CopyOwnedObject(qxObject* object);
