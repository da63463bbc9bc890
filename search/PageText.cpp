// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/PageText.h"

#include "fileops/RegularFile.h"
#include "names/TextCharset.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <libxml/HTMLparser.h>
#include <libxml/encoding.h>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using PageText::MaxReadBytes;

// A NUL byte this early makes a file binary: text has none, pictures and programs soon do.
constexpr qsizetype BinarySniffedBytes = 8 * 1024;
// Where a page names its charset, as browsers look for it.
constexpr qsizetype DeclaredCharsetBytes = 2 * 1024;
// Enough of a file's start to tell a page without its extension.
constexpr qsizetype KindSniffedBytes = 1024;

constexpr int PdfWaitMs = 10000;
// More than pdftotext needs for a large book; a file that wants more is not one.
constexpr rlim_t PdfMemoryBytes = rlim_t(1) << 30;

enum class Kind
{
    Page,
    Mhtml,
    Pdf,
    Text,
};

std::optional<QByteArray> nonEmpty(const QByteArray &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

bool hasUtf16Bom(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool isBinary(const QByteArray &content)
{
    return !hasUtf16Bom(content) && content.left(BinarySniffedBytes).contains('\0');
}

// `text` in UTF-8, any byte that is not UTF-8 replaced: the index takes nothing else.
QByteArray validUtf8(const QByteArray &text, const QByteArray &charset)
{
    return charset == "utf-8" ? QString::fromUtf8(text).toUtf8() : textAsUtf8(text, charset);
}

// The charset a page or a part of a message names (`label`), as textCharset names the ones it
// tells apart; empty for any other. A page cannot be UTF-16 when its label reads as ASCII, so
// such a label means UTF-8, as it does to browsers.
QByteArray knownCharset(const QByteArray &label)
{
    const QByteArray name = label.toLower();
    if (name == "utf-8" || name == "utf8" || name.startsWith("utf-16"))
        return "utf-8";
    if (name == "windows-1251" || name == "cp1251" || name == "x-cp1251")
        return "windows-1251";
    if (name == "ibm866" || name == "cp866" || name == "866" || name == "csibm866")
        return "ibm866";
    return {};
}

// The charset a page's meta tag names in its first bytes, by `charset` or by the
// Content-Type in `http-equiv`; empty when none does.
QByteArray declaredCharset(const QByteArray &page)
{
    const QByteArray head = page.left(DeclaredCharsetBytes).toLower();
    for (qsizetype at = head.indexOf("<meta"); at >= 0; at = head.indexOf("<meta", at + 1)) {
        const qsizetype tagEnd = head.indexOf('>', at);
        const QByteArray tag = head.mid(at, tagEnd < 0 ? -1 : tagEnd - at);
        qsizetype i = tag.indexOf("charset");
        if (i < 0)
            continue;
        i += qsizetype(sizeof("charset")) - 1;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '='))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\''))
            ++i;
        const qsizetype start = i;
        while (i < tag.size() &&
               (std::isalnum(uchar(tag[i])) || QByteArrayView("-_.:").contains(tag[i])))
            ++i;
        if (i > start)
            return tag.mid(start, i - start);
    }
    return {};
}

// The charset named `label` as libxml2 converts it (through iconv, for the ones it has not
// built in); empty when it does not. libxml2 ends a page at a byte its charset has no character
// for, so the Latin ones are all read as ISO-8859-1, which has one for every byte and the same
// letters: a page that says US-ASCII and holds other bytes is read to its end.
QByteArray libxmlCharset(const QByteArray &label)
{
    static const QList<QByteArray> latin = {"us-ascii", "ascii",        "iso-8859-1",
                                            "latin1",   "windows-1252", "cp1252"};
    const QByteArray name = label.toLower();
    if (latin.contains(name))
        return "ISO-8859-1";
    xmlCharEncodingHandler *handler =
        name.isEmpty() ? nullptr : xmlFindCharEncodingHandler(name.constData());
    if (!handler)
        return {};
    xmlCharEncCloseFunc(handler);
    return name;
}

bool isNamed(const xmlNode *node, const auto &names)
{
    const std::string_view name = reinterpret_cast<const char *>(node->name);
    return std::binary_search(names.begin(), names.end(), name);
}

