#pragma once
// The user-interface resource set of one language: a binary Qt resource file with the string table
// by number, the translation of the dialog texts, the bitmaps by id and the name of the legacy code
// page that the program's data files use in that language.
#include <QByteArray>
#include <QHash>
#include <QString>

class ResourceSet {
public:
    // Registers the set at path and reads its string table and code page. False when the file is
    // missing or is not a resource set; the previous set then stays in force.
    static bool Load(const QString& path);
    static void Unload();
    static bool IsLoaded();

    // The string with that number, or an empty text when the set has none.
    static QString String(unsigned id);
    static QList<unsigned> StringIds();

    // The legacy code page named by the set ("windows-1252" when no set is loaded).
    static QByteArray CodePage();

    // Path of the bitmap with that id inside the set (":/res/bitmaps/<id>.png").
    static QString BitmapPath(int id);
    // Path of the dialog-text translation inside the set, empty when the set has none.
    static QString TranslationPath();

    // Parses a string table: "number<TAB>text" lines with \n, \t and \\ escapes. Lines that do not
    // start with a number are skipped; the first line of a number wins.
    static QHash<unsigned, QString> ParseStringTable(const QByteArray& utf8);
};

// The string of the resource set with that number.
QString LoadString(unsigned id);
