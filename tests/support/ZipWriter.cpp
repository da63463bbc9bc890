// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ZipWriter.h"

#include <QtEndian>
#include <zlib.h>

namespace {

// Keeps only the low 16 bits of `value` and writes the lowest byte first on a host of either byte
// order: 0x0800 becomes 00 08.
void put16(QByteArray &out, quint32 value)
{
    const quint16 little = qToLittleEndian(quint16(value));
    out.append(reinterpret_cast<const char *>(&little), 2);
}

void put32(QByteArray &out, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), 4);
}

// deflateBound() reserves room for the worst case, so one deflate() call can finish the stream;
// total_out then trims the buffer to what was written.
QByteArray deflated(const QByteArray &content)
{
    z_stream stream{};
    // Negative window bits give raw deflate data without zlib's header and trailer, as zip method
    // 8 requires.
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(content.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.data()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

namespace ZipWriter {

// Works in one pass: each entry's local header, name and data go to `out` while its directory
// record gathers in `directory`, which follows the last entry and precedes the end record. Without
// entries only the end record remains.
QByteArray archive(const std::vector<Entry> &entries)
{
    constexpr quint32 Utf8Names = 0x0800;
    constexpr quint32 FirstDay1980 = 0x21;
    QByteArray out;
    QByteArray directory;
    for (const Entry &entry : entries) {
        const QByteArray data = entry.stored ? entry.content : deflated(entry.content);
        // Computed over the real, uncompressed content, so a claimed size alters the size field
        // alone.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(entry.content.data()),
                                          uInt(entry.content.size())));
        const quint32 size =
            quint32(entry.claimedSize < 0 ? entry.content.size() : entry.claimedSize);
        // Read before the local header is appended, so the directory record points at the header's
        // signature; the first entry gets 0.
        const quint32 offset = quint32(out.size());
        // The fields the local header and the directory share, from the version needed on.
        QByteArray common;
        put16(common, 20);
        put16(common, Utf8Names);
        put16(common, entry.stored ? 0 : 8);
        put16(common, 0);
        put16(common, FirstDay1980);
        put32(common, crc);
        put32(common, quint32(data.size()));
        put32(common, size);
        put16(common, quint32(entry.name.size()));
        put16(common, 0);

        put32(out, 0x04034b50);
        out += common + entry.name + data;

        put32(directory, 0x02014b50);
        put16(directory, 20);
        directory += common;
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    // Must be read before the directory is appended, or it would give the directory's end.
    const quint32 directoryAt = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryAt);
    put16(out, 0);
    return out;
}

} // namespace ZipWriter
