#pragma once
// Command ids of the menus, the toolbar and the accelerators. The framework's standard ids keep
// their classic numbers; the program's own ids start at 32771.
enum CommandId : unsigned {
    ID_HELP_CONTENTS = 32771,
    ID_INV_CONNECT = 32772,
    ID_VIEW_PROJECT_WINDOW = 32773,
    ID_GROUP_00 = 32774,
    ID_GROUP_02 = 32775,
    ID_GROUP_03 = 32776,
    ID_GROUP_11 = 32784,
    ID_GROUP_12 = 32785,
    ID_GROUP_13 = 32786,
    ID_GROUP_01 = 32787,
    ID_INV_READ = 32788,
    ID_INV_WRITE = 32789,
    ID_INV_STATUS = 32790,
    ID_INV_CONTROL = 32791,
    ID_INV_GRAPH_WATCH = 32792,
    ID_INV_KEYPAD = 32793,
    ID_PASSWORD_SET = 32794,
    ID_PASSWORD_CLEAR = 32795,
    ID_PRINT_TITLE = 32796,
    ID_IMPORT_PARAMETERS = 32799,
    ID_EXPORT_PARAMETERS = 32800,
    ID_AUTO_REFRESH = 32805,
    ID_COMM_PARAMETERS = 32807,
    ID_PARAMETER_SELECT = 32808,
    ID_SIMPLE_GROUP = 32809,
    ID_INV_COMPARE = 32821,

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_FILE8 = 57623,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// The Edit menu's command of group g (0..13), or the simple group's for 14.
unsigned GroupCommandId(int group);
// The group of a group command, -1 for any other id.
int GroupOfCommand(unsigned id);
