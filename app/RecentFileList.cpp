/*
 * Keeps a fixed number of slots in order of use, an empty string marking an unused one. Add and
 * Remove shift paths without changing that number, and the profile functions map slot 0 to entry 1
 * and so on. Changes stay in memory until WriteList runs or a caller writes what AppendEntries
 * collected.
 */
#include "RecentFileList.h"

#include "Profile.h"

#include <QDir>
#include <QFileInfo>

CRecentFileList::CRecentFileList(int startNumber, const QString& section, const QString& entryFormat, int size,
                                 int maxDisplayLength)
    : m_startNumber(startNumber)
    , m_section(section)
    , m_entryFormat(entryFormat)
    , m_maxDisplayLength(maxDisplayLength)
{
    for (int i = 0; i < size; ++i)
        m_names.append(QString());
}

QString CRecentFileList::operator[](int index) const
{
    return index >= 0 && index < m_names.size() ? m_names.at(index) : QString();
}

bool CRecentFileList::IsEmpty() const
{
    return m_names.isEmpty() || m_names.first().isEmpty();
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty() || m_names.isEmpty())
        return;
    // Comparing absolute, cleaned paths lets two spellings of one file share a slot.
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int from = m_names.indexOf(full);
    if (from < 0)
        from = m_names.size() - 1;
    // Reusing a slot keeps the size fixed: with A, B, C, adding B gives B, A, C, while adding D
    // moves C's slot to the front and overwrites it, giving D, A, B.
    m_names.move(from, 0);
    m_names[0] = full;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    m_names.removeAt(index);
    m_names.append(QString());
}

QString CRecentFileList::EntryName(int index) const
{
    return QString(m_entryFormat).replace(QLatin1String("%d"), QString::number(index + 1));
}

void CRecentFileList::ReadList()
{
    for (int i = 0; i < m_names.size(); ++i)
        m_names[i] = Profile::GetString(m_section, EntryName(i));
}

void CRecentFileList::WriteList() const
{
    std::vector<ProfileEntry> entries;
    AppendEntries(entries);
    Profile::WriteEntries(entries);
}

void CRecentFileList::AppendEntries(std::vector<ProfileEntry>& entries) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        ProfileEntry entry{m_section, EntryName(i), std::nullopt};
        if (!m_names.at(i).isEmpty())
            entry.value = m_names.at(i);
        entries.push_back(entry);
    }
}

QString CRecentFileList::GetDisplayName(int index) const
{
    return AbbreviatePath((*this)[index], m_maxDisplayLength);
}

QString CRecentFileList::MenuText(int index) const
{
    QString name = GetDisplayName(index);
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The name goes in last, so a "%2" within a path is not taken for a place marker.
    return QStringLiteral("&%1 %2").arg(index + m_startNumber).arg(name);
}

QString CRecentFileList::AbbreviatePath(const QString& path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    const int nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QString fileName = path.mid(nameStart);
    if (nameStart == 0 || maxLength < fileName.size())
        return fileName;

    // Keep the first directory (the "volume"), then as many of the last directories as fit.
    const int firstSlash = path.startsWith(QLatin1Char('/')) ? path.indexOf(QLatin1Char('/'), 1) : path.indexOf(QLatin1Char('/'));
    const int volume = firstSlash < 0 || firstSlash >= nameStart - 1 ? 0 : firstSlash;
    if (volume == 0 || maxLength < volume + 5 + fileName.size())
        return fileName;
    // Drops leading directories until the rest fits. For "/home/user/projects/demo/a.prj" and 20,
    // volume is 5 and cut goes 5, 10, 19, giving "/home/.../demo/a.prj", exactly 20 characters.
    // The check above ensures that the loop ends at the last slash at the latest.
    int cut = volume;
    while (volume + 4 + (path.size() - cut) > maxLength)
        cut = path.indexOf(QLatin1Char('/'), cut + 1);
    return path.left(volume) + QStringLiteral("/...") + path.mid(cut);
}
