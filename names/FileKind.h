// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringView>

// The kinds of file the viewer renders as pages of its own rather than as the engine shows
// them: the file list gives each its picture and the browser its page, both by this one table.
enum class FileKind
{
    Other,
    Markdown, // a note, .md or .markdown
    Code,     // source or a settings file, shown highlighted
    Epub,     // a book
    Chm,      // a compiled help file
};

struct KindOfName
{
    FileKind kind = FileKind::Other;
    // The highlighting language (a CodeLanguage's name: "cpp", "python") of a Code file;
    // empty for the other kinds.
    const char *language = "";
};

// The kind `name` says its file is by its extension, in any case (ASCII): the text after its
// last ".", unless a "/" follows that dot or the dot starts a name (".bashrc" is a hidden
// name, not an extension). Other for a name without one. It allocates nothing: the file list
// asks it for each row of a refill.
KindOfName kindOfName(QStringView name);
// The same for a path as its bytes, which need not be UTF-8.
KindOfName kindOfName(QByteArrayView path);
