#pragma once
// The pictures of the keypad, painted here by picture id: the face with its display window, keys
// and knob (300 by 400), the LED digits (25 by 39) and point (10 by 10), the lit direction lamp
// (15 by 9) and the dark and lit source lamps (14 by 14).
#include <QChar>
#include <QPixmap>

enum KeypadPictureId {
    IDB_KEYPAD_FACE = 155,
    IDB_DIGIT_0 = 156,     // "1" to "9" are 158 to 166; 157 is not a digit
    IDB_DIGIT_1 = 158,
    IDB_LED_POINT = 168,
    IDB_DIRECTION_LAMP = 170,
    IDB_SOURCE_DARK = 190,
    IDB_SOURCE_LIT = 191,
};

// The picture of a digit character '0' to '9'.
int DigitPicture(QChar digit);
// The picture with that id (painted once, then kept); a null pixmap for another id.
QPixmap KeypadPicture(int id);
