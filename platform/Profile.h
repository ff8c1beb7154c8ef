#pragma once
// The application's profile: named sections of named entries, kept per user in an ini file under
// the profile key and the application title.
#include <QString>

#include <optional>
#include <vector>

// One entry of a batch of profile changes: the value written, or the entry removed when there is
// none.
struct ProfileEntry {
    QString section;
    QString entry;
    std::optional<QString> value;
};

class Profile {
public:
    static constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";

    // Chooses the application title under which the profile is kept. Until it is called the
    // title is "K740-Tandrel".
    static void SetApplicationTitle(const QString& title);

    static QString GetString(const QString& section, const QString& entry, const QString& fallback = QString());
    static void WriteString(const QString& section, const QString& entry, const QString& value);
    static int GetInt(const QString& section, const QString& entry, int fallback);
    static void WriteInt(const QString& section, const QString& entry, int value);
    static void RemoveEntry(const QString& section, const QString& entry);
    // All the changes in one rewrite of the profile, so that a program killed meanwhile leaves
    // it as it was before them or after them.
    static void WriteEntries(const std::vector<ProfileEntry>& entries);

    // Where the profile lives on disk.
    static QString FilePath();
};
