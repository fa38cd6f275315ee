// Stands in for a sibling library of the suite in the loader tests.
extern "C" __attribute__((visibility("default"))) int SiblingAnswer() { return 42; }
