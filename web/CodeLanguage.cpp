// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/CodeLanguage.h"

#include "names/FileKind.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using Keywords = std::vector<std::string_view>;

// Takes its own copy of the list and puts it in byte order, because isKeyword finds words by
// binary search, which misses entries in an unsorted list. The tables below can therefore be
// written in any order: "constexpr" stands before "const_cast" in the C++ list, yet '_' sorts
// before 'e', so the two change places here. Only the views move; the characters they point at are
// string literals, which live as long as the program.
Keywords sorted(Keywords words)
{
    std::sort(words.begin(), words.end());
    return words;
}

// Each table that uses this pair copies it while it is being built, so it has to stay defined
// above them: objects of one source file are initialised in the order they are written.
const std::vector<std::pair<std::string_view, std::string_view>> CBlock = {{"/*", "*/"}};

// The initialisers follow the order of the fields in CodeLanguage, as the language demands, and a
// field left out keeps the default given there. With preprocessor set, a line whose first
// character after blanks is '#' is coloured whole as a directive, so the quotes or comment marks
// in it are not looked at.
const CodeLanguage Cpp{
    .name = "cpp",
    .lineComments = {"//"},
    .blockComments = CBlock,
    .quotes = "\"'",
    .preprocessor = true,
    .keywords =
        sorted({"alignas",       "alignof",     "auto",     "bool",         "break",
                "case",          "catch",       "char",     "class",        "const",
                "constexpr",     "const_cast",  "continue", "decltype",     "default",
                "delete",        "do",          "double",   "dynamic_cast", "else",
                "enum",          "explicit",    "export",   "extern",       "false",
                "float",         "for",         "friend",   "goto",         "if",
                "inline",        "int",         "long",     "mutable",      "namespace",
                "new",           "noexcept",    "nullptr",  "operator",     "override",
                "private",       "protected",   "public",   "register",     "reinterpret_cast",
                "return",        "short",       "signed",   "sizeof",       "static",
                "static_assert", "static_cast", "struct",   "switch",       "template",
                "this",          "throw",       "true",     "try",          "typedef",
                "typename",      "union",       "unsigned", "using",        "virtual",
                "void",          "volatile",    "while"})};

// Words such as "get", "set" and "async" are coloured wherever they stand, even as plain
// identifiers, since the lookup sees the word alone and not its place in the code.
const CodeLanguage CSharp{
    .name = "csharp",
    .lineComments = {"//"},
    .blockComments = CBlock,
    .quotes = "\"'",
    .preprocessor = true,
    .keywords =
        sorted({"abstract",  "as",      "async",     "await",    "base",     "bool",     "break",
                "byte",      "case",    "catch",     "char",     "checked",  "class",    "const",
                "continue",  "decimal", "default",   "delegate", "do",       "double",   "else",
                "enum",      "event",   "explicit",  "extern",   "false",    "finally",  "fixed",
                "float",     "for",     "foreach",   "get",      "goto",     "if",       "implicit",
                "in",        "int",     "interface", "internal", "is",       "lock",     "long",
                "namespace", "new",     "null",      "object",   "operator", "out",      "override",
                "params",    "private", "protected", "public",   "readonly", "ref",      "return",
                "sealed",    "set",     "short",     "sizeof",   "static",   "string",   "struct",
                "switch",    "this",    "throw",     "true",     "try",      "typeof",   "uint",
                "ulong",     "using",   "var",       "virtual",  "void",     "volatile", "while",
                "yield"})};

// An annotation has no rule of its own: in "@interface" the '@' is written plain and the word
// after it is looked up like any other, so it comes out as a keyword.
const CodeLanguage Java{
    .name = "java",
    .lineComments = {"//"},
    .blockComments = CBlock,
    .quotes = "\"'",
    .keywords = sorted(
        {"abstract",     "assert",   "boolean",    "break",    "byte",       "case",    "catch",
         "char",         "class",    "const",      "continue", "default",    "do",      "double",
         "else",         "enum",     "extends",    "false",    "final",      "finally", "float",
         "for",          "if",       "implements", "import",   "instanceof", "int",     "interface",
         "long",         "native",   "new",        "null",     "package",    "private", "protected",
         "public",       "record",   "return",     "short",    "static",     "super",   "switch",
         "synchronized", "this",     "throw",      "throws",   "true",       "try",     "var",
         "void",         "volatile", "while"})};

