// A small library for the module tests: two entry points by name and by number.
#include <platform/modules.h>

extern "C" __attribute__((visibility("default"))) int KernelTestAdd(int a, int b) { return a + b; }
extern "C" __attribute__((visibility("default"))) int KernelTestTwice(int a) { return 2 * a; }

QND_ORDINAL_TABLE = {
    QND_ORDINAL(1, KernelTestAdd),
    QND_ORDINAL(7, KernelTestTwice),
    QND_ORDINAL_END,
};
