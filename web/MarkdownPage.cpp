// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/MarkdownPage.h"

#include "names/FileKind.h"
#include "names/TextCharset.h"
#include "web/CodeLanguage.h"
#include "web/CodePage.h"

#include <md4c-html.h>

namespace {

// Sizes in em and per cent, so the page's zoom scales all of it.
constexpr char Style[] =
    "body{font:100%/1.55 sans-serif;color:#222;background:#fff;max-width:48em;"
    "margin:0 auto;padding:1em 2em}"
    "h1,h2{border-bottom:1px solid #ddd;padding-bottom:.2em}"
    "code,pre{font-family:monospace;font-size:95%;background:#f5f5f5}"
    "code{padding:.1em .3em;border-radius:3px}"
    "pre{padding:.7em 1em;overflow:auto;border-radius:4px}pre code{padding:0}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border:1px solid #ccc;padding:.3em .7em}th{background:#f5f5f5}"
    "blockquote{margin:1em 0;padding:0 1em;color:#555;border-left:.25em solid #ddd}"
    "img{max-width:100%}li.task-list-item{list-style:none}"
    "li.task-list-item input{margin:0 .4em 0 -1.4em}"
    // Each top block is laid out when it comes into view: a long note shows as fast as its
    // first screen.
    "body>*{content-visibility:auto;contain-intrinsic-size:auto 3em}";

// md4c writes a fenced block that names its language as <pre><code class="language-NAME">,
// its text escaped; the block's text is highlighted as that language where it is one the
// code pages know. The highlighter escapes all it writes, so whatever the block held stays
// text.
QByteArray withHighlightedCode(const QByteArray &html)
{
    static const QByteArray open = "<pre><code class=\"language-";
    static const QByteArray close = "</code></pre>";
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype at; (at = html.indexOf(open, from)) >= 0;) {
        const qsizetype nameEnd = html.indexOf('"', at + open.size());
        const qsizetype codeStart = nameEnd < 0 ? -1 : html.indexOf('>', nameEnd) + 1;
        const qsizetype codeEnd = codeStart <= 0 ? -1 : html.indexOf(close, codeStart);
        if (codeEnd < 0)
            break;
        out += html.mid(from, codeStart - from);
        QByteArray code = html.mid(codeStart, codeEnd - codeStart);
        if (const CodeLanguage *language =
                codeLanguageNamed(html.mid(at + open.size(), nameEnd - at - open.size()))) {
            code.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
            code = CodePage::highlighted(code.replace("&amp;", "&"), *language, false) + '\n';
        }
        out += code;
        from = codeEnd;
    }
    return out + html.mid(from);
}

void append(const MD_CHAR *text, MD_SIZE size, void *page)
{
    static_cast<QByteArray *>(page)->append(text, qsizetype(size));
}

} // namespace

bool MarkdownPage::isMarkdown(const QByteArray &path)
{
    return kindOfName(path).kind == FileKind::Markdown;
}

QByteArray MarkdownPage::render(const QByteArray &text, const QByteArray &charset,
                                const QString &title)
{
    const QByteArray source = textAsUtf8(text, charset);
    QByteArray body;
    body.reserve(source.size() * 2);
    // md4c gives up only when it runs out of memory; what it wrote so far is shown then.
    md_html(source.constData(), MD_SIZE(source.size()), append, &body, MD_DIALECT_GITHUB,
            MD_HTML_FLAG_SKIP_UTF8_BOM);
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" +
           title.toHtmlEscaped().toUtf8() + "</title><style>" + Style + CodePage::StyleSheet +
           "</style></head><body>\n" + withHighlightedCode(body) + "</body></html>\n";
}
