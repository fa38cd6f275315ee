/*
 * Wraps the engine's create and copy calls, so that a new object has an owner at once.
 */
#include "fills/owned_object.h"

bxOwnedObject MakeOwnedObject(DWORD type) {
  qxObject* object = nullptr;
  if (qxCreateObject(type, &object, nullptr) != qxOK) return {};
  return bxOwnedObject(object);
}

bxOwnedObject CopyOwnedObject(qxObject* object) {
  qxObject* copy = nullptr;
  if (object == nullptr || qxCopyObject(object, &copy) != qxOK) return {};
  return bxOwnedObject(copy);
}
