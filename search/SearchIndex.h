// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

struct sqlite3;

// The text of the files under the folders searched so far, kept in an SQLite database of its
// own (by default in the user's cache folder: losing it loses nothing) as an FTS5 index of
// SearchWords. The index keeps no text, only its words: its size is a part of the text's.
//
// A file is known by its path's bytes, size, modification time and inode; update() reads
// again only the files where one of them changed and forgets the files that are gone. A file's
// old words stay in the index, unreachable, until there are as many of them as live ones; then
// the words are read anew. A file that is not an index this program can use (damaged,
// half-written, or of another program) is set aside beside it, with ".damaged" added to its
// name, and a new index made. Several programs may use one index at once: each writes in
// transactions of its own and waits for the others'.
class SearchIndex
{
public:
    // Opens the index at `file` (its folder made when missing); error() says why not.
    explicit SearchIndex(const QString &file);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    // Empty while the index can be used; else why not, in Russian.
    QString error() const { return error_; }

    struct Progress
    {
        int found = 0;     // files under the folder
        int checked = 0;   // of them, compared with the index so far
        int read = 0;      // of them, read anew
        int forgotten = 0; // files the index knew there that are gone
        bool stopped = false;
    };
    // Brings the index up to date for the files under `folder` (path bytes, absolute, no
    // trailing '/'). `report` is called after each batch written; when it returns false the
    // update stops there, keeping what was written. False on an error (see error()).
    bool update(const QByteArray &folder, Progress &progress,
                const std::function<bool(const Progress &)> &report = {});

    // The paths of the files under `folder` whose text matches `match` (an FTS5 expression
    // of SearchQuery), best first, at most `limit` of them. Empty on an error too.
    std::vector<QByteArray> find(const QByteArray &folder, const QString &match, int limit);

    // Where the program keeps its index: $XDG_CACHE_HOME/listar/search.sqlite.
    static QString defaultFile();

private:
    bool open();
    bool setAside();
    bool fail(const QString &what);
    bool forgetWordsWhenStale();

    QString file_;
    sqlite3 *db_ = nullptr;
    QString error_;
};
