// The definition files of the Chinese program directory (zh/ in the build tree), read in the code
// page of the Chinese resource set: line for line those of the English directory, with the same
// codes, values and models, and every text in Chinese.
#include "DefinitionFiles.h"
#include "DocTestEnv.h"
#include "LegacyCodec.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {
// A line cut into what both languages share and the text that is translated (empty when the
// line holds none).
struct Cut {
    QString fixed;
    QString text;
};

Cut CutParamLine(const QString& line)
{
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        return {line.left(hash + 1), line.mid(hash + 1)};
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    const qsizetype at = line.indexOf(QLatin1Char('@'));
    if (space < 0 || at < space)
        return {line, QString()};
    return {line.left(space) + line.mid(at), line.mid(space + 1, at - space - 1)};
}

Cut CutMotorLine(const QString& line)
{
    return {line.left(5), line.mid(6)};
}

// A model line is shared whole; a description shares its numbers.
Cut CutModelLine(const QString& line)
{
    if (line.startsWith(QStringLiteral("TYPE:")))
        return {line, QString()};
    static const QRegularExpression number(QStringLiteral("\\d+(\\.\\d+)?"));
    QStringList numbers;
    for (auto it = number.globalMatch(line); it.hasNext();)
        numbers << it.next().captured();
    return {numbers.join(QLatin1Char(' ')), line};
}

std::vector<QString> DecodedLines(const QString& path, const QString& lang)
{
    EXPECT_TRUE(LoadTestResources(lang));
    std::vector<QString> lines;
    for (const QByteArray& raw : SplitDefinitionLines(ReadBytes(path)))
        lines.push_back(FromLegacy(raw));
    return lines;
}

bool HasChinese(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// Compares the file of that name in both directories; returns the Chinese texts by shared part.
std::map<QString, QString> CompareFile(const QString& name, Cut (*cut)(const QString&))
{
    const std::vector<QString> english = DecodedLines(BuildDir() + QLatin1Char('/') + name, QStringLiteral("en"));
    const std::vector<QString> chinese = DecodedLines(BuildDir() + QStringLiteral("/zh/") + name, QStringLiteral("zh"));
    EXPECT_FALSE(english.empty()) << name.toStdString();
    EXPECT_EQ(chinese.size(), english.size()) << name.toStdString();
    std::map<QString, QString> texts;
    for (size_t i = 0; i < std::min(english.size(), chinese.size()); ++i) {
        const Cut en = cut(english[i]);
        const Cut zh = cut(chinese[i]);
        const std::string where = name.toStdString() + " line " + std::to_string(i + 1) + ": " + chinese[i].toStdString();
        EXPECT_EQ(zh.fixed.toStdString(), en.fixed.toStdString()) << where;
        EXPECT_EQ(zh.text.isEmpty(), en.text.isEmpty()) << where;
        if (en.text.isEmpty())
            continue;
        EXPECT_TRUE(HasChinese(zh.text)) << where;
        EXPECT_FALSE(zh.text.contains(QChar::ReplacementCharacter)) << where;
        texts[zh.fixed] = zh.text;
    }
    return texts;
}
} // namespace

TEST(ChineseDefinitionFiles, DefineTheEnglishParametersGroupsAndModelsInChinese)
{
    const std::map<QString, QString> params = CompareFile(QStringLiteral("PARAM.DAT"), CutParamLine);
    const std::map<QString, QString> motor = CompareFile(QStringLiteral("K740MOTORPARAM.DAT"), CutMotorLine);
    CompareFile(QStringLiteral("K740.SPE"), CutModelLine);

    const std::pair<const char*, const char*> terms[] = {
        {"00#", "基本参数"},
        {"00-14@10.0$10.0*", "加速时间1"},
        {"00-15@10.0$10.0*", "减速时间1"},
        {"11-01@5$5*", "载波频率"},
    };
    for (const auto& [fixed, text] : terms) {
        const auto found = params.find(QString::fromUtf8(fixed));
        ASSERT_NE(found, params.end()) << fixed;
        EXPECT_EQ(found->second.toStdString(), text) << fixed;
    }

    // The unwritten motor parameters are named as in the parameter list.
    ASSERT_FALSE(motor.empty());
    for (const auto& [code, text] : motor) {
        const auto same = std::find_if(params.begin(), params.end(),
                                       [&code = code](const auto& p) { return p.first.startsWith(code + QLatin1Char('@')); });
        ASSERT_NE(same, params.end()) << code.toStdString();
        EXPECT_EQ(text.toStdString(), same->second.toStdString()) << code.toStdString();
    }
}
