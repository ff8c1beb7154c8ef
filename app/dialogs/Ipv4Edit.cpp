/*
 * Restricts a line edit to dotted IPv4 addresses through a validator owned by the edit.
 */
#include "Ipv4Edit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void MakeIpv4Edit(QLineEdit* edit)
{
    // One part runs from 0 to 255 without leading zeros: 25 matches, 256 and 01 do not.
    static const QString part = QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])");
    const QRegularExpression address(QStringLiteral("^(%1\\.){3}%1$").arg(part));
    edit->setValidator(new QRegularExpressionValidator(address, edit));
}
