/*
 * Checks the string sets built for English and Chinese, and the conversion between Unicode and
 * legacy code pages. A successful load replaces the current set for the whole process, and string
 * lookups read from that set. The tests therefore load the language they need first and copy out
 * whatever they want to compare before loading the next. The failure tests start from a good set,
 * offer a bad file and look up a known string to see that the old set still answers. The code page
 * tests need no loaded set.
 */
#include "LegacyCodec.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "TestEnv.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

// The Chinese numbers are copied before English is loaded, since the second load replaces the
// first set. Both sets are then subtracted from each other, because one difference alone would
// miss numbers that only the other language has.
TEST(ResourceSet, BothLanguagesCarryTheSameNumbers)
{
    ASSERT_TRUE(LoadTestResources(QStringLiteral("zh")));
    const QList<unsigned> zhIds = ResourceSet::StringIds();
    EXPECT_EQ(ResourceSet::CodePage(), QByteArray("GBK"));
    EXPECT_EQ(LoadString(IDS_FILE_NAME), QStringLiteral("文件名:"));

    ASSERT_TRUE(LoadTestResources(QStringLiteral("en")));
    const QList<unsigned> enIds = ResourceSet::StringIds();
    EXPECT_EQ(ResourceSet::CodePage(), QByteArray("windows-1252"));
    EXPECT_EQ(LoadString(57344), QStringLiteral("K740-Tandrel"));
    EXPECT_EQ(LoadString(128), QStringLiteral("K740-Tandrel V0.1"));

    const QSet<unsigned> en(enIds.begin(), enIds.end());
    const QSet<unsigned> zh(zhIds.begin(), zhIds.end());
    EXPECT_EQ(en - zh, QSet<unsigned>()) << "strings missing from the Chinese set";
    EXPECT_EQ(zh - en, QSet<unsigned>()) << "strings missing from the English set";
}

// The parser keeps the first of two equal numbers, so a loaded table cannot show a duplicate. The
// joined text file is read raw for that reason.
TEST(ResourceSet, StringTablesHoldEachNumberOnce)
{
    for (const char* lang : {"en", "zh"}) {
        QFile joined(BuildDir() + QStringLiteral("/resources/%1/strings.tsv").arg(QLatin1String(lang)));
        ASSERT_TRUE(joined.open(QIODevice::ReadOnly)) << lang;
        QSet<QByteArray> seen;
        for (const QByteArray& line : joined.readAll().split('\n')) {
            const int tab = line.indexOf('\t');
            // No tab gives -1 and an empty number gives 0; neither line defines a string.
            if (tab <= 0)
                continue;
            const QByteArray id = line.left(tab);
            EXPECT_FALSE(seen.contains(id)) << lang << " string " << id.constData() << " is defined twice";
            seen.insert(id);
        }
    }
}

TEST(ResourceSet, ParsesEscapesAndSkipsJunk)
{
    const auto table = ResourceSet::ParseStringTable("1\ta\\nb\\tc\\\\d\r\nnot a line\n\tno number\n2\tfirst\n2\tsecond\n");
    EXPECT_EQ(table.value(1), QStringLiteral("a\nb\tc\\d"));
    EXPECT_EQ(table.value(2), QStringLiteral("first"));
    EXPECT_EQ(table.size(), 2);
}

TEST(ResourceSet, MissingFileKeepsThePreviousSet)
{
    ASSERT_TRUE(LoadTestResources());
    EXPECT_FALSE(ResourceSet::Load(QStringLiteral("/nonexistent/ResDll.rcc")));
    EXPECT_TRUE(ResourceSet::IsLoaded());
    EXPECT_EQ(LoadString(IDS_UNLINK), QStringLiteral("Unlink"));
}

