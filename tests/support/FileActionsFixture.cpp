// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileActionsFixture.h"

#include "browse/FileListView.h"

#include <QFile>

// Prepares the folders and environment for file-action tests, then drives the window's file list.
// SetUp() redirects HOME and XDG_DATA_HOME before a test can call startOnList(), so the trash path
// it keeps lies under the temporary home.
void FileActionsFixture::SetUp()
{
    home_.emplace("HOME", QFile::encodeName(temp.createDir(QStringLiteral("home"))));
    dataHome_.emplace("XDG_DATA_HOME",
                      QFile::encodeName(temp.createDir(QStringLiteral("home/share"))));
    trash = temp.filePath(QStringLiteral("home/share/Trash"));
    list = temp.createDir(QStringLiteral("list"));
    dest = temp.createDir(QStringLiteral("dest"));
    for (const char *name : {"a.htm", "b.htm", "c.htm", "d.htm", "e.htm", "f.htm", "g.htm"})
        temp.createFile(QStringLiteral("list/") + name, name);
}

TForm1 &FileActionsFixture::startOnList()
{
    TForm1 &form = start(list);
    EXPECT_EQ(form.Browse->ListView1->count(), 7);
    return form;
}

void FileActionsFixture::pick(TForm1 &form, int row)
{
    // The click handler is called directly, so the row must be current before it runs.
    form.Browse->ListView1->setItemIndex(row);
    form.Browse->ListView1Click(form.Browse->ListView1);
}