// The elements a reader sees apart from the text around them: a word never runs on across
// their edges. The others (b, a, span, ...) may split a word, as при<b>вет</b>. Sorted.
constexpr auto BlockElements = std::to_array<std::string_view>({
    "address",    "article", "aside",   "blockquote", "body",     "br",     "caption",  "center",
    "dd",         "details", "dialog",  "dir",        "div",      "dl",     "dt",       "fieldset",
    "figcaption", "figure",  "footer",  "form",       "frameset", "h1",     "h2",       "h3",
    "h4",         "h5",      "h6",      "head",       "header",   "hgroup", "hr",       "html",
    "legend",     "li",      "main",    "menu",       "nav",      "ol",     "optgroup", "option",
    "p",          "pre",     "section", "select",     "summary",  "table",  "td",       "textarea",
    "th",         "title",   "tr",
});
static_assert(std::is_sorted(BlockElements.begin(), BlockElements.end()));
// What a reader never sees as text: scripts, styles, templates; and what only shows when
// scripts are off, which the viewer runs pages with: a saved page's notices to turn them on.
constexpr auto HiddenElements =
    std::to_array<std::string_view>({"noscript", "script", "style", "template"});
static_assert(std::is_sorted(HiddenElements.begin(), HiddenElements.end()));

// The text of a page's nodes, each run of white space made one space, or one line break where
// it spans the edge of a block.
class CollapsedText
{
public:
    void add(const char *text)
    {
        for (const char *at = text; *at;) {
            const char *word = at;
            while (*at && spaceLength(at) == 0)
                ++at;
            if (at != word) {
                if (!text_.isEmpty() && gap_ != Gap::None)
                    text_ += gap_ == Gap::Line ? '\n' : ' ';
                gap_ = Gap::None;
                text_.append(word, at - word);
            }
            for (int length; (length = spaceLength(at)) > 0; at += length)
                gap_ = std::max(gap_, Gap::Space);
        }
    }
    void breakLine() { gap_ = Gap::Line; }
    const QByteArray &text() const { return text_; }

private:
    enum class Gap
    {
        None,
        Space,
        Line,
    };

    // The length of the white space `at` starts with: ASCII or a no-break space in UTF-8.
    static int spaceLength(const char *at)
    {
        switch (at[0]) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '\f':
        case '\v':
            return 1;
        case '\xC2':
            return at[1] == '\xA0' ? 2 : 0;
        default:
            return 0;
        }
    }

    QByteArray text_;
    Gap gap_ = Gap::None;
};

// The text of an HTML page. Its charset: a byte order mark, else `charset` (the one a message
// gives its part), else the page's own meta tag, else what textCharset tells from its bytes.
std::optional<QByteArray> pageText(QByteArray page, const QByteArray &charset)
{
    if (isBinary(page))
        return std::nullopt;
    [[maybe_unused]] static const bool initialised = (xmlInitParser(), true); // before threads
    QByteArray known;    // a charset textAsUtf8 reads, converted here
    QByteArray encoding; // else one libxml2 converts
    if (page.startsWith("\xEF\xBB\xBF") || hasUtf16Bom(page)) {
        known = textCharset(page);
    } else {
        const QByteArray label = charset.isEmpty() ? declaredCharset(page) : charset;
        known = knownCharset(label);
        if (known.isEmpty())
            encoding = libxmlCharset(label);
        if (known.isEmpty() && encoding.isEmpty())
            known = textCharset(page);
    }
    if (!known.isEmpty()) {
        page = validUtf8(page, known);
        encoding = "UTF-8";
    }
    if (page.startsWith("\xEF\xBB\xBF"))
        page.remove(0, 3);

    // The charset is settled here: a meta tag's must not switch it again. Without the limits
    // of XML, a page nested deeper than 256 elements is read on past them, not cut there.
    // The html and body elements the parser implies stay: a file holding a page's fragment
    // from <head> on would otherwise have its body read into the head's last element.
    constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                            HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        htmlReadMemory(page.constData(), int(page.size()), nullptr, encoding.constData(), options),
        &xmlFreeDoc);
    if (!document)
        return std::nullopt;

    // Pages nest elements thousands deep, deeper than a recursion's stack would take.
    CollapsedText text;
    const xmlNode *const end = reinterpret_cast<const xmlNode *>(document.get());
    for (const xmlNode *node = document->children; node;) {
        if (node->type == XML_TEXT_NODE) {
            text.add(reinterpret_cast<const char *>(node->content));
        } else if (node->type == XML_ELEMENT_NODE && !isNamed(node, HiddenElements)) {
            if (isNamed(node, BlockElements))
                text.breakLine();
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        // Up to the first ancestor with a next sibling, leaving each block on the way.
        for (; node && node != end; node = node->parent) {
            if (node->type == XML_ELEMENT_NODE && isNamed(node, BlockElements))
                text.breakLine();
            if (node->next) {
                node = node->next;
                break;
            }
        }
        if (node == end)
            node = nullptr;
    }
    return nonEmpty(text.text());
}

