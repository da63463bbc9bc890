// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellTreeView.h"

#include "ShellTreeModel.h"
#include "browse/PathText.h"
#include "browse/PlainToolTipDelegate.h"
#include "folders/FolderReadAhead.h"
#include "system/DesktopFolder.h"
#include "system/FolderWatcher.h"
#include "system/ListarError.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <optional>

const LocalPath ShellTreeView::DesktopRoot(QStringLiteral("rfDesktop"));

namespace {

constexpr int RefreshDelayMs = 200;

// The desktop's root text is a name, not a path: any case of it names the desktop.
bool namesDesktop(const LocalPath &root)
{
    return root.text().compare(ShellTreeView::DesktopRoot.text(), Qt::CaseInsensitive) == 0;
}

// Root texts are the same when both name the desktop or they are equal exactly: paths are
// case-sensitive, so /srv/Data and /srv/data are two roots (and every byte that is not
// UTF-8 must match too).
bool sameRootText(const LocalPath &a, const LocalPath &b)
{
    return a == b || (namesDesktop(a) && namesDesktop(b));
}

bool isExistingFolder(const LocalPath &path)
{
    return path.text().startsWith(QLatin1Char('/')) && namesExistingFolder(path);
}

// "/a/b/" -> "/a/b"; "/" stays.
LocalPath withoutTrailingSlashes(LocalPath path)
{
    QString text = path.text();
    while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return LocalPath(text);
}

// The root a tree takes for `root`: the desktop where it names no existing folder.
LocalPath rootTaken(const LocalPath &root)
{
    return isExistingFolder(root) ? root : ShellTreeView::DesktopRoot;
}

} // namespace

ShellTreeView::ShellTreeView(const LocalPath &root, QWidget *parent)
    : ShellTreeView(Unrooted{}, parent)
{
    root_ = rootTaken(root);
    rebuild();
}

ShellTreeView::ShellTreeView(Unrooted, QWidget *parent)
    : QTreeView(parent), model_(new ShellTreeModel(this)), watcher_(new FolderWatcher(this)),
      refreshTimer_(new QTimer(this))
{
    setModel(model_);
    setItemDelegate(new PlainToolTipDelegate(this));
    setHeaderHidden(true);
    setIndentation(19);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAccessibleName(QStringLiteral("Папки"));

    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(RefreshDelayMs);
    connect(refreshTimer_, &QTimer::timeout, this, &ShellTreeView::refreshSelectedFolder);
    // The first change of a burst starts the delay; later ones join that same refresh.
    connect(watcher_, &FolderWatcher::changed, this, [this] {
        if (!refreshTimer_->isActive())
            refreshTimer_->start();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ShellTreeView::currentFolderChanged);
}

ShellTreeView::~ShellTreeView() = default;

LocalPath ShellTreeView::topFolder(const LocalPath &root)
{
    const LocalPath taken = rootTaken(root);
    return namesDesktop(taken) ? LocalPath(desktopFolder()) : withoutTrailingSlashes(taken);
}

void ShellTreeView::start(const LocalPath &root, FolderReadAhead &ahead)
{
    root_ = rootTaken(root);
    ahead_ = &ahead;
    const auto done = qScopeGuard([this] { ahead_ = nullptr; });
    rebuild();
}

void ShellTreeView::setRoot(const LocalPath &root)
{
    if (sameRootText(root, root_))
        return;
    if (!namesDesktop(root) && !isExistingFolder(root)) {
        rebuild();
        throw ListarError(QStringLiteral("Error setting path: \"%1\"").arg(root.shown()));
    }
    root_ = root;
    rebuild();
}

LocalPath ShellTreeView::root() const
{
    return root_;
}

LocalPath ShellTreeView::path() const
{
    return model_->path(currentIndex());
}

void ShellTreeView::selectFolder(const LocalPath &folder)
{
    const QModelIndex index = model_->indexToward(folder);
    if (!index.isValid())
        return;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        expand(above);
    setCurrentIndex(index);
    scrollTo(index);
}

bool ShellTreeView::selectedFolderExists() const
{
    const QModelIndex current = currentIndex();
    return model_->isFileSystemNode(current) && namesExistingFolder(model_->path(current));
}

std::optional<LocalPath> ShellTreeView::leaveVanishedFolder()
{
    const auto vanished = [this](const QModelIndex &index) {
        return model_->isFileSystemNode(index) && !namesExistingFolder(model_->path(index));
    };
    const QModelIndex current = currentIndex();
    if (!vanished(current))
        return std::nullopt;
    const LocalPath gone = model_->path(current);
    QModelIndex above = current.parent();
    while (above.isValid() && (!model_->isFileSystemNode(above) || vanished(above)))
        above = above.parent();
    if (above.isValid()) {
        // Selected first: dropping the vanished node while it is current would select its
        // neighbour on the way.
        setCurrentIndex(above);
        model_->refresh(above);
        return gone;
    }
    LocalPath nearest = ParentPath(gone);
    while (!nearest.isEmpty() && !namesExistingFolder(nearest))
        nearest = ParentPath(nearest);
    root_ = nearest.isEmpty() ? LocalPath(QStringLiteral("/")) : nearest;
    rebuild();
    return gone;
}

void ShellTreeView::rebuild()
{
    // The model reset clears the selection without a signal; selecting the new top node
    // then raises changed() once.
    if (namesDesktop(root_))
        model_->resetToDesktop(ahead_);
    else
        model_->resetToFolder(withoutTrailingSlashes(root_), ahead_);
    const QModelIndex top = model_->topIndex();
    expand(top);
    setCurrentIndex(top);
}

void ShellTreeView::currentFolderChanged()
{
    refreshTimer_->stop();
    watchSelectedFolder();
    emit changed();
}

void ShellTreeView::watchSelectedFolder()
{
    const QModelIndex current = currentIndex();
    // A folder that cannot be read (nor watched) shows nothing to refresh.
    if (!model_->isFileSystemNode(current)) {
        watcher_->stop();
        return;
    }
    const LocalPath folder = model_->path(current);
    if (std::optional<FolderWatch> made = ahead_ ? ahead_->takeWatch(folder) : std::nullopt)
        watcher_->takeOver(std::move(*made));
    else
        watcher_->watch(folder);
}

void ShellTreeView::refreshSelectedFolder()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    model_->refresh(current);
    // A folder removed and made again under the same name needs a new watch.
    watchSelectedFolder();
    emit changed();
}

void ShellTreeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            setCurrentIndex(index);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}
