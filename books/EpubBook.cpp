// SPDX-License-Identifier: GPL-3.0-or-later
#include "books/EpubBook.h"

#include "books/MemberPath.h"

#include <climits>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parser.h>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace {

// Limits for one member, on top of the caller's limit for the page: 16 MiB for the container's
// description and the package file, 32 MiB for a chapter. A chapter over 32 MiB cuts the book
// there even when the page has room for it.
constexpr std::size_t MaxPackageBytes = 16 << 20;
constexpr std::size_t MaxChapterBytes = 32 << 20;
// More chapters than any book has; the limit keeps a made-up spine of 100,000 entries short.
constexpr std::size_t MaxChapters = 10000;
const std::string ChapterId = "listar-chapter-";
constexpr std::string_view XhtmlNamespace = "http://www.w3.org/1999/xhtml";

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// A document of the book, read as XML and, when it is not well formed, as HTML, the way a
// reader still shows a chapter with a stray '&'. Neither parser loads anything from outside
// the text, nor expands entities of its own type definitions.
Document parsed(const std::string &bytes)
{
    // libxml2 takes the length as an int, so a longer text is refused here before the casts below
    // could change its size.
    if (bytes.size() > INT_MAX)
        return {nullptr, xmlFreeDoc};
    xmlDocPtr document = xmlReadMemory(bytes.data(), int(bytes.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                           XML_PARSE_NOCDATA);
    if (!document || !xmlDocGetRootElement(document)) {
        xmlFreeDoc(document);
        // HTML is read as UTF-8 whatever it declares, unless it begins with a UTF-16 byte order
        // mark; then no encoding is given and libxml2 goes by the mark.
        const bool byteOrderMark = bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
        document = htmlReadMemory(
            bytes.data(), int(bytes.size()), nullptr, byteOrderMark ? nullptr : "UTF-8",
            HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    }
    return {document, xmlFreeDoc};
}

// libxml2 gives null for an absent string, and a string_view must not be built from null. The view
// only borrows the characters, so it must not outlive them.
std::string_view text(const xmlChar *text)
{
    return text ? std::string_view(reinterpret_cast<const char *>(text)) : std::string_view();
}

bool equalIgnoringCase(std::string_view one, std::string_view other)
{
    if (one.size() != other.size())
        return false;
    for (std::size_t i = 0; i < one.size(); ++i) {
        // Only ASCII letters are folded ('A' is 65, 65 + 32 is 'a'); the bytes of other letters
        // have to match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(one[i]) != lower(other[i]))
            return false;
    }
    return true;
}

// A name without its prefix: "dc:title" is "title", whichever parser read it.
std::string_view localName(const xmlChar *name)
{
    std::string_view local = text(name);
    if (const std::size_t colon = local.rfind(':'); colon != std::string_view::npos)
        local.remove_prefix(colon + 1);
    return local;
}

bool isElement(xmlNodePtr node, std::string_view name)
{
    return node->type == XML_ELEMENT_NODE && equalIgnoringCase(localName(node->name), name);
}

// `node` has to be an element, as other nodes have no attribute list. Prefixes and case are
// ignored, so "href" also finds "xlink:href"; the first match wins.
xmlAttrPtr findAttribute(xmlNodePtr node, std::string_view name)
{
    for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
        if (equalIgnoringCase(localName(attribute->name), name))
            return attribute;
    }
    return nullptr;
}

std::string contentOf(xmlNodePtr node)
{
    xmlChar *content = xmlNodeGetContent(node);
    // Copied before xmlFree, since text() only borrows the buffer.
    std::string value(text(content));
    xmlFree(content);
    return value;
}

std::string attribute(xmlNodePtr node, std::string_view name)
{
    const xmlAttrPtr found = findAttribute(node, name);
    return found ? contentOf(reinterpret_cast<xmlNodePtr>(found)) : std::string();
}

// Sets the value as text: nothing in it is taken for an entity.
void setAttribute(xmlAttrPtr attribute, const std::string &value)
{
    xmlSetNsProp(attribute->parent, attribute->ns, attribute->name,
                 reinterpret_cast<const xmlChar *>(value.c_str()));
}

// Calls `visit` for `root` and every element under it, in document order, without recursion:
// a document may nest deeper than a stack goes.
template <typename Visit> void forEachElement(xmlNodePtr root, Visit visit)
{
    for (xmlNodePtr node = root; node;) {
        // Only elements are descended into. The child of an entity reference is the entity's
        // declaration, which has another parent, so the climb below would not come back to `root`.
        if (node->type == XML_ELEMENT_NODE) {
            visit(node);
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        // Climbs until there is a next sibling or `root` is reached; the siblings of `root` are
        // not visited. In <a><b><c/></b><d/></a>, a walk started at b ends after c.
        while (node != root && !node->next)
            node = node->parent;
        node = node == root ? nullptr : node->next;
    }
}

xmlNodePtr firstElement(xmlNodePtr root, std::string_view name)
{
    xmlNodePtr found = nullptr;
    forEachElement(root, [&](xmlNodePtr node) {
        if (!found && isElement(node, name))
            found = node;
    });
    return found;
}

// For text and double-quoted attribute values; a single quote is left as it is.
std::string escaped(std::string_view text)
{
    std::string html;
    html.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

// `head` and `body` point into the tree that `document` owns. Moving a Chapter moves only the
// owning pointer, so both stay valid when the vector grows. `head` may be null; `body` is set
// before a chapter joins the list.
struct Chapter
{
    std::string member;
    Document document{nullptr, xmlFreeDoc};
    xmlNodePtr head = nullptr;
    xmlNodePtr body = nullptr;
    std::map<std::string, std::string, std::less<>> ids; // as written -> as in the page
};

// Joins the parsed chapters into page text, changing their trees on the way. The order of calls
// matters: renameSharedIds fills the `ids` that rewriteReferences looks up, and body() writes out
// the trees as those two left them. The vector must not change while this exists, because chapters
// are found by their index in it.
class Assembly
{
public:
    explicit Assembly(std::vector<Chapter> &chapters) : chapters_(chapters)
    {
        // When the spine names a member twice, emplace keeps the first place, so links to it lead
        // to the first copy.
        for (std::size_t i = 0; i < chapters_.size(); ++i)
            chapterAt_.emplace(chapters_[i].member, i);
    }

    // Gives every id in the page one element: a chapter's id that an earlier one has is renamed.
    void renameSharedIds()
    {
        std::set<std::string, std::less<>> taken;
        // The ids of the chapters' own parts are taken beforehand, so an id "listar-chapter-0"
        // written in chapter 0 becomes "c0-1-listar-chapter-0".
        for (std::size_t i = 0; i < chapters_.size(); ++i)
            taken.insert(ChapterId + std::to_string(i));
        for (std::size_t i = 0; i < chapters_.size(); ++i) {
            Chapter &chapter = chapters_[i];
            forEachElement(chapter.body, [&](xmlNodePtr node) {
                xmlAttrPtr id = findAttribute(node, "id");
                // An <a name> is a link target too and shares its names with ids; it counts only
                // when the element has no id.
                if (!id && isElement(node, "a"))
                    id = findAttribute(node, "name");
                if (!id)
                    return;
                const std::string written = contentOf(reinterpret_cast<xmlNodePtr>(id));
                std::string unique = written;
                // With "note" already taken, chapter 2 tries "c2-1-note"; a second "note" in that
                // chapter finds this taken as well and gets "c2-2-note".
                for (int n = 1; taken.contains(unique); ++n)
                    unique = "c" + std::to_string(i) + "-" + std::to_string(n) + "-" + written;
                taken.insert(unique);
                // Ids that keep their name are recorded too. When a chapter repeats an id, emplace
                // keeps the first, so links go to the first element that has it.
                chapter.ids.emplace(written, unique);
                if (unique != written)
                    setAttribute(id, unique);
            });
        }
    }

    // Points what each chapter refers to at its place in the page or in the book.
    void rewriteReferences()
    {
        for (const Chapter &chapter : chapters_) {
            forEachElement(chapter.body, [&](xmlNodePtr node) {
                // Elements of XHTML's namespace are written out as HTML's own, so that the
                // page's <br/> stays one line break.
                if (node->ns && text(node->ns->href) == XhtmlNamespace)
                    node->ns = nullptr;
                // setAttribute gives the existing attribute a new value in place, so the list can
                // be walked while its values change.
                for (xmlAttrPtr attribute = node->properties; attribute;
                     attribute = attribute->next) {
                    const std::string_view name = localName(attribute->name);
                    const bool reference =
                        equalIgnoringCase(name, "href") || equalIgnoringCase(name, "src") ||
                        equalIgnoringCase(name, "poster") ||
                        (equalIgnoringCase(name, "data") && isElement(node, "object"));
                    if (!reference)
                        continue;
                    const std::string value = contentOf(reinterpret_cast<xmlNodePtr>(attribute));
                    // In the chapter "OEBPS/Text/ch1.xhtml", "../a.png" becomes "/OEBPS/a.png". A
                    // URL with a scheme or a host does not resolve and stays as written.
                    if (const auto target = MemberPath::resolve(chapter.member, value))
                        setAttribute(attribute, inPage(*target));
                }
            });
        }
    }

    // The style sheets the chapters link to, the styles and the scripts of their heads, each
    // once.
    std::string head() const
    {
        std::string html;
        // Holds the paths of style sheets, the text of styles and whole script elements together,
        // across all chapters.
        std::set<std::string, std::less<>> seen;
        for (const Chapter &chapter : chapters_) {
            if (!chapter.head)
                continue;
            forEachElement(chapter.head, [&](xmlNodePtr node) {
                if (isElement(node, "link") &&
                    attribute(node, "rel").find("stylesheet") != std::string::npos) {
                    const auto target =
                        MemberPath::resolve(chapter.member, attribute(node, "href"));
                    if (target && seen.insert(target->member).second)
                        html += "<link rel=\"stylesheet\" href=\"" + inPage(*target) + "\">\n";
                } else if (isElement(node, "style")) {
                    const std::string style = contentOf(node);
                    if (seen.insert(style).second)
                        html += "<style>" + style + "</style>\n";
                } else if (isElement(node, "script")) {
                    const std::string source = attribute(node, "src");
                    const auto target = MemberPath::resolve(chapter.member, source);
                    // A script without a src is written with its text; one whose src leads outside
                    // the book gives an empty string, which adds nothing to the page.
                    const std::string script =
                        source.empty() ? "<script>" + contentOf(node) + "</script>\n"
                        : target       ? "<script src=\"" + inPage(*target) + "\"></script>\n"
                                       : std::string();
                    if (seen.insert(script).second)
                        html += script;
                }
            });
        }
        return html;
    }

    // The chapter's body as a part of the page, the body's own class, style and language on it.
    std::string body(std::size_t index) const
    {
        const Chapter &chapter = chapters_[index];
        std::string html = "<div id=\"" + ChapterId + std::to_string(index) +
                           "\" class=\"listar-chapter " +
                           escaped(attribute(chapter.body, "class")) + "\"";
        // Written only when the body has them. Prefixes are ignored, so "lang" also takes the
        // value of xml:lang.
        for (const char *name : {"style", "dir", "lang"}) {
            if (findAttribute(chapter.body, name))
                html +=
                    std::string(" ") + name + "=\"" + escaped(attribute(chapter.body, name)) + "\"";
        }
        html += ">\n";
        xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(nullptr);
        // The children are written without the body element, as the div stands in its place.
        // Format 0 adds no indentation, which could show as spaces between words.
        for (xmlNodePtr node = chapter.body->children; node; node = node->next)
            htmlNodeDumpFormatOutput(buffer, chapter.document.get(), node, "UTF-8", 0);
        html.append(reinterpret_cast<const char *>(xmlOutputBufferGetContent(buffer)),
                    xmlOutputBufferGetSize(buffer));
        xmlOutputBufferClose(buffer);
        return html + "\n</div>\n";
    }

private:
    // A reference to `target` from the page: to a chapter, its place in the page; to any
    // other member, its path from the root.
    std::string inPage(const MemberPath::Target &target) const
    {
        const auto chapter = chapterAt_.find(target.member);
        if (chapter == chapterAt_.end())
            return '/' + MemberPath::encoded(target.member) +
                   (target.fragment.empty() ? "" : '#' + MemberPath::encoded(target.fragment));
        if (target.fragment.empty())
            return '#' + ChapterId + std::to_string(chapter->second);
        const auto &ids = chapters_[chapter->second].ids;
        // A fragment the chapter has no id for keeps its written name; a "note" renamed in chapter
        // 2 gives "#c2-1-note".
        const auto id = ids.find(target.fragment);
        return '#' + MemberPath::encoded(id == ids.end() ? target.fragment : id->second);
    }

    std::vector<Chapter> &chapters_;
    std::map<std::string, std::size_t, std::less<>> chapterAt_;
};

} // namespace

// Follows the book's own chain: container.xml names the package file, whose manifest maps ids to
// members and whose spine lists those ids in reading order. All chapters are parsed before any is
// written, since a link may point to a later one. On Damaged or TooBig, `page` keeps what it had.
EpubBook::Result EpubBook::page(std::size_t limit, std::string &page)
{
    // The package file, named by the container's description.
    const Container::Member container = book_.read("META-INF/container.xml", MaxPackageBytes);
    const Document description = parsed(container.bytes);
    const xmlNodePtr rootFile =
        description ? firstElement(xmlDocGetRootElement(description.get()), "rootfile") : nullptr;
    if (!rootFile)
        return Result::Damaged;
    std::string packagePath = attribute(rootFile, "full-path");
    // Member paths carry no leading '/'.
    while (packagePath.starts_with('/'))
        packagePath.erase(0, 1);
    const Document package = parsed(book_.read(packagePath, MaxPackageBytes).bytes);
    if (!package)
        return Result::Damaged;
    const xmlNodePtr packageRoot = xmlDocGetRootElement(package.get());

    const xmlNodePtr titleElement = firstElement(packageRoot, "title");
    const std::string title = titleElement ? contentOf(titleElement) : std::string();
    struct Item
    {
        std::string member;
        std::string type;
    };
    std::map<std::string, Item, std::less<>> manifest;
    std::vector<std::string> spine;
    // One walk gathers both lists and the ids are matched after it, so the manifest and the spine
    // may come in either order. An href counts from the package file's folder: "Text/1.xhtml" in
    // "OEBPS/content.opf" is "OEBPS/Text/1.xhtml". Of two items with the same id the first stays.
    forEachElement(packageRoot, [&](xmlNodePtr node) {
        if (isElement(node, "item")) {
            if (const auto target = MemberPath::resolve(packagePath, attribute(node, "href")))
                manifest.emplace(attribute(node, "id"),
                                 Item{target->member, attribute(node, "media-type")});
        } else if (isElement(node, "itemref")) {
            spine.push_back(attribute(node, "idref"));
        }
    });

    // The chapters in reading order. One that is missing or unreadable is left out, as a
    // reader skips a page it cannot show; the book shows up to the limit.
    Result result = Result::Done;
    std::vector<Chapter> chapters;
    std::size_t read = 0;
    for (const std::string &id : spine) {
        // Chapters that were left out do not count. The book is cut only when the spine has
        // another entry after the last chapter allowed.
        if (chapters.size() == MaxChapters) {
            result = Result::Cut;
            break;
        }
        const auto item = manifest.find(id);
        if (item == manifest.end() ||
            (item->second.type != "application/xhtml+xml" && item->second.type != "text/html"))
            continue;
        Container::Member content = book_.read(item->second.member, MaxChapterBytes);
        // Tested before the chapter is added: with a limit of 10 MB, chapters of 6 and 3 MB fit,
        // and a next one of 2 MB would make 11, so the page ends after two.
        if (content.failure == Container::Failure::TooBig || read + content.bytes.size() > limit) {
            result = Result::Cut;
            break;
        }
        read += content.bytes.size();
        Chapter chapter;
        chapter.member = item->second.member;
        chapter.document = parsed(content.bytes);
        const xmlNodePtr root =
            chapter.document ? xmlDocGetRootElement(chapter.document.get()) : nullptr;
        if (!root)
            continue;
        chapter.head = firstElement(root, "head");
        chapter.body = firstElement(root, "body");
        if (!chapter.body)
            chapter.body = root;
        chapters.push_back(std::move(chapter));
    }
    // Cut with no chapter kept means that a limit was met before there was anything to show.
    if (chapters.empty())
        return result == Result::Cut ? Result::TooBig : Result::Damaged;

    Assembly assembly(chapters);
    assembly.renameSharedIds();
    assembly.rewriteReferences();
    // The margin rule matches a chapter that directly follows another, so the first gets none. The
    // book's styles come after it, so a rule of equal weight there wins.
    page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>" + escaped(title) +
           "</title>\n<style>.listar-chapter + .listar-chapter { margin-top: 3em }</style>\n" +
           assembly.head() + "</head><body>\n";
    for (std::size_t i = 0; i < chapters.size(); ++i)
        page += assembly.body(i);
    if (result == Result::Cut)
        page += "<p class=\"listar-cut\">Книга показана не полностью: она слишком велика.</p>\n";
    page += "</body></html>\n";
    return result;
}
