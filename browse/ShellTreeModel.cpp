// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellTreeModel.h"

#include "browse/PathText.h"
#include "folders/DirectoryScan.h"
#include "folders/FolderReadAhead.h"
#include "system/DesktopFolder.h"
#include "system/FixedVolumes.h"
#include "ui/Resources.h"

#include <QCollator>
#include <QDir>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

// One node of the tree; a node owns its children.
struct ShellTreeNode
{
    enum class Kind
    {
        Folder,
        Desktop,
        Home,
        Computer,
        Volume // the last kind: the model keeps one icon per kind
    };

    Kind kind = Kind::Folder;
    QString name; // as shown
    // Empty for the computer node, which has no location on disk.
    LocalPath path;
    ShellTreeNode *parent = nullptr;
    int row = 0;
    bool fetched = false;
    std::vector<std::unique_ptr<ShellTreeNode>> children;

    // What a node stands for, so that a re-read can tell kept nodes from new ones.
    QString key() const
    {
        return QString::number(int(kind)) + QLatin1Char(':') +
               (path.isEmpty() ? name : path.text());
    }
};

namespace {

// The desktop's icon theme, where one is set, has a picture for each kind, the ones its file
// managers show. Without a theme the program's own pictures stand in, not the style's: those
// are PNG files, and Qt reads the first PNG only after loading every image format plugin on
// the system to ask it, a good part of a cold start.
QIcon kindPicture(ShellTreeNode::Kind kind)
{
    const auto [themeName, ownName] = [kind]() -> std::pair<const char *, const char *> {
        switch (kind) {
        case ShellTreeNode::Kind::Desktop:
            return {"user-desktop", "desktop"};
        case ShellTreeNode::Kind::Home:
            return {"user-home", "home"};
        case ShellTreeNode::Kind::Computer:
            return {"computer", "computer"};
        case ShellTreeNode::Kind::Volume:
            return {"drive-harddisk", "drive"};
        case ShellTreeNode::Kind::Folder:
            break;
        }
        return {"folder", "folder"};
    }();
    if (!QIcon::themeName().isEmpty()) {
        const QIcon themed = QIcon::fromTheme(QLatin1String(themeName));
        if (!themed.isNull())
            return themed;
    }
    return programPicture(QStringLiteral(":/tree/%1.pixels").arg(QLatin1String(ownName)));
}

using Node = ShellTreeNode;
using Nodes = std::vector<std::unique_ptr<Node>>;

const QString ComputerName = QStringLiteral("Компьютер");
const QString DesktopName = QStringLiteral("Рабочий стол");

QString displayName(const LocalPath &path)
{
    const QString name = path.fileName().shown();
    return name.isEmpty() ? path.shown() : name;
}

std::unique_ptr<Node> makeNode(Node::Kind kind, QString name, LocalPath path, Node *parent)
{
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->name = std::move(name);
    node->path = std::move(path);
    node->parent = parent;
    return node;
}

// Appends the subfolders of `folder` (hidden ones and symlinks to folders included) in the
// locale's order of their shown names; none when it cannot be read. They are taken from
// `ahead` where it read that folder.
void appendFolders(Nodes &nodes, const LocalPath &folder, Node *parent, FolderReadAhead *ahead)
{
    std::optional<std::vector<LocalPath>> names;
    if (ahead)
        names = ahead->takeSubfolders(folder);
    if (!names)
        names = subfolderNames(folder);

    QCollator collator;
    struct Keyed
    {
        QCollatorSortKey key;
        QString shown;
        LocalPath name;
    };
    std::vector<Keyed> keyed;
    for (LocalPath &name : *names) {
        QString shown = name.shown();
        keyed.push_back({collator.sortKey(shown), std::move(shown), std::move(name)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.name.text() < b.name.text();
    });
    for (Keyed &entry : keyed) {
        nodes.push_back(
            makeNode(Node::Kind::Folder, std::move(entry.shown), folder.child(entry.name), parent));
    }
}

// The children of `node` as they are on disk now, or as `ahead` read them.
Nodes readChildren(Node &node, FolderReadAhead *ahead = nullptr)
{
    Nodes children;
    switch (node.kind) {
    case Node::Kind::Desktop: {
        const LocalPath home(QDir::homePath());
        children.push_back(makeNode(Node::Kind::Home, displayName(home), home, &node));
        children.push_back(makeNode(Node::Kind::Computer, ComputerName, LocalPath(), &node));
        // Where the desktop names its folders, as text (so UTF-8).
        const LocalPath desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        if (namesExistingFolder(desktop))
            appendFolders(children, desktop, &node, ahead);
        break;
    }
    case Node::Kind::Computer:
        for (const QString &mountPoint : fixedVolumeMountPoints())
            children.push_back(
                makeNode(Node::Kind::Volume, mountPoint, LocalPath(mountPoint), &node));
        break;
    case Node::Kind::Folder:
    case Node::Kind::Home:
    case Node::Kind::Volume:
        appendFolders(children, node.path, &node, ahead);
        break;
    }
    return children;
}

// Whether `folder` is `path` or lies below it.
bool leadsTo(const LocalPath &path, const LocalPath &folder)
{
    const QByteArray above = path.bytes();
    const QByteArray below = folder.bytes();
    return below == above ||
           below.startsWith(above.endsWith('/') ? above : QByteArray(above + '/'));
}

void renumber(Node &node, size_t from)
{
    for (size_t row = from; row < node.children.size(); ++row)
        node.children[row]->row = int(row);
}

} // namespace

ShellTreeModel::ShellTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

ShellTreeModel::~ShellTreeModel() = default;

void ShellTreeModel::resetToFolder(const LocalPath &path, FolderReadAhead *ahead)
{
    reset(makeNode(Node::Kind::Folder, displayName(path), path, nullptr), ahead);
}

void ShellTreeModel::resetToDesktop(FolderReadAhead *ahead)
{
    reset(makeNode(Node::Kind::Desktop, DesktopName, LocalPath(desktopFolder()), nullptr), ahead);
}

void ShellTreeModel::reset(std::unique_ptr<Node> top, FolderReadAhead *ahead)
{
    beginResetModel();
    top_ = std::move(top);
    top_->children = readChildren(*top_, ahead);
    top_->fetched = true;
    renumber(*top_, 0);
    endResetModel();
}

QModelIndex ShellTreeModel::topIndex() const
{
    return top_ ? createIndex(0, 0, top_.get()) : QModelIndex();
}

LocalPath ShellTreeModel::path(const QModelIndex &index) const
{
    const Node *node = nodeAt(index);
    if (!node)
        return {};
    return node->path.isEmpty() ? LocalPath(node->name) : node->path;
}

bool ShellTreeModel::isFileSystemNode(const QModelIndex &index) const
{
    const Node *node = nodeAt(index);
    return node && !node->path.isEmpty();
}

QModelIndex ShellTreeModel::indexToward(const LocalPath &folder)
{
    QModelIndex found;
    qsizetype foundLength = -1;
    // The desktop and the computer hold folders that do not lie below them: they are always
    // looked into; any other node only on the way to `folder`.
    const std::function<void(const QModelIndex &)> visit = [&](const QModelIndex &index) {
        const Node *node = nodeAt(index);
        const bool onTheWay = !node->path.isEmpty() && leadsTo(node->path, folder);
        if (onTheWay && node->path.bytes().size() > foundLength) {
            found = index;
            foundLength = node->path.bytes().size();
        }
        if (!onTheWay && node->kind != Node::Kind::Desktop && node->kind != Node::Kind::Computer)
            return;
        if (onTheWay && node->path == folder)
            return;
        if (canFetchMore(index))
            fetchMore(index);
        for (int row = 0; row < rowCount(index); ++row)
            visit(this->index(row, 0, index));
    };
    if (top_)
        visit(topIndex());
    return found;
}

void ShellTreeModel::refresh(const QModelIndex &index)
{
    Node *node = nodeAt(index);
    if (!node || !node->fetched)
        return;
    Nodes fresh = readChildren(*node);
    Nodes &old = node->children;

    QSet<QString> freshKeys;
    for (const auto &child : fresh)
        freshKeys.insert(child->key());
    // Remove the nodes that are gone, one run of neighbouring rows at a time.
    for (int row = int(old.size()); row > 0;) {
        if (freshKeys.contains(old[row - 1]->key())) {
            --row;
            continue;
        }
        int first = row - 1;
        while (first > 0 && !freshKeys.contains(old[first - 1]->key()))
            --first;
        beginRemoveRows(index, first, row - 1);
        old.erase(old.begin() + first, old.begin() + row);
        renumber(*node, first);
        endRemoveRows();
        row = first;
    }

    // The kept nodes are in the same order in both lists, so the new ones go in between.
    QSet<QString> keptKeys;
    for (const auto &child : old)
        keptKeys.insert(child->key());
    size_t pos = 0;
    for (size_t i = 0; i < fresh.size();) {
        if (keptKeys.contains(fresh[i]->key())) {
            ++pos;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < fresh.size() && !keptKeys.contains(fresh[end]->key()))
            ++end;
        beginInsertRows(index, int(pos), int(pos + (end - i) - 1));
        old.insert(old.begin() + pos, std::make_move_iterator(fresh.begin() + i),
                   std::make_move_iterator(fresh.begin() + end));
        renumber(*node, pos);
        endInsertRows();
        pos += end - i;
        i = end;
    }
}

ShellTreeNode *ShellTreeModel::nodeAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

QModelIndex ShellTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 ? topIndex() : QModelIndex();
    const Node *node = nodeAt(parent);
    if (size_t(row) >= node->children.size())
        return {};
    return createIndex(row, 0, node->children[row].get());
}

