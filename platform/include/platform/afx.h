// The application framework: run-time classes, strings, files, archives,
// exceptions, the recent-file list and the resource chain.
#pragma once

#include <platform/afx/archive.h>
#include <platform/afx/archive_exception.h>
#include <platform/afx/exception.h>
#include <platform/afx/file.h>
#include <platform/afx/file_exception.h>
#include <platform/afx/mem_file.h>
#include <platform/afx/module_state.h>
#include <platform/afx/object.h>
#include <platform/afx/profile.h>
#include <platform/afx/recent_file_list.h>
#include <platform/afx/runtime_class.h>
#include <platform/afx/string.h>
