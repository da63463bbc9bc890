// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/CodePage.h"

#include "names/TextCharset.h"
#include "web/CodeLanguage.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int LinesPerBlock = 100;

// Writes the page's text HTML-escaped, each token in a span of its class. A token that runs
// over line ends (a comment, a string) is closed and opened again around each, so every line
// is a span of its own, which its number is drawn before.
class Writer
{
public:
    Writer(QByteArray &out, bool numbered) : out_(out), numbered_(numbered) { openLine(); }
    ~Writer()
    {
        if (numbered_)
            out_ += "</span>";
    }

    void token(const char *cls, std::string_view text)
    {
        for (size_t from = 0; from <= text.size();) {
            const size_t end = std::min(text.find('\n', from), text.size());
            if (end > from) {
                open(cls);
                for (size_t i = from; i < end; ++i)
                    plain(text[i]);
                close(cls);
            }
            if (end == text.size())
                break;
            plain('\n');
            from = end + 1;
        }
    }
    // One character outside any token; a line end ends the line's span.
    void plain(char c)
    {
        switch (c) {
        case '<':
            out_ += "&lt;";
            break;
        case '>':
            out_ += "&gt;";
            break;
        case '&':
            out_ += "&amp;";
            break;
        case '\n':
            if (!numbered_) {
                out_ += '\n';
                break;
            }
            // Every block of lines is a block of its own that the engine lays out only when
            // it comes into view, so a long file shows as fast as its first screen.
            out_ += line_ % LinesPerBlock == 0 ? "</span></pre><pre class=\"b\">" : "</span>\n";
            openLine();
            break;
        default:
            out_ += c;
        }
    }

private:
    // The number is the span's attribute, drawn before it: not text of the page, so the
    // page's find and a copy of its text leave it out (and, unlike a CSS counter, it costs
    // nothing to lay out on a file of many thousand lines).
    void openLine()
    {
        if (numbered_)
            out_.append("<span class=\"l\" data-n=\"")
                .append(QByteArray::number(++line_))
                .append("\">");
    }
    void open(const char *cls)
    {
        if (cls)
            out_.append("<span class=\"").append(cls).append("\">");
    }
    void close(const char *cls)
    {
        if (cls)
            out_ += "</span>";
    }

    QByteArray &out_;
    bool numbered_;
    int line_ = 0;
};