// A plain text, in `charset` (a message's part may name it) or in the one textCharset tells.
std::optional<QByteArray> plainText(const QByteArray &text, const QByteArray &charset)
{
    if (isBinary(text))
        return std::nullopt;
    const QByteArray known = knownCharset(charset);
    return nonEmpty(validUtf8(text, known.isEmpty() ? textCharset(text) : known));
}

// A MIME entity: its header lines and its body, split at the first empty line.
struct Entity
{
    QByteArray head;
    QByteArray body;
};

Entity entityOf(const QByteArray &bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype lineEnd = bytes.indexOf('\n', at);
        if (lineEnd < 0)
            break;
        if (lineEnd == at || (lineEnd == at + 1 && bytes[at] == '\r'))
            return {bytes.left(at), bytes.mid(lineEnd + 1)};
        at = lineEnd + 1;
    }
    return {bytes, {}};
}

// The value of header `name` (lower case) in `head`, its folded lines joined.
QByteArray headerField(const QByteArray &head, const QByteArray &name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].toLower().startsWith(name + ':'))
            continue;
        QByteArray value = lines[i].mid(name.size() + 1).trimmed();
        while (++i < lines.size() && (lines[i].startsWith(' ') || lines[i].startsWith('\t')))
            value += ' ' + lines[i].trimmed();
        return value;
    }
    return {};
}

// A parameter of a header's value, as charset in `text/html; charset="utf-8"`.
QByteArray parameter(const QByteArray &value, const QByteArray &name)
{
    for (const QByteArray &piece : value.split(';')) {
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0 || piece.left(equals).trimmed().toLower() != name)
            continue;
        const QByteArray given = piece.mid(equals + 1).trimmed();
        if (given.size() >= 2 && given.startsWith('"') && given.endsWith('"'))
            return given.mid(1, given.size() - 2);
        return given;
    }
    return {};
}

// The parts of a multipart body; a message cut short (at MaxReadBytes) keeps its last part.
std::vector<QByteArray> partsOf(const QByteArray &body, const QByteArray &boundary)
{
    const QByteArray delimiter = "--" + boundary;
    std::vector<QByteArray> parts;
    qsizetype start = -1; // where the current part begins
    for (qsizetype at = body.indexOf(delimiter); at >= 0; at = body.indexOf(delimiter, at + 1)) {
        if (at > 0 && body[at - 1] != '\n')
            continue;
        if (start >= 0) {
            qsizetype end = at - 1; // the line break before a delimiter is the delimiter's
            if (end > start && body[end - 1] == '\r')
                --end;
            parts.push_back(body.mid(start, std::max<qsizetype>(end - start, 0)));
            start = -1;
        }
        if (body.mid(at + delimiter.size(), 2) == "--")
            return parts;
        const qsizetype lineEnd = body.indexOf('\n', at);
        if (lineEnd < 0)
            return parts;
        start = lineEnd + 1;
    }
    if (start >= 0)
        parts.push_back(body.mid(start));
    return parts;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

QByteArray fromQuotedPrintable(const QByteArray &encoded)
{
    QByteArray decoded;
    decoded.reserve(encoded.size());
    const qsizetype size = encoded.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = encoded[i];
        const char next = i + 1 < size ? encoded[i + 1] : '\0';
        const char after = i + 2 < size ? encoded[i + 2] : '\0';
        if (c != '=') {
            decoded += c;
        } else if (next == '\n' || (next == '\r' && after == '\n')) {
            i += next == '\n' ? 1 : 2; // a soft line break, where the encoding cut a long line
        } else if (hexDigit(next) >= 0 && hexDigit(after) >= 0) {
            decoded += char(hexDigit(next) * 16 + hexDigit(after));
            i += 2;
        } else {
            decoded += '='; // not encoded as it should be: taken as it stands
        }
    }
    return decoded;
}

// The text of the HTML and plain text parts of a MIME message (a saved page), in order;
// nullopt when it has none.
std::optional<QByteArray> mhtmlText(const QByteArray &message)
{
    QByteArray text;
    std::deque<QByteArray> entities{message};
    while (!entities.empty()) {
        const Entity entity = entityOf(entities.front());
        entities.pop_front();
        const QByteArray type = headerField(entity.head, "content-type");
        const QByteArray mediaType = type.split(';').first().trimmed().toLower();
        if (const QByteArray boundary = parameter(type, "boundary");
            mediaType.startsWith("multipart/") && !boundary.isEmpty()) {
            const std::vector<QByteArray> parts = partsOf(entity.body, boundary);
            entities.insert(entities.begin(), parts.begin(), parts.end());
            continue;
        }
        if (mediaType != "text/html" && mediaType != "text/plain")
            continue;
        const QByteArray encoding =
            headerField(entity.head, "content-transfer-encoding").trimmed().toLower();
        const QByteArray body = encoding == "base64" ? QByteArray::fromBase64(entity.body)
                                : encoding == "quoted-printable" ? fromQuotedPrintable(entity.body)
                                                                 : entity.body;
        const QByteArray charset = parameter(type, "charset");
        if (const std::optional<QByteArray> part =
                mediaType == "text/html" ? pageText(body, charset) : plainText(body, charset)) {
            if (!text.isEmpty())
                text += '\n';
            text += *part;
        }
    }
    return nonEmpty(text);
}