QModelIndex ShellTreeModel::parent(const QModelIndex &index) const
{
    const Node *node = nodeAt(index);
    if (!node || !node->parent)
        return {};
    return createIndex(node->parent->row, 0, node->parent);
}

int ShellTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return top_ ? 1 : 0;
    if (parent.column() != 0)
        return 0;
    return int(nodeAt(parent)->children.size());
}

int ShellTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ShellTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeAt(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole)
        return node->name;
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        const QString mark = node->path.mark();
        return mark.isEmpty() ? QVariant() : mark;
    }
    if (role == Qt::DecorationRole)
        return icon(*node);
    return {};
}

QIcon ShellTreeModel::icon(const Node &node) const
{
    // One icon per kind of node, looked up once: a theme's lookup reads its folders, and the
    // view asks for every row it lays out.
    static_assert(std::tuple_size_v<decltype(kindIcons_)> == size_t(Node::Kind::Volume) + 1);
    std::optional<QIcon> &icon = kindIcons_[size_t(node.kind)];
    if (!icon)
        icon = kindPicture(node.kind);
    return *icon;
}

Qt::ItemFlags ShellTreeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ShellTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return bool(top_);
    const Node *node = nodeAt(parent);
    // Until a folder is read it may hold subfolders; reading it settles the question.
    return !node->fetched || !node->children.empty();
}

bool ShellTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const Node *node = nodeAt(parent);
    return node && !node->fetched;
}

void ShellTreeModel::fetchMore(const QModelIndex &parent)
{
    Node *node = nodeAt(parent);
    if (!node || node->fetched)
        return;
    node->fetched = true;
    Nodes children = readChildren(*node);
    if (children.empty())
        return;
    beginInsertRows(parent, 0, int(children.size()) - 1);
    node->children = std::move(children);
    renumber(*node, 0);
    endInsertRows();
}
