// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/ContainerHosts.h"

#include "web/ShownFileUrl.h"

// Files each container's path under the host of its root URL, so a Member URL is later traced back
// by host alone; entries are never removed here.
QUrl ContainerHosts::enter(const QByteArray &path)
{
    const QUrl root = ShownFileUrl::forContainer(path);
    paths_.insert(root.host(), path);
    return root;
}

std::optional<QByteArray> ContainerHosts::containerOf(const QUrl &url) const
{
    if (ShownFileUrl::roleOf(url) != ShownFileUrl::Role::Member)
        return std::nullopt;
    const auto found = paths_.constFind(url.host());
    if (found == paths_.constEnd())
        return std::nullopt;
    return *found;
}
