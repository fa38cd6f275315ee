// Fuzz targets whose inputs reach the installed fonts: fontconfig keeps its
// configuration and caches for the life of the process, unreachable at exit,
// which the leak checker would otherwise report.
#pragma once

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
