/*
 * Defines the one program-wide busy mark, which starts at 0.
 */
#include "solids/work_monitor.h"

WorkMonitorState WorkMonitor;
