// OSMesa keeps the buffers it made for its contexts in a list of its own
// until the process ends; the leak check of sanitizer builds leaves those
// alone.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
