#pragma once
// The checks of the password dialogs. A password is a decimal number of up to five digits, at
// most 65535; an empty entry passes and stands for 0.
#include <QString>
#include <QtGlobal>

// 0 when the text passes, else the string id of its message: "Beyond the range!" when the number
// it begins with is above 65535, "The password must be the DEC value!!" when any character is not
// a decimal digit. The range is looked at first.
unsigned PasswordTextProblem(const QString& text);

// The same for a new password and its repetition: "The repeat password is not same as new
// password!" first when the two texts differ.
unsigned NewPasswordProblem(const QString& password, const QString& repeat);

// The number the text begins with, as it goes into the password register.
quint16 PasswordValue(const QString& text);
