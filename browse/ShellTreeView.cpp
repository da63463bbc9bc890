#include "ShellTreeView.h"

#include "ShellTreeModel.h"
#include "platform/ListarError.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMouseEvent>
#include <QTimer>

const QString ShellTreeView::DesktopRoot = QStringLiteral("rfDesktop");

namespace {

constexpr int RefreshDelayMs = 200;

// The desktop's root text is a name, not a path: any case of it names the desktop.
bool namesDesktop(const QString &text)
{
    return text.compare(ShellTreeView::DesktopRoot, Qt::CaseInsensitive) == 0;
}

// Root texts are the same when both name the desktop or they are equal exactly: paths are
// case-sensitive, so /srv/Data and /srv/data are two roots.
bool sameRootText(const QString &a, const QString &b)
{
    return a == b || (namesDesktop(a) && namesDesktop(b));
}

bool isExistingFolder(const QString &text)
{
    return !text.isEmpty() && QDir::isAbsolutePath(text) && QFileInfo(text).isDir();
}

// "/a/b/" -> "/a/b"; "/" stays.
QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

ShellTreeView::ShellTreeView(const QString &root, QWidget *parent)
    : QTreeView(parent), root_(isExistingFolder(root) ? root : DesktopRoot),
      model_(new ShellTreeModel(this)), watcher_(new QFileSystemWatcher(this)),
      refreshTimer_(new QTimer(this))
{
    setModel(model_);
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
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!refreshTimer_->isActive())
            refreshTimer_->start();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ShellTreeView::currentFolderChanged);

    rebuild();
}

ShellTreeView::~ShellTreeView() = default;

void ShellTreeView::setRoot(const QString &root)
{
    if (sameRootText(root, root_))
        return;
    if (!namesDesktop(root) && !isExistingFolder(root)) {
        rebuild();
        throw ListarError(QStringLiteral("Error setting path: \"%1\"").arg(root));
    }
    root_ = root;
    rebuild();
}

QString ShellTreeView::root() const
{
    return root_;
}

QString ShellTreeView::path() const
{
    return model_->path(currentIndex());
}

void ShellTreeView::rebuild()
{
    // The model reset clears the selection without a signal; selecting the new top node
    // then raises changed() once.
    if (namesDesktop(root_))
        model_->resetToDesktop();
    else
        model_->resetToFolder(withoutTrailingSlashes(root_));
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
    const QStringList watched = watcher_->directories();
    if (!watched.isEmpty())
        watcher_->removePaths(watched);
    const QModelIndex current = currentIndex();
    if (!model_->isFileSystemNode(current))
        return;
    // A folder that cannot be read shows nothing to refresh.
    const QFileInfo folder(model_->path(current));
    if (folder.isDir() && folder.isReadable())
        watcher_->addPath(folder.filePath());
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
