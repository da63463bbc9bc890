// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <vector>

// Zip archives made by the tests: EPUB books, and damaged or hostile archives. Entries are
// deflated unless stored, and an entry may claim another size than it has, as a zip bomb's do.
namespace ZipWriter {

struct Entry
{
    QByteArray name;
    QByteArray content;
    bool stored = false;
    qint64 claimedSize = -1; // the uncompressed size the archive claims; -1 for the true one
};

QByteArray archive(const std::vector<Entry> &entries);

} // namespace ZipWriter
