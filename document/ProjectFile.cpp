/*
 * Converts a ProjectFileData to archive bytes and back. Two small wrappers, one per direction,
 * remember whether anything went wrong, so the layout functions run straight through and the
 * result is asked for once at the end. The bytes carry no field names: each write function and its
 * read twin must keep the same field order and the same limits. Reading fills the caller's data as
 * it goes, so after a result other than Ok that data may be partly filled.
 */
#include "ProjectFile.h"

#include "LegacyCodec.h"
#include "ParamStore.h"

namespace {
class ProjectWriter {
public:
    explicit ProjectWriter(ArchiveWriter& out)
        : m_out(out)
    {
    }

    void Int(int value) { m_out.WriteInt32(value); }

    void Count(size_t count, int limit)
    {
        // An excess count only clears the flag and the writing goes on, so what is in the archive
        // counts only when Ok is true at the end.
        if (count > static_cast<size_t>(limit))
            m_ok = false;
        m_out.WriteInt32(static_cast<int32_t>(count));
    }

    void Text(const QString& text, int limit)
    {
        const QByteArray bytes = ToLegacy(text);
        // The limit is on encoded bytes, not characters: 50 characters that take two bytes each
        // make 100 bytes and break a limit of 99.
        if (bytes.size() > limit)
            m_ok = false;
        m_out.WriteInt32(static_cast<int32_t>(bytes.size()));
        m_out.WriteBytes(bytes);
    }

    bool Ok() const { return m_ok; }

private:
    ArchiveWriter& m_out;
    bool m_ok = true;
};

// Reads with a sticky result: after the first fault every read gives 0 or an empty text.
class ProjectReader {
public:
    explicit ProjectReader(ArchiveReader& in)
        : m_in(in)
    {
    }

    int Int()
    {
        if (m_result != ProjectReadResult::Ok)
            return 0;
        const int value = m_in.ReadInt32();
        if (!m_in.Ok())
            m_result = ProjectReadResult::Damaged;
        return value;
    }

    // Gives a count that can be used directly as a size: after a fault it is 0, so a bad number in
    // the file never leads to a large allocation or a long loop.
    int Count(int limit)
    {
        const int count = Int();
        if (count < 0)
            Fail(ProjectReadResult::Damaged);
        else if (count > limit)
            Fail(ProjectReadResult::OverLimits);
        return Ok() ? count : 0;
    }

    QString Text(int limit)
    {
        const int count = Int();
        // The length is held against the bytes left before it is held against the limit. With a
        // limit of 99, a length of 120 is Damaged when 50 bytes remain and OverLimits when 200
        // remain.
        if (count < 0 || count > m_in.Remaining())
            Fail(ProjectReadResult::Damaged);
        else if (count > limit)
            Fail(ProjectReadResult::OverLimits);
        if (!Ok())
            return QString();
        QByteArray bytes = m_in.ReadBytes(count);
        // All stored bytes are taken from the archive before the cut, which keeps the next field
        // aligned: a length of 5 with "ab", a zero and "cd" gives "ab" and still uses up five
        // bytes.
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        return FromLegacy(bytes);
    }

