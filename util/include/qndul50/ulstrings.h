// String ids of the utility library's own string table.
#pragma once

#define BX_IDS_FILEDLG_SECTION 60108
#define BX_IDS_ALL_KNOWN_TYPES 60109
#define BX_IDS_BROWSE_FOR_FOLDER 60110
#define BX_IDS_NO_WRITE_ACCESS 60111
#define BX_IDS_CDROM_FOLDER 60112
#define BX_IDS_BUTTON_OK 60114
#define BX_IDS_BUTTON_CANCEL 60115
#define BX_IDS_CLOSE 60118
