/*
 * Turns the bytes of a definition file into records. Lines are cut while still bytes, so the
 * length limit counts file bytes, and only then is each line decoded from the legacy code page and
 * taken apart by separator or fixed column. In the parameter file a "#" line closes the group
 * whose parameters stand before it. Placeholders fill gaps in the numbering, so that with
 * ascending numbers an entry's position equals its parameter number.
 */
#include "DefinitionFiles.h"

#include "LeadingNumber.h"
#include "LegacyCodec.h"

namespace {
bool IsLeadingWhiteSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
           || c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

ParamEntry Placeholder(const QString& prefix, int number)
{
    // Prefix "03-" with number 3 gives "03-03". The present field keeps its default, which tells a
    // placeholder from an entry read from the file.
    ParamEntry entry;
    entry.codeAndName = prefix + QString::asprintf("%02d", number);
    entry.defaultValue = QStringLiteral("0");
    entry.setValue = QStringLiteral("0");
    return entry;
}
} // namespace

std::vector<QByteArray> SplitDefinitionLines(const QByteArray& bytes, bool* cutShort)
{
    std::vector<QByteArray> lines;
    if (cutShort)
        *cutShort = false;
    qsizetype start = 0;
    // A file that ends in a line feed leaves start equal to the size, so no empty last line is
    // added.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool hasLineFeed = end >= 0;
        if (!hasLineFeed)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (hasLineFeed && line.endsWith('\r'))
            line.chop(1);
        if (line.size() > kMaxDefinitionLine) {
            if (cutShort)
                *cutShort = true;
            // Lines already split stay in the result; the long line and everything after it are
            // left out.
            break;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

ParamCode ParseParamCode(const QString& line)
{
    ParamCode code;
    if (line.startsWith(QLatin1Char('F'))) {
        code.group = kSimpleGroup;
        code.number = LeadingInt(QStringView(line.left(3)).right(2));
        code.prefix = QStringLiteral("F");
        return code;
    }
    // Only the first five characters are searched, so a dash in the parameter's name cannot be
    // taken for the code's. "03-12" gives group 3, number 12 and prefix "03-".
    const QString text = line.left(5);
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        code.number = LeadingInt(text);
        return code;
    }
    code.group = LeadingInt(QStringView(text).left(dash));
    code.number = LeadingInt(QStringView(text).mid(dash + 1));
    code.prefix = text.left(dash + 1);
    return code;
}

ParamEntry SplitParamLine(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1Char('@'));
    const qsizetype dollar = line.indexOf(QLatin1Char('$'));
    const qsizetype star = line.indexOf(QLatin1Char('*'));
    // The text after separator position a up to position b; empty when b lies before it.
    const auto between = [&line](qsizetype a, qsizetype b) {
        // With "A@1*2" the missing "$" stands at -1: the default value is empty and the set value
        // is "A@1".
        const qsizetype from = a + 1;
        return b > from ? line.mid(from, b - from) : QString();
    };
    ParamEntry entry;
    entry.codeAndName = between(-1, at);
    entry.defaultValue = between(at, dollar);
    entry.setValue = between(dollar, star);
    entry.extra = between(star, line.size());
    return entry;
}

void ParseParamDefinitions(const QByteArray& bytes, std::vector<ParamGroup>& groups, FlagTable& defined)
{
    std::vector<ParamEntry> pending;
    int counter = 0;
    for (const QByteArray& raw : SplitDefinitionLines(bytes)) {
        const QString line = FromLegacy(raw);
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0) {
            if (groups.size() < static_cast<size_t>(kGroupCount))
                groups.push_back({line.mid(hash + 1), std::move(pending)});
            // A moved-from vector has no promised content, and past the fifteenth group nothing
            // was moved at all, so the clear is needed in both cases.
            pending.clear();
            counter = 0;
            continue;
        }
        const ParamCode code = ParseParamCode(line);
        // These bounds protect the index into defined below; "03--1", for example, parses as
        // number -1.
        if (code.group < 0 || code.group >= kGroupCount || code.number < 0 || code.number >= kParamsPerGroup)
            continue;
        // A repeated or descending number is appended at the counter; never past number 99.
        if (counter >= kParamsPerGroup)
            continue;
        // With counter at 2, code "03-05" first adds 03-02, 03-03 and 03-04, which puts the entry
        // itself at position 5.
        for (; counter < code.number; ++counter)
            pending.push_back(Placeholder(code.prefix, counter));
        ParamEntry entry = SplitParamLine(line);
        entry.present = 1;
        pending.push_back(std::move(entry));
        defined[code.group][code.number] = 1;
        ++counter;
    }
}

std::vector<MotorParam> ParseMotorParams(const QByteArray& bytes)
{
    std::vector<MotorParam> params;
    for (const QByteArray& raw : SplitDefinitionLines(bytes)) {
        QString line = FromLegacy(raw);
        qsizetype skip = 0;
        while (skip < line.size() && IsLeadingWhiteSpace(line[skip]))
            ++skip;
        // The columns count from the first visible character: "02-01 3.5" gives "02-01" and "3.5",
        // dropping the character between them. A blank line still yields an entry, with both texts
        // empty.
        line.remove(0, skip);
        params.push_back({line.left(5), line.mid(6)});
    }
    return params;
}