// The text pdftotext finds in a PDF: the file open as `fd`, or `content` when there is none.
// It reads its input by name: a file given as its standard input it reads as /dev/stdin, as
// any file and without copying it; content through a pipe it reads all first.
std::optional<QByteArray> pdfText(int fd, const QByteArray &content)
{
    QProcess process;
    if (fd >= 0)
        process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the new process before it starts pdftotext: only calls safe after fork().
    process.setChildProcessModifier([fd] {
        if (fd >= 0)
            dup2(fd, STDIN_FILENO);
        const rlimit memory{PdfMemoryBytes, PdfMemoryBytes};
        const rlimit none{0, 0};
        setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_FSIZE, &none);
        setrlimit(RLIMIT_CORE, &none);
    });
    const QString input = fd >= 0 ? QStringLiteral("/dev/stdin") : QStringLiteral("-");
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-q"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), input,
                   QStringLiteral("-")});
    const QDeadlineTimer deadline(PdfWaitMs);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return std::nullopt;
    if (fd < 0) {
        process.write(content);
        process.closeWriteChannel();
    }
    const auto stop = [&process] {
        process.kill();
        process.waitForFinished();
    };
    QByteArray text;
    while (text.size() <= MaxReadBytes && process.waitForReadyRead(int(deadline.remainingTime())))
        text += process.readAllStandardOutput();
    if (text.size() > MaxReadBytes) {
        // Cut at a line's end, which never falls inside a character.
        stop();
        return nonEmpty(text.left(text.lastIndexOf('\n', MaxReadBytes) + 1));
    }
    if (process.state() != QProcess::NotRunning &&
        !process.waitForFinished(int(deadline.remainingTime()))) {
        stop();
        return std::nullopt;
    }
    text += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return nonEmpty(text);
}

// The extension of the last name in `path`, in lower case.
QByteArray extension(const QByteArray &path)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QByteArray() : name.mid(dot + 1).toLower();
}

// Whether `head`, a file's first bytes, starts as an HTML document (or a page Internet
// Explorer saved, with its note of where from).
bool startsAsPage(const QByteArray &head)
{
    const QByteArray start =
        (hasUtf16Bom(head) ? textAsUtf8(head, textCharset(head)) : head).toLower();
    const qsizetype bom = start.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray opening = start.mid(bom).trimmed();
    return opening.startsWith("<!doctype html") || opening.startsWith("<html") ||
           opening.startsWith("<!-- saved from url=");
}

Kind kindOf(const QByteArray &name, const QByteArray &head)
{
    static const QList<QByteArray> pages = {"htm", "html", "shtml", "shtm", "xhtml", "xht"};
    const QByteArray ext = extension(name);
    if (ext == "pdf" || head.startsWith("%PDF-"))
        return Kind::Pdf;
    if (ext == "mht" || ext == "mhtml")
        return Kind::Mhtml;
    if (pages.contains(ext) || startsAsPage(head.left(KindSniffedBytes)))
        return Kind::Page;
    return Kind::Text;
}

std::optional<QByteArray> textOf(Kind kind, const QByteArray &content)
{
    switch (kind) {
    case Kind::Pdf:
        return pdfText(-1, content);
    case Kind::Mhtml:
        // A file named as a saved message that is no message reads as its bytes tell.
        if (const std::optional<QByteArray> text = mhtmlText(content))
            return text;
        return textOf(kindOf({}, content), content);
    case Kind::Page:
        return pageText(content, {});
    case Kind::Text:
        break;
    }
    return plainText(content, {});
}

} // namespace

namespace PageText {

std::optional<QByteArray> ofContent(const QByteArray &name, const QByteArray &content)
{
    const Kind kind = kindOf(name, content.left(KindSniffedBytes));
    return textOf(kind, kind == Kind::Pdf ? content : content.left(MaxReadBytes));
}

std::optional<QByteArray> ofFile(const QByteArray &path)
{
    RegularFile::Check why;
    const std::unique_ptr<QFile> file = RegularFile::open(path, why);
    if (!file)
        return std::nullopt;
    const Kind kind = kindOf(path, file->peek(KindSniffedBytes));
    if (kind == Kind::Pdf)
        return pdfText(file->handle(), {});
    return textOf(kind, file->read(MaxReadBytes));
}

} // namespace PageText
