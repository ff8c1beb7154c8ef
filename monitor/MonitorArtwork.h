#pragma once
// The pictures of the status monitor, painted here by picture id: the lamps (22 by 22) and the
// backgrounds of the status and terminal pages (711 by 435) with their labels in the resource
// set's language and the dark lamps at the places the pages light them.
#include <QPixmap>

enum MonitorPictureId {
    IDB_LAMP_GREEN = 183,
    IDB_LAMP_ORANGE = 184,
    IDB_LAMP_RED = 185,
    IDB_STATUS_PAGE = 186,
    IDB_TERMINAL_PAGE = 188,
};

// The picture with that id (painted once, then kept); a null pixmap for another id.
QPixmap MonitorPicture(int id);
