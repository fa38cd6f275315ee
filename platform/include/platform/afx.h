// The application framework: run-time classes, strings, files, archives,
// exceptions, the recent-file list and the resource chain; message maps,
// windows, the application's loop, dialogs and the control classes;
// drawing objects, device contexts and image lists; arrays, lists and maps.
#pragma once

#include <platform/afx/archive.h>
#include <platform/afx/archive_exception.h>
#include <platform/afx/arrays.h>
#include <platform/afx/cmd_target.h>
#include <platform/afx/cmd_ui.h>
#include <platform/afx/color_dialog.h>
#include <platform/afx/collection_base.h>
#include <platform/afx/command_ids.h>
#include <platform/afx/common_dialog.h>
#include <platform/afx/controls.h>
#include <platform/afx/data_exchange.h>
#include <platform/afx/dc.h>
#include <platform/afx/dialog.h>
#include <platform/afx/doc_manager.h>
#include <platform/afx/doc_template.h>
#include <platform/afx/document.h>
#include <platform/afx/exception.h>
#include <platform/afx/file.h>
#include <platform/afx/file_exception.h>
#include <platform/afx/font_dialog.h>
#include <platform/afx/file_dialog.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/internet.h>
#include <platform/afx/geometry.h>
#include <platform/afx/image_list.h>
#include <platform/afx/invalid_arg_exception.h>
#include <platform/afx/list_ctrl.h>
#include <platform/afx/lists.h>
#include <platform/afx/maps.h>
#include <platform/afx/message_box.h>
#include <platform/afx/mem_file.h>
#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/object.h>
#include <platform/afx/ole_client_item.h>
#include <platform/afx/ole_data.h>
#include <platform/afx/ole_dispatch.h>
#include <platform/afx/print_dialog.h>
#include <platform/afx/print_info.h>
#include <platform/afx/profile.h>
#include <platform/afx/property_sheet.h>
#include <platform/afx/recent_file_list.h>
#include <platform/afx/runtime_class.h>
#include <platform/afx/spin_button_ctrl.h>
#include <platform/afx/string.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/tree_ctrl.h>
#include <platform/afx/toolbar_ctrl.h>
#include <platform/afx/user_exception.h>
#include <platform/afx/win_app.h>
#include <platform/afx/window_hook.h>
#include <platform/afx/wnd.h>
