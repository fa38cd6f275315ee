// A library the module tests link, with a numbered table of its own: a
// library loaded later must fill its own table, never this one.
#include <platform/modules.h>

extern "C" __attribute__((visibility("default"))) int KernelLinkedNegate(int a) { return -a; }
extern "C" __attribute__((visibility("default"))) int KernelLinkedSquare(int a) { return a * a; }

QND_ORDINAL_TABLE(
    QND_ORDINAL(1, KernelLinkedNegate),
    QND_ORDINAL(3, KernelLinkedSquare));
