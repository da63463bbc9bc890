#include "app/explor1.h"
#include "platform/QtDialogs.h"
#include "platform/QtShell.h"
#include "platform/QtWebBrowser.h"
#include "platform/Resources.h"
#include "platform/WebEngineSetup.h"
#include "settings/SettingsStore.h"

#include <QApplication>

// The program: at most one argument, a folder (or a file whose folder is wanted).
int main(int argc, char **argv)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("listar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Листарь"));
    QApplication::setWindowIcon(programPicture(QStringLiteral(":/icons/listar.svg")));

    QtDialogs dialogs;
    QtShell shell(dialogs);
    Platform platform{dialogs, shell, qtWebBrowserFactory(), SettingsStore::defaultFilePath(),
                      QCoreApplication::applicationFilePath()};
    // The argument's own bytes: QCoreApplication::arguments() decodes them as UTF-8 and
    // would lose a folder name that is not. QApplication has taken its own options out.
    TForm1 form(platform, argc > 1 ? LocalPath::fromBytes(argv[1]) : LocalPath());
    form.show();
    return QApplication::exec();
}
