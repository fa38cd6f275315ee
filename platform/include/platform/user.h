// The windowing layer: every public header of the user area.
#pragma once

#include <platform/user/messages.h>
#include <platform/user/classes.h>
#include <platform/user/windows.h>
#include <platform/user/window_pos.h>
#include <platform/user/queue.h>
#include <platform/user/paint.h>
#include <platform/user/timers.h>
#include <platform/user/input.h>
#include <platform/user/cursors.h>
#include <platform/user/metrics.h>
#include <platform/user/message_box.h>
#include <platform/user/hooks.h>
#include <platform/user/menus.h>
#include <platform/user/buttons.h>
#include <platform/user/statics.h>
#include <platform/user/edits.h>
#include <platform/user/scrollbars.h>
#include <platform/user/listboxes.h>
#include <platform/user/comboboxes.h>
#include <platform/user/tabs.h>
#include <platform/user/common_controls.h>
#include <platform/user/dialogs.h>
#include <platform/user/help.h>
#include <platform/clipboard.h>
