// Run-time classes of the typed arrays, lists and maps.
#include <platform/afx/arrays.h>
#include <platform/afx/lists.h>
#include <platform/afx/maps.h>

// Defines the run-time class data of the typed collections. Those declared SERIAL, which hold
// bytes, words, double words or strings, can also be created while an archive is read, under
// schema 1; the others get run-time type information only.
IMPLEMENT_SERIAL(CByteArray, CObject, 1)
IMPLEMENT_SERIAL(CWordArray, CObject, 1)
IMPLEMENT_SERIAL(CDWordArray, CObject, 1)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 1)

IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 1)

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 1)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToOb, CObject)