    void Fail(ProjectReadResult result)
    {
        // The first fault is kept, since later ones may only follow from it.
        if (m_result == ProjectReadResult::Ok)
            m_result = result;
    }
    bool Ok() const { return m_result == ProjectReadResult::Ok; }
    bool AtEnd() const { return m_in.AtEnd(); }
    ProjectReadResult Result() const { return m_result; }

private:
    ArchiveReader& m_in;
    ProjectReadResult m_result = ProjectReadResult::Ok;
};

void WritePresentFlags(ProjectWriter& w, const std::vector<std::vector<int>>& present)
{
    w.Count(present.size(), kGroupCount);
    for (const std::vector<int>& group : present) {
        w.Count(group.size(), kParamsPerGroup);
        for (const int flag : group)
            w.Int(flag);
    }
}

void ReadPresentFlags(ProjectReader& r, std::vector<std::vector<int>>& present)
{
    // Replaces whatever the caller's vector held; a failed count leaves it empty and the loop has
    // nothing to do.
    present.assign(static_cast<size_t>(r.Count(kGroupCount)), {});
    for (std::vector<int>& group : present) {
        // If a fault occurs inside one group, the groups after it get size 0, though the outer
        // vector keeps its full length.
        group.resize(static_cast<size_t>(r.Count(kParamsPerGroup)));
        for (int& flag : group)
            flag = r.Int();
    }
}

void WriteValues(ProjectWriter& w, const std::vector<std::vector<QString>>& values)
{
    w.Count(values.size(), kGroupCount);
    for (const std::vector<QString>& group : values) {
        w.Count(group.size(), kParamsPerGroup);
        for (const QString& value : group)
            w.Text(value, kMaxProjectText);
    }
}

void ReadValues(ProjectReader& r, std::vector<std::vector<QString>>& values)
{
    // Nothing compares these sizes with those of the present flags; each table has counts of its
    // own.
    values.assign(static_cast<size_t>(r.Count(kGroupCount)), {});
    for (std::vector<QString>& group : values) {
        group.resize(static_cast<size_t>(r.Count(kParamsPerGroup)));
        for (QString& value : group)
            value = r.Text(kMaxProjectText);
    }
}

void WriteGraphChannels(ProjectWriter& w, const GraphChannel (&graph)[4])
{
    for (const GraphChannel& channel : graph) {
        w.Int(channel.item);
        w.Text(channel.name, kMaxGraphText);
        w.Text(channel.max, kMaxGraphText);
        w.Text(channel.min, kMaxGraphText);
    }
}

void ReadGraphChannels(ProjectReader& r, GraphChannel (&graph)[4])
{
    for (GraphChannel& channel : graph) {
        channel.item = r.Int();
        channel.name = r.Text(kMaxGraphText);
        channel.max = r.Text(kMaxGraphText);
        channel.min = r.Text(kMaxGraphText);
    }
}
} // namespace

bool WriteProjectFile(const ProjectFileData& data, ArchiveWriter& out)
{
    ProjectWriter w(out);
    w.Int(kProjectFileVersion);
    w.Int(data.modelCode);
    w.Text(data.modelName, kMaxProjectText);
    WritePresentFlags(w, data.present);
    WriteValues(w, data.values);
    WriteGraphChannels(w, data.graph);
    w.Int(data.baseFrequency);
    w.Text(data.printTitle, kMaxProjectText);
    w.Text(data.printName, kMaxProjectText);
    w.Text(data.printDepartment, kMaxProjectText);
    return w.Ok();
}

ProjectReadResult ReadProjectFile(ArchiveReader& in, ProjectFileData* data)
{
    ProjectReader r(in);
    // Version 3 or higher returns here with data untouched. Lower versions take the same path as
    // 2, because the end of the file, not the number, decides which optional parts exist. An
    // archive too short for the number becomes Damaged and passes through the remaining reads
    // without effect on that result.
    if (r.Int() > kProjectFileVersion)
        return ProjectReadResult::TooNew;
    data->modelCode = r.Int();
    data->modelName = r.Text(kMaxProjectText);
    ReadPresentFlags(r, data->present);
    ReadValues(r, data->values);
    ReadGraphChannels(r, data->graph);
    // A file that ends right after the graph channels is valid. The flag is then false and
    // baseFrequency keeps the value the caller had in it, so hasTail must be checked before it is
    // used.
    data->hasTail = r.Ok() && !r.AtEnd();
    if (data->hasTail)
        data->baseFrequency = r.Int();
    // Without the base-frequency flag the archive is still at its end, so this is false too. Once
    // anything follows that flag, all three titles must be there: an end after the first one is
    // Damaged.
    data->hasTitles = r.Ok() && !r.AtEnd();
    if (data->hasTitles) {
        data->printTitle = r.Text(kMaxProjectText);
        data->printName = r.Text(kMaxProjectText);
        data->printDepartment = r.Text(kMaxProjectText);
    }
    return r.Result();
}
