// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/SearchQuery.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

class QThread;

// Runs one search at a time on a thread of its own, at the lowest CPU and disk priority, so
// that the window and the pages it shows do not feel the index being built: the index is
// brought up to date for the folder (SearchIndex::update), and the hits found so far are
// told after each batch written, then all of them at the end. The signals come on the
// thread the worker lives on.
class SearchWorker : public QObject
{
    Q_OBJECT

public:
    explicit SearchWorker(const QString &indexFile, QObject *parent = nullptr);
    // Stops a search under way and waits for its thread.
    ~SearchWorker() override;

    // Searches the files under `folder` (path bytes, absolute, no trailing '/') for `query`,
    // at most `limit` hits; a search under way is stopped first.
    void start(const QByteArray &folder, const SearchQuery &query, int limit);
    // Stops the search under way; what it had written to the index stays there.
    void stop();
    bool isRunning() const;

signals:
    // `checked` of the `found` files under the folder are in the index.
    void progressed(int checked, int found);
    // The hits so far, best first: more come while the index is being built.
    void hitsFound(const std::vector<QByteArray> &paths);
    // The search ended: with all its hits (`stopped` when stop() cut it short), or `error`
    // says, in Russian, why it could not search.
    void finished(const std::vector<QByteArray> &paths, bool stopped, const QString &error);

private:
    QString indexFile_;
    QThread *thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stopping_;
};
