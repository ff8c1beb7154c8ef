/*
 * Sorts the arguments into switches and one file name, then sets the shell command from whether a
 * name was found.
 */
#include "CommandLineInfo.h"

bool CCommandLineInfo::IsSwitch(const QString& argument)
{
    if (argument.startsWith(QLatin1Char('-')))
        return true;
    if (!argument.startsWith(QLatin1Char('/')))
        return false;
    static const QStringList words = {QStringLiteral("dde"), QStringLiteral("p"), QStringLiteral("pt"),
                                      QStringLiteral("automation"), QStringLiteral("embedding"),
                                      QStringLiteral("unregister"), QStringLiteral("unregserver")};
    // The whole rest must match a word, in either case: "/DDE" is a switch, "/data/dde" a path.
    return words.contains(argument.mid(1), Qt::CaseInsensitive);
}

void CCommandLineInfo::ParseCommandLine(const QStringList& arguments)
{
    m_nShellCommand = FileNothing;
    m_strFileName.clear();
    for (const QString& argument : arguments) {
        // Once a name is held, later file arguments are ignored.
        if (!IsSwitch(argument) && m_strFileName.isEmpty())
            m_strFileName = argument;
    }
    // "plant.prj/dde" becomes "plant.prj"; a separate "/dde" was already passed over as a switch.
    if (m_strFileName.endsWith(QLatin1String("/dde")))
        m_strFileName.chop(4);
    if (!m_strFileName.isEmpty())
        m_nShellCommand = FileOpen;
}
