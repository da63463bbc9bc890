// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Form1Fixture.h"
#include "support/ScopedEnvironment.h"

#include <optional>

// The main window on the folder "list" with a.htm to g.htm, each holding its own name; "dest"
// is an empty folder to copy and move into. The trash (`trash`) lives in a temporary home.
class FileActionsFixture : public Form1Fixture
{
protected:
    void SetUp() override;
    // The window on "list", its seven files shown.
    TForm1 &startOnList();
    // A left click on `row`, as the user picks a file: it leaves no row highlighted.
    void pick(TForm1 &form, int row);

    QString list, dest, trash;

private:
    std::optional<ScopedEnvironment> home_, dataHome_;
};
