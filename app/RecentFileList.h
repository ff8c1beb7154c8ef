#pragma once
// A list of recently used project paths, newest first, kept in one section of the profile.
#include "Profile.h"

#include <QString>
#include <QStringList>
#include <vector>

class CRecentFileList {
public:
    // entryFormat holds one "%d" for the entry number (counted from 1); display names are
    // abbreviated to maxDisplayLength characters.
    CRecentFileList(int startNumber, const QString& section, const QString& entryFormat, int size,
                    int maxDisplayLength);

    int GetSize() const { return m_names.size(); }
    // The path of an entry, empty for an unused one or an index out of range.
    QString operator[](int index) const;
    bool IsEmpty() const;

    // Puts the path at the top; an entry already there moves up, otherwise the last one drops out.
    void Add(const QString& path);
    // Removes an entry; the ones below move up.
    void Remove(int index);

    void ReadList();
    void WriteList() const;
    // The list as profile changes, after those already in entries: each used entry written, each
    // unused one removed. Lists written together go in one rewrite of the profile.
    void AppendEntries(std::vector<ProfileEntry>& entries) const;

    // The menu text of an entry: its abbreviated path.
    QString GetDisplayName(int index) const;
    // "&<number> <name>", with any '&' of the name doubled, as a menu item text.
    QString MenuText(int index) const;

    // Shortens a path to at most maxLength characters: "/first/.../last dirs/name", else the
    // file name alone (which may be longer than maxLength).
    static QString AbbreviatePath(const QString& path, int maxLength);

private:
    QString EntryName(int index) const;

    int m_startNumber;
    QString m_section;
    QString m_entryFormat;
    int m_maxDisplayLength;
    QStringList m_names;
};
