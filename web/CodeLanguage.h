// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string_view>
#include <utility>
#include <vector>

// How the source of one language is told apart for highlighting: its comments, strings and
// keywords. Enough to colour a file being read, not to parse it: a highlighter that runs in
// the time a plain text takes to show.
struct CodeLanguage
{
    enum class Kind
    {
        Code,   // comments, strings, numbers, keywords
        Markup, // XML: tags, attributes, comments
        Diff,   // lines by their first character
    };

    const char *name = "";
    Kind kind = Kind::Code;
    std::vector<std::string_view> lineComments = {};
    std::vector<std::pair<std::string_view, std::string_view>> blockComments = {};
    std::string_view quotes = {};                // characters that open and close a string
    bool tripleQuotes = false;                   // """ and ''' strings across lines
    bool caseInsensitive = false;                // keywords in any case
    bool preprocessor = false;                   // a line that starts with # is a directive
    bool sections = false;                       // a line that starts with [ names a section
    std::vector<std::string_view> keywords = {}; // sorted, lower case when caseInsensitive
    std::string_view variableSigils = {};        // $name, %name%: variables
    bool backslashEscapes = true;                // \" inside a string does not end it
};

// The language a file's name says it is written in, by its extension; null for none.
const CodeLanguage *codeLanguageOf(const QByteArray &path);

// The language a fenced block of a note names, by an extension ("py") or a name ("python",
// "c++"), in any case; null for none.
const CodeLanguage *codeLanguageNamed(const QByteArray &name);