// Serves TypeScript too, through the alias in codeLanguageNamed, and so lists words such as
// "readonly" and "type". The backquote is the one quote that stringEnd lets run over line ends;
// what a template string embeds is coloured as part of the string.
const CodeLanguage JavaScript{
    .name = "javascript",
    .lineComments = {"//"},
    .blockComments = CBlock,
    .quotes = "\"'`",
    .keywords = sorted({"as",      "async",  "await",      "break",     "case",      "catch",
                        "class",   "const",  "continue",   "debugger",  "default",   "delete",
                        "do",      "else",   "enum",       "export",    "extends",   "false",
                        "finally", "for",    "from",       "function",  "if",        "implements",
                        "import",  "in",     "instanceof", "interface", "let",       "new",
                        "null",    "of",     "private",    "protected", "public",    "readonly",
                        "return",  "static", "super",      "switch",    "this",      "throw",
                        "true",    "try",    "type",       "typeof",    "undefined", "var",
                        "void",    "while",  "yield"})};

// With the backquote among the quotes, a raw string keeps its colour over several lines, while a
// string in the other two quotes stops at the end of its line if it is not closed.
const CodeLanguage Go{
    .name = "go",
    .lineComments = {"//"},
    .blockComments = CBlock,
    .quotes = "\"'`",
    .keywords =
        sorted({"break",       "case",   "chan", "const", "continue", "default", "defer",  "else",
                "fallthrough", "false",  "for",  "func",  "go",       "goto",    "if",     "import",
                "interface",   "iota",   "map",  "nil",   "package",  "range",   "return", "select",
                "struct",      "switch", "true", "type",  "var"})};

// The single quote is left out on purpose of the lifetimes: in "&'a str" it would open a string
// with no closing quote and colour the rest of the line. "Self" and "self" are both listed because
// case counts here.
const CodeLanguage Rust{
    .name = "rust",
    .lineComments = {"//"},
    .blockComments = CBlock,
    .quotes = "\"",
    .keywords = sorted({"as",   "async",  "await",  "break", "const",  "continue", "crate", "dyn",
                        "else", "enum",   "extern", "false", "fn",     "for",      "if",    "impl",
                        "in",   "let",    "loop",   "match", "mod",    "move",     "mut",   "pub",
                        "ref",  "return", "self",   "Self",  "static", "struct",   "super", "trait",
                        "true", "type",   "unsafe", "use",   "where",  "while"})};

// Case is ignored by lowering the word before the lookup, so "ECHO" finds "echo" and an entry with
// a capital would never match. The sigil takes the name with it, which keeps "$class" a variable
// rather than a '$' followed by a keyword.
const CodeLanguage Php{
    .name = "php",
    .lineComments = {"//", "#"},
    .blockComments = CBlock,
    .quotes = "\"'",
    .caseInsensitive = true,
    .keywords =
        sorted({"abstract", "array",      "as",      "break",     "case",      "catch",    "class",
                "const",    "continue",   "default", "do",        "echo",      "else",     "elseif",
                "extends",  "false",      "finally", "for",       "foreach",   "function", "global",
                "if",       "implements", "include", "interface", "namespace", "new",      "null",
                "private",  "protected",  "public",  "require",   "return",    "static",   "switch",
                "throw",    "true",       "try",     "use",       "var",       "while"}),
    .variableSigils = "$"};

// Triple quotes are tried before single ones; otherwise the first two characters of """ would pass
// for an empty string and the third would open one that ends with the line. "True", "False" and
// "None" match only with their capital.
const CodeLanguage Python{
    .name = "python",
    .lineComments = {"#"},
    .quotes = "\"'",
    .tripleQuotes = true,
    .keywords = sorted(
        {"False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
         "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
         "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
         "or",    "pass",     "raise", "return", "self", "try",    "while",  "with",     "yield"})};

// A sigil counts only right before a letter, '_' or '{'. So in "@@count" the first '@' is written
// plain and the second starts the variable "@count".
const CodeLanguage Ruby{
    .name = "ruby",
    .lineComments = {"#"},
    .quotes = "\"'",
    .keywords =
        sorted({"begin",  "break", "case",   "class",  "def",   "do",     "else", "elsif", "end",
                "ensure", "false", "for",    "if",     "in",    "module", "next", "nil",   "not",
                "or",     "and",   "redo",   "rescue", "retry", "return", "self", "super", "then",
                "true",   "undef", "unless", "until",  "when",  "while",  "yield"}),
    .variableSigils = "@$"};

