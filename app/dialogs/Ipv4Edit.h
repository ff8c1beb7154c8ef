#pragma once
// An edit that takes only an IPv4 address in dotted decimal, the program's address control.
class QLineEdit;

void MakeIpv4Edit(QLineEdit* edit);
