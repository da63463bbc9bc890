// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <optional>

// Which book or help file each container host of ShownFileUrl stands for. A host is known
// once the user has opened its file in a tab, and for as long as the program runs: a page
// can make up the host of any path, but gets nothing from one the user never opened.
class ContainerHosts
{
public:
    // The root URL of the container at `path`, whose members may be served from now on.
    QUrl enter(const QByteArray &path);
    // The path of the container a Member URL belongs to; nullopt when its host was never
    // entered, or the URL is no Member URL.
    std::optional<QByteArray> containerOf(const QUrl &url) const;

private:
    QHash<QString, QByteArray> paths_; // host -> container path
};