// Both "$HOME" and "${HOME}" are taken whole as variables, as braces are accepted after the sigil.
// In "$1" the '$' stays plain and the 1 is coloured as a number, since a digit cannot start a
// name.
const CodeLanguage Shell{
    .name = "shell",
    .lineComments = {"#"},
    .quotes = "\"'",
    .keywords = sorted({"case",   "do",  "done",     "elif", "else",  "esac",  "exit",     "export",
                        "fi",     "for", "function", "if",   "in",    "local", "readonly", "return",
                        "select", "set", "shift",    "then", "until", "while"}),
    .variableSigils = "$"};

// Backslashes are ordinary characters here: "C:\dir\" ends at its last quote, where an escape
// would carry the string on to the end of the line. Without the block pair, "<#" would give a
// plain '<' and a comment of one line only.
const CodeLanguage PowerShell{
    .name = "powershell",
    .lineComments = {"#"},
    .blockComments = {{"<#", "#>"}},
    .quotes = "\"'",
    .caseInsensitive = true,
    .keywords = sorted({"begin",    "break", "catch", "class",  "continue", "do",     "else",
                        "elseif",   "end",   "exit",  "filter", "finally",  "for",    "foreach",
                        "function", "if",    "in",    "param",  "process",  "return", "switch",
                        "throw",    "trap",  "try",   "until",  "while"}),
    .variableSigils = "$",
    .backslashEscapes = false};

// The space in "rem " keeps a word like "remove" from starting a comment. The text is lowered for
// the comparison but the prefix is not, so prefixes have to be lower case here for "REM" to match.
// A variable takes its closing sign along: "%PATH%" is one token, while in "%%i" the first '%' is
// plain and "%i" is the variable.
const CodeLanguage Batch{
    .name = "batch",
    .lineComments = {"rem ", "::"},
    .quotes = "\"",
    .caseInsensitive = true,
    .keywords =
        sorted({"call",  "cd",   "copy", "del", "do",    "echo", "else",     "endlocal", "equ",
                "exist", "exit", "for",  "geq", "goto",  "gtr",  "if",       "in",       "leq",
                "lss",   "md",   "neq",  "not", "pause", "set",  "setlocal", "shift",    "start"}),
    .variableSigils = "%",
    .backslashEscapes = false};

// Each block comment ends only at the partner of the mark that opened it, so a "}" inside "(* *)"
// does not close it. A doubled quote needs no rule: 'it''s' is read as two strings side by side,
// 'it' and 's', and is coloured without a gap.
const CodeLanguage Pascal{.name = "pascal",
                          .lineComments = {"//"},
                          .blockComments = {{"{", "}"}, {"(*", "*)"}},
                          .quotes = "'",
                          .caseInsensitive = true,
                          .keywords = sorted({"and",         "array",      "as",
                                              "begin",       "boolean",    "case",
                                              "char",        "class",      "const",
                                              "constructor", "destructor", "div",
                                              "do",          "downto",     "else",
                                              "end",         "except",     "false",
                                              "file",        "finally",    "for",
                                              "function",    "if",         "implementation",
                                              "in",          "inherited",  "initialization",
                                              "integer",     "interface",  "is",
                                              "mod",         "nil",        "not",
                                              "object",      "of",         "or",
                                              "private",     "procedure",  "program",
                                              "property",    "protected",  "public",
                                              "published",   "raise",      "real",
                                              "record",      "repeat",     "result",
                                              "self",        "set",        "shl",
                                              "shr",         "string",     "then",
                                              "to",          "true",       "try",
                                              "type",        "unit",       "until",
                                              "uses",        "var",        "while",
                                              "with",        "xor"}),
                          .backslashEscapes = false};

// Keywords are kept in lower case and found in any case, so "SELECT" and "select" look alike. With
// escapes off, a literal that ends in a backslash, such as '\', still closes at its quote.
const CodeLanguage Sql{
    .name = "sql",
    .lineComments = {"--"},
    .blockComments = CBlock,
    .quotes = "'\"",
    .caseInsensitive = true,
    .keywords = sorted(
        {"add",    "all",   "alter",    "and",    "as",      "asc",        "begin",  "between",
         "by",     "case",  "check",    "column", "commit",  "constraint", "create", "default",
         "delete", "desc",  "distinct", "drop",   "else",    "end",        "exists", "foreign",
         "from",   "group", "having",   "in",     "index",   "inner",      "insert", "into",
         "is",     "join",  "key",      "left",   "like",    "limit",      "not",    "null",
         "on",     "or",    "order",    "outer",  "primary", "references", "right",  "rollback",
         "select", "set",   "table",    "then",   "union",   "unique",     "update", "values",
         "view",   "when",  "where",    "with"}),
    .backslashEscapes = false};