TEST(ResourceSet, FileThatIsNoResourceSetKeepsThePreviousSet)
{
    ASSERT_TRUE(LoadTestResources());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile junk(dir.filePath(QStringLiteral("ResDll.rcc")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a resource set");
    junk.close();
    EXPECT_FALSE(ResourceSet::Load(junk.fileName()));
    EXPECT_TRUE(ResourceSet::IsLoaded());
    EXPECT_EQ(LoadString(IDS_UNLINK), QStringLiteral("Unlink"));
    // A good load must still work after a refused one, so the failure may not block the next
    // change of language.
    ASSERT_TRUE(LoadTestResources(QStringLiteral("zh")));
    EXPECT_EQ(LoadString(IDS_FILE_NAME), QStringLiteral("文件名:"));
    ASSERT_TRUE(LoadTestResources());
}

// Each case damages one spot of a set that is otherwise good, so the refusal has to come from
// checking that spot.
TEST(ResourceSet, DamagedSetIsNotRegistered)
{
    ASSERT_TRUE(LoadTestResources());
    QFile built(BuildDir() + QStringLiteral("/ResDll-zh.rcc"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray good = built.readAll();
    // Makes sure that the header offsets patched below exist and that 100 bytes can be cut off the
    // end.
    ASSERT_GT(good.size(), 1000);
    // The header stores its offsets big-endian: the tree at byte 8, the data at 12 and the names
    // at 16. The root's flags follow its four-byte name offset, hence tree + 4 below.
    const quint32 tree = qFromBigEndian<quint32>(good.constData() + 8);
    // The header's offsets and the root's flags, as a damaged or hostile file may have them.
    const auto patched = [&good](qsizetype at, const QByteArray& bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    // The bytes 7F 00 00 00 read as 2130706432, far past the end of the file yet still positive as
    // a signed 32-bit number. Zero flags take the folder mark off the root.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"data beyond the file", patched(12, QByteArray("\x7F\x00\x00\x00", 4))},
        {"names beyond the file", patched(16, QByteArray("\x7F\x00\x00\x00", 4))},
        {"root that is no folder", patched(tree + 4, QByteArray("\x00\x00", 2))},
        {"cut short", good.left(good.size() - 100)},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        QFile file(dir.filePath(QStringLiteral("ResDll.rcc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_FALSE(ResourceSet::Load(file.fileName())) << c.what;
        EXPECT_EQ(LoadString(IDS_UNLINK), QStringLiteral("Unlink")) << c.what;
    }
}

// Four Chinese characters take two bytes each in GBK, so 8 bytes. In windows-1252 each character
// is one byte, and the euro sign at the end becomes 0x80.
TEST(LegacyCodec, RoundTripsEachCodePage)
{
    const QString chinese = QStringLiteral("参数设定");
    const QByteArray gbk = ToLegacy(chinese, "GBK");
    EXPECT_EQ(gbk.size(), 8);
    EXPECT_EQ(FromLegacy(gbk, "GBK"), chinese);

    const QString western = QStringLiteral("Drehzahl \u00e4\u00f6\u00fc \u20ac");
    const QByteArray cp1252 = ToLegacy(western, "windows-1252");
    EXPECT_EQ(cp1252.size(), western.size());
    EXPECT_EQ(static_cast<unsigned char>(cp1252.back()), 0x80u);
    EXPECT_EQ(FromLegacy(cp1252, "windows-1252"), western);
}

// The two directions use different substitutes: a question mark in the bytes, U+FFFD in the
// Unicode text.
TEST(LegacyCodec, ReplacesWhatThePageCannotHold)
{
    EXPECT_EQ(ToLegacy(QStringLiteral("a参b"), "windows-1252"), QByteArray("a?b"));
    // A lone lead byte at the end of a GBK text is not a character.
    EXPECT_EQ(FromLegacy(QByteArray("ab\xB2"), "GBK"), QStringLiteral("ab\uFFFD"));
}

// Each repeat is two double-byte characters and one ASCII letter, 5 bytes, so 3000 repeats give
// 15000. The mixed widths let a two-byte character fall across a buffer boundary, where it must
// not be split or lost.
TEST(LegacyCodec, LongTextsCrossTheConversionBuffer)
{
    const QString text = QStringLiteral("参数a").repeated(3000);
    const QByteArray gbk = ToLegacy(text, "GBK");
    EXPECT_EQ(gbk.size(), 15000);
    EXPECT_EQ(FromLegacy(gbk, "GBK"), text);
}
