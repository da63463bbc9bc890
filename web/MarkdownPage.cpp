// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/MarkdownPage.h"

#include "names/CyrillicCodePages.h"

#include <QStringDecoder>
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
    "li.task-list-item input{margin:0 .4em 0 -1.4em}";

void append(const MD_CHAR *text, MD_SIZE size, void *page)
{
    static_cast<QByteArray *>(page)->append(text, qsizetype(size));
}

QByteArray utf8Of(const QByteArray &text, const QByteArray &charset)
{
    if (charset == "utf-16le" || charset == "utf-16be") {
        QStringDecoder decoder(charset == "utf-16le" ? QStringConverter::Utf16LE
                                                     : QStringConverter::Utf16BE);
        return QString(decoder(text)).toUtf8();
    }
    const bool cp1251 = charset == "windows-1251";
    if (!cp1251 && charset != "ibm866")
        return text;
    QString decoded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = uint8_t(text[i]);
        decoded[i] = QChar(cp1251 ? cp1251Char(byte) : cp866Char(byte));
    }
    return decoded.toUtf8();
}

} // namespace

bool MarkdownPage::isMarkdown(const QByteArray &path)
{
    const QByteArray name = path.toLower();
    return name.endsWith(".md") || name.endsWith(".markdown");
}

QByteArray MarkdownPage::render(const QByteArray &text, const QByteArray &charset,
                                const QString &title)
{
    const QByteArray source = utf8Of(text, charset);
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" +
                      title.toHtmlEscaped().toUtf8() + "</title><style>" + Style +
                      "</style></head><body>\n";
    page.reserve(page.size() + source.size() * 2);
    // md4c gives up only when it runs out of memory; what it wrote so far is shown then.
    md_html(source.constData(), MD_SIZE(source.size()), append, &page, MD_DIALECT_GITHUB,
            MD_HTML_FLAG_SKIP_UTF8_BOM);
    page += "</body></html>\n";
    return page;
}