bool isWordStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isWordPart(char c)
{
    return isWordStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsWith(std::string_view text, size_t at, std::string_view prefix, bool anyCase)
{
    if (text.size() - at < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[at + i];
        if (anyCase && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The end of what starts at `from` and ends with `close` (included), or the end of the text.
size_t endAfter(std::string_view text, size_t from, std::string_view close)
{
    const size_t found = text.find(close, from);
    return found == std::string_view::npos ? text.size() : found + close.size();
}

size_t lineEnd(std::string_view text, size_t from)
{
    const size_t found = text.find('\n', from);
    return found == std::string_view::npos ? text.size() : found;
}

// A string opened by `quote` at `at`: to its closing quote, or to the end of its line when it
// has none (but for backquotes, which may span lines).
size_t stringEnd(std::string_view text, size_t at, bool escapes)
{
    const char quote = text[at];
    size_t i = at + 1;
    while (i < text.size() && text[i] != quote) {
        if (text[i] == '\n' && quote != '`')
            return i;
        i += escapes && text[i] == '\\' ? 2 : 1;
    }
    return std::min(text.size(), i + 1);
}

bool isKeyword(const CodeLanguage &language, std::string_view word)
{
    if (!language.caseInsensitive)
        return std::binary_search(language.keywords.begin(), language.keywords.end(), word);
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return std::binary_search(language.keywords.begin(), language.keywords.end(),
                              std::string_view(lower));
}

void highlightCode(std::string_view s, const CodeLanguage &language, Writer &out)
{
    bool lineStart = true;
    size_t i = 0;
    const auto take = [&](const char *cls, size_t end) {
        out.token(cls, s.substr(i, end - i));
        i = end;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n' || ((c == ' ' || c == '\t') && lineStart)) {
            out.token(nullptr, s.substr(i++, 1));
            lineStart = lineStart || c == '\n';
            continue;
        }
        if (lineStart && ((language.preprocessor && c == '#') || (language.sections && c == '['))) {
            take(c == '#' ? "p" : "k", lineEnd(s, i));
            continue;
        }
        lineStart = false;
        const auto block = std::find_if(
            language.blockComments.begin(), language.blockComments.end(),
            [&](const auto &comment) { return startsWith(s, i, comment.first, false); });
        if (block != language.blockComments.end()) {
            take("c", endAfter(s, i + block->first.size(), block->second));
            continue;
        }
        if (std::any_of(language.lineComments.begin(), language.lineComments.end(),
                        [&](std::string_view comment) {
                            return startsWith(s, i, comment, language.caseInsensitive);
                        })) {
            take("c", lineEnd(s, i));
            continue;
        }
        if (language.tripleQuotes &&
            (startsWith(s, i, "\"\"\"", false) || startsWith(s, i, "'''", false))) {
            take("s", endAfter(s, i + 3, s.substr(i, 3)));
            continue;
        }
        if (language.quotes.find(c) != std::string_view::npos) {
            take("s", stringEnd(s, i, language.backslashEscapes));
            continue;
        }
        if (isDigit(c)) {
            size_t end = i;
            while (end < s.size() && (isWordPart(s[end]) || s[end] == '.'))
                ++end;
            take("n", end);
            continue;
        }
        if (isWordStart(c)) {
            size_t end = i;
            while (end < s.size() && isWordPart(s[end]))
                ++end;
            take(isKeyword(language, s.substr(i, end - i)) ? "k" : nullptr, end);
            continue;
        }
        if (language.variableSigils.find(c) != std::string_view::npos && i + 1 < s.size() &&
            (isWordStart(s[i + 1]) || s[i + 1] == '{')) {
            size_t end = i + 1;
            if (end < s.size() && (s[end] == '/' || s[end] == '?' || s[end] == '!'))
                ++end;
            while (end < s.size() && (isWordPart(s[end]) || s[end] == '{' || s[end] == '}'))
                ++end;
            if (c == '%' && end < s.size() && s[end] == '%')
                ++end;
            take("v", end);
            continue;
        }
        out.plain(c);
        ++i;
    }
}

// XML: tags and their attributes, comments, character data and entities.
void highlightMarkup(std::string_view s, Writer &out)
{
    size_t i = 0;
    const auto take = [&](const char *cls, size_t end) {
        out.token(cls, s.substr(i, end - i));
        i = end;
    };
    while (i < s.size()) {
        if (startsWith(s, i, "<!--", false)) {
            take("c", endAfter(s, i + 4, "-->"));
        } else if (startsWith(s, i, "<![CDATA[", false)) {
            take("s", endAfter(s, i + 9, "]]>"));
        } else if (s[i] == '<') {
            size_t end = i + 1;
            if (end < s.size() && (s[end] == '/' || s[end] == '?' || s[end] == '!'))
                ++end;
            while (end < s.size() &&
                   std::string_view(" \t\n>/").find(s[end]) == std::string_view::npos)
                ++end;
            take("t", std::max(end, i + 1));
            // Attributes, up to the tag's end.
            while (i < s.size() && s[i] != '>' && s[i] != '<') {
                if (s[i] == '"' || s[i] == '\'') {
                    take("s", std::min(s.size(), endAfter(s, i + 1, s.substr(i, 1))));
                } else if (isWordStart(s[i])) {
                    size_t name = i;
                    while (name < s.size() &&
                           (isWordPart(s[name]) || s[name] == '-' || s[name] == ':'))
                        ++name;
                    take("a", name);
                } else {
                    take(s[i] == '/' || s[i] == '?' ? "t" : nullptr, i + 1);
                }
            }
            if (i < s.size() && s[i] == '>')
                take("t", i + 1);
        } else if (s[i] == '&') {
            const size_t semicolon = s.find(';', i);
            take("n",
                 semicolon != std::string_view::npos && semicolon - i < 12 ? semicolon + 1 : i + 1);
        } else {
            out.plain(s[i]);
            ++i;
        }
    }
}

// A patch: its lines by their first characters.
void highlightDiff(std::string_view s, Writer &out)
{
    for (size_t i = 0; i < s.size();) {
        const size_t end = lineEnd(s, i);
        const std::string_view line = s.substr(i, end - i);
        const char *cls = line.starts_with("+++") || line.starts_with("---") ||
                                  line.starts_with("diff ") || line.starts_with("index ")
                              ? "p"
                          : line.starts_with("@@") ? "k"
                          : line.starts_with('+')  ? "ins"
                          : line.starts_with('-')  ? "del"
                                                   : nullptr;
        out.token(cls, line);
        out.token(nullptr, s.substr(end, 1));
        i = end + 1;
    }
}

} // namespace

const char CodePage::StyleSheet[] =
    ".c{color:#6a737d;font-style:italic}.s{color:#a31515}.n{color:#098658}"
    ".k{color:#0000c0;font-weight:bold}.p{color:#795e26}.v{color:#001080}"
    ".t{color:#800000}.a{color:#c50000}.ins{background:#e6ffec}.del{background:#ffebe9}";

QByteArray CodePage::highlighted(const QByteArray &code, const CodeLanguage &language,
                                 bool numbered)
{
    // Line ends as the page's parser will count them; no number for the empty line after the
    // last line end.
    QByteArray text = code;
    text.replace("\r\n", "\n").replace('\r', '\n');
    if (text.endsWith('\n'))
        text.chop(1);
    const std::string_view source(text.constData(), size_t(text.size()));
    QByteArray out;
    out.reserve(text.size() * 2);
    {
        Writer writer(out, numbered);
        switch (language.kind) {
        case CodeLanguage::Kind::Code:
            highlightCode(source, language, writer);
            break;
        case CodeLanguage::Kind::Markup:
            highlightMarkup(source, writer);
            break;
        case CodeLanguage::Kind::Diff:
            highlightDiff(source, writer);
            break;
        }
    }
    return out;
}

QByteArray CodePage::render(const QByteArray &text, const QByteArray &charset,
                            const CodeLanguage &language, const QString &title)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" +
           title.toHtmlEscaped().toUtf8() +
           "</title><style>body{margin:0;background:#fff;color:#222}"
           "pre{margin:0;font:90%/1.45 monospace;tab-size:4}"
           // A block of lines not yet laid out takes the room of its hundred lines.
           ".b{content-visibility:auto;contain-intrinsic-size:auto 145em}"
           ".l::before{content:attr(data-n);display:inline-block;"
           "min-width:3em;padding:0 .8em 0 .4em;margin-right:.6em;text-align:right;"
           "color:#999;background:#f5f5f5;border-right:1px solid #ddd;user-select:none}" +
           QByteArray(StyleSheet) + "</style></head><body class=\"" + language.name +
           "\"><pre class=\"b\">" + highlighted(textAsUtf8(text, charset), language, true) +
           "</pre></body></html>\n";
}