// No line comment is given, so the "//" of an address in url() does not turn the rest of the line
// into a comment. With no keywords every word stays plain, but "10px" is coloured whole, because a
// number takes the letters that follow it.
const CodeLanguage Css{.name = "css", .blockComments = CBlock, .quotes = "\"'"};

// Keys and string values get the same colour, since both are just quoted strings to the
// highlighter. The sign of "-1" stays plain and only the digit is a number.
const CodeLanguage Json{
    .name = "json", .quotes = "\"", .keywords = sorted({"false", "null", "true"})};

// The apostrophe is no quote here, so a value like "it's" does not open a string. A line that
// starts with '[', after blanks or not, is coloured to its end as a section.
const CodeLanguage Ini{.name = "ini", .lineComments = {";", "#"}, .quotes = "\"", .sections = true};

// Combines the section lines of Ini with the triple quotes of Python; a "[[name]]" line is covered
// by the same test, which looks at the first '[' alone.
const CodeLanguage Toml{.name = "toml",
                        .lineComments = {"#"},
                        .quotes = "\"'",
                        .tripleQuotes = true,
                        .sections = true,
                        .keywords = sorted({"false", "true"})};

// Case counts, so "true" is coloured and "True" is not.
const CodeLanguage Yaml{.name = "yaml",
                        .lineComments = {"#"},
                        .quotes = "\"'",
                        .keywords = sorted({"false", "no", "null", "true", "yes"})};

// The kind sends the text to highlightMarkup, which is not handed the language, so comments,
// quotes or keywords set here would have no effect. The name still matters: it is what the lookup
// compares and what the page's body gets as its class.
const CodeLanguage Xml{.name = "xml", .kind = CodeLanguage::Kind::Markup};
// Coloured line by line in highlightDiff, which likewise reads none of the other fields.
const CodeLanguage Diff{.name = "diff", .kind = CodeLanguage::Kind::Diff};

// Compares the name exactly, case included, so callers pass it in lower case. The result points at
// one of the constants above: it stays valid while the program runs and is not the caller's to
// delete.
const CodeLanguage *languageNamed(std::string_view name)
{
    // A language can be found only if it is listed here; a table defined above but not added would
    // give null.
    static const CodeLanguage *const languages[] = {
        &Cpp,    &CSharp, &Java,  &JavaScript, &Go,    &Rust,   &Php,
        &Python, &Ruby,   &Shell, &PowerShell, &Batch, &Pascal, &Sql,
        &Css,    &Json,   &Ini,   &Toml,       &Yaml,  &Xml,    &Diff,
    };
    // The projection reads the name through each pointer, and comparing it with a string_view
    // compares characters, not addresses. What is found is a place in the array, hence the
    // dereference that returns the pointer stored there.
    const auto found = std::ranges::find(languages, name, &CodeLanguage::name);
    return found == std::end(languages) ? nullptr : *found;
}

} // namespace

// Leaves the reading of the file name to kindOfName and only turns its answer into a table.
const CodeLanguage *codeLanguageOf(const QByteArray &path)
{
    const KindOfName kind = kindOfName(path);
    // Null has two causes: the name is not that of a code file, or its language has no table here.
    return kind.kind == FileKind::Code ? languageNamed(kind.language) : nullptr;
}

// Tries three readings in turn and returns the first that fits: a table's name, an alias, then a
// file extension. "C++" is lowered to "c++", matches no table, and reaches "cpp" by its alias;
// "py" is neither and goes on to the last step.
const CodeLanguage *codeLanguageNamed(const QByteArray &name)
{
    // Keys have to be lower case, as the lookup uses the lowered name, and each value has to be
    // the name of a table, or the alias yields null.
    static const std::map<std::string, std::string_view, std::less<>> aliases = {
        {"c++", "cpp"},   {"c#", "csharp"},     {"typescript", "javascript"},
        {"golang", "go"}, {"console", "shell"}, {"delphi", "pascal"},
        {"html", "xml"},  {"xhtml", "xml"},     {"svg", "xml"},
    };
    // Kept in a variable because languageNamed gets only a view of it, which must not outlive the
    // string.
    const std::string lower = name.toLower().toStdString();
    if (const CodeLanguage *language = languageNamed(lower))
        return language;
    if (const auto alias = aliases.find(lower); alias != aliases.end())
        return languageNamed(alias->second);
    // Builds a file name around the word so that extensions are judged by the same rules as real
    // files: "py" is looked up as "code.py". An unknown word ends in null here.
    return codeLanguageOf("code." + QByteArray::fromStdString(lower));
}
