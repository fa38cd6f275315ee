// The suite's allocator and its growable array.
//
// A memory block is a zero-filled allocation whose usable bytes are preceded
// by a signed 32-bit header word: the usable size when it is 0 or more, the
// handle of a registered object type when it is negative. Usable bytes are
// aligned for any fundamental type. Nothing here throws: failures come back
// as a null pointer or 0.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

// Growable array of fixed-size elements, copied in and out by value. The
// record owns its element block (a memory block of capacity x elementSize
// bytes); arrFree releases it.
struct arrArray {
  LONG count;        // elements in use
  LONG capacity;     // elements the block holds
  LONG growBy;       // elements added per growth step; 0 = never grows
  LONG elementSize;  // bytes per element
  void* elements;    // the element block, or null without storage
};

extern "C" {

// New zero-filled block of `size` bytes. A negative size is the handle of a
// registered object type and allocates that type's size; null for 0, for an
// unregistered handle or when the heap fails.
QNDUL_API void* bxNewPtrN(LONG size);
// Zero-filled block of elementSize x count bytes (elementSize may be a type
// handle). Null for a count of 0 or less, or when the product does not fit
// in a signed 32-bit size.
QNDUL_API void* bxNewArrayPtrN(LONG elementSize, LONG count);
// Resizes keeping the contents and zero-filling any growth; the same block
// for the same size. Null (the old block still valid) for a null or typed
// block, a size of 0 or less, or when the heap fails.
QNDUL_API void* bxResizePtrN(void* block, LONG newSize);
// Frees a block; null is ignored.
QNDUL_API void bxDisposPtr(void* block);
// Usable size of a block; 0 for null.
QNDUL_API LONG bxSizePtr(const void* block);

// Object-type registry of 1,024 slots. A type handle is the slot index with
// the top bit set.
QNDUL_API LONG bxMemRegisterObjectN(LONG size);
// Frees the slot of a type handle and returns its index; a non-negative value comes back as it is.
QNDUL_API LONG bxMemUnregisterObject(LONG handle);
// The size a type handle stands for; 0 for an unregistered handle.
QNDUL_API LONG bxMemGetObjectSize(LONG handle);
// The type handle a block was allocated with; 0 for a plain block or null.
QNDUL_API LONG bxMemGetObjectType(const void* block);

// Arrays: results are 1 for success and 0 for failure unless noted.
QNDUL_API BOOL arrInit(arrArray* array);
// Sets up the array for elements of the size with room for `initialCapacity`, growing by `growBy`; FALSE when
// memory fails.
QNDUL_API BOOL arrAlloc(arrArray* array, LONG initialCapacity, LONG growBy, LONG elementSize);
// Frees the array's elements and empties it.
QNDUL_API BOOL arrFree(arrArray* array);
// Lowers the count to n (never raises it); returns the new count.
QNDUL_API LONG arrShrink(arrArray* array, LONG n);
// Shrinks the array's storage to its count.
QNDUL_API void arrPack(arrArray* array);
// Empties the array, keeping its storage.
QNDUL_API BOOL arrClear(arrArray* array);
// Makes `destination` a copy of `source` with its own storage; FALSE when memory fails.
QNDUL_API BOOL arrClone(arrArray* destination, const arrArray* source);
// Copies element `index` into `out`; FALSE for an index out of range.
QNDUL_API BOOL arrElem(const arrArray* array, LONG index, void* out);
// Appends one element, growing the storage as needed; FALSE when memory fails.
QNDUL_API BOOL arrAdd(arrArray* array, const void* source);
// Inserts one element at index (0..count); a null source inserts zeros.
QNDUL_API BOOL arrInsert(arrArray* array, LONG index, const void* source);
// Inserts n elements at index; a null source leaves the opened slots as
// they are.
QNDUL_API BOOL arrInsertMany(arrArray* array, LONG index, LONG n, const void* source);
// Removes n elements from index; returns the number removed.
QNDUL_API LONG arrDelete(arrArray* array, LONG index, LONG n);
// Sets the count to n, growing the block when needed; returns the new count.
QNDUL_API LONG arrExpand(arrArray* array, LONG n);

}  // extern "C"

// Appending a typed element into free room, inline at the caller: the same
// record, the same result as arrAdd, without the call for the common case
// (a call per element costs more than the copy of a small record). Anything
// else goes to arrAdd. The count is read as an unsigned word: a plain load,
// which the processor can take straight from the previous add's store, where
// a sign-extending one waits for it; a negative count fails the room test.
template <class T>
  requires(!std::is_void_v<T> && std::is_trivially_copyable_v<T>)
[[gnu::always_inline]] inline BOOL arrAdd(arrArray* array, const T* source) {
  if (array && source) {
    const auto count = static_cast<ULONG>(array->count);
    void* const elements = array->elements;
    if (elements && count < static_cast<ULONG>(array->capacity) &&
        array->elementSize == static_cast<LONG>(sizeof(T))) {
      std::memcpy(static_cast<char*>(elements) + std::size_t{count} * sizeof(T), source, sizeof(T));
      array->count = static_cast<LONG>(count + 1);
      return TRUE;
    }
  }
  return arrAdd(array, static_cast<const void*>(source));
}
