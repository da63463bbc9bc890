// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FolderChooserDialog.h"
#include "browse/ShellTreeView.h"
#include "names/LocalPath.h"
#include "support/FolderSnapshot.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "system/QtTranslations.h"
#include "ui/QtDialogs.h"
#include "ui/QtFileOperationListener.h"
#include "ui/QtPrinterDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Acts on the next modal dialog once it shows, from inside its own event loop.
void whenModalShows(std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

class QtDialogsTest : public ::testing::Test
{
protected:
    QtDialogs dialogs{FolderChooserDialog::choose};
};

TEST_F(QtDialogsTest, ConfirmAnswersYesOnEnterAndNoOnEscape)
{
    struct Case
    {
        Qt::Key key;
        bool answer;
    };
    for (const Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
        QString title;
        QMessageBox::Icon icon{};
        QString text;
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            icon = box->icon();
            text = box->text();
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
            QTest::keyClick(box, c.key);
        });

        EXPECT_EQ(dialogs.confirm("Удалить этот файл?  a.htm"), c.answer);

        EXPECT_EQ(title, "Листарь");
        EXPECT_EQ(icon, QMessageBox::Question);
        EXPECT_EQ(text, "Удалить этот файл?  a.htm");
    }
}

// Qt's own words speak the language of the locale they are loaded for, the program's
// dialogs' buttons and the page menu's alike, and English again once they are gone.
TEST_F(QtDialogsTest, QtsOwnWordsSpeakTheLocalesLanguage)
{
    const auto confirmButtons = [&] {
        QStringList texts;
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            texts << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        dialogs.confirm("Удалить этот файл?  a.htm");
        return texts;
    };
    const auto pageMenuBack = [] {
        return QCoreApplication::translate("RenderViewContextMenuQt", "Back");
    };
    const struct
    {
        QLocale locale;
        QStringList buttons;
        const char *back;
    } cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), {"&Да", "&Нет"}, "Назад"},
        {QLocale(QLocale::Russian, QLocale::Ukraine), {"&Да", "&Нет"}, "Назад"},
        {QLocale(QLocale::English, QLocale::UnitedStates), {"&Yes", "&No"}, "Back"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        {
            const QtTranslations translations(c.locale);
            EXPECT_EQ(confirmButtons(), c.buttons);
            EXPECT_EQ(pageMenuBack(), QString::fromUtf8(c.back));
        }
        EXPECT_EQ(confirmButtons(), (QStringList{"&Yes", "&No"}));
        EXPECT_EQ(pageMenuBack(), "Back");
    }
}

TEST_F(QtDialogsTest, ShowMessageHasOneOkButton)
{
    QList<QAbstractButton *> buttons;
    whenModalShows([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "А вот совпадение имен не допустимо!");
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        buttons = box->buttons();
        box->button(QMessageBox::Ok)->click();
    });

    dialogs.showMessage("А вот совпадение имен не допустимо!");

    EXPECT_EQ(buttons.size(), 1);
}

TEST_F(QtDialogsTest, InputQueryOpensWithTheDefaultSelectedAndHolds255Characters)
{
    whenModalShows([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Переименовать");
        EXPECT_EQ(dialog->labelText(), "Новое имя");
        auto *edit = dialog->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), 255);
        EXPECT_EQ(edit->selectedText(), "старое.htm");
        QTest::keyClicks(edit, "new.htm" + QString(300, 'x'));
        EXPECT_EQ(edit->text().size(), 255);
        QTest::keyClick(edit, Qt::Key_Return);
    });

    const auto answer = dialogs.inputQuery("Переименовать", "Новое имя", "старое.htm");

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "new.htm" + QString(255 - 7, 'x'));
}

// A bookmark's name is asked with the folder's path filled in, which may be longer than
// typing may make a name: the path stays whole, and typing cannot make it longer.
TEST_F(QtDialogsTest, InputQueryKeepsALongerDefaultWhole)
{
    const QString path = "/srv/" + QString(300, u'д');
    whenModalShows([&](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), path);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "xyz");
        EXPECT_EQ(edit->text(), path);
        QTest::keyClick(edit, Qt::Key_Return);
    });

    EXPECT_EQ(dialogs.inputQuery("Добавление закладки", "Имя закладки", path), path);
}

TEST_F(QtDialogsTest, InputQueryCancelGivesNothing)
{
    whenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });

    EXPECT_FALSE(dialogs.inputQuery("Переименовать", "Новое имя", "a.htm").has_value());
}

// The chooser is the program's folder tree: it opens on the preselected folder, lists
// folders only, every one by its bytes (also a name that is not UTF-8), and confirms only a
// folder on disk.
TEST_F(QtDialogsTest, ChooseFolderOpensOnThePreselectedFolderAndShowsFoldersOnly)
{
    TempDir dir;
    const QString folder = dir.createDir("Папка с файлами");
    dir.createFile("Папка с файлами/файл.htm");
    const QByteArray photo = QFile::encodeName(folder) + "/\xD4\xEE\xF2\xEE"; // Фото in 1251
    writeFile(photo + "/inside.htm", {});
    const struct
    {
        const char *what;
        bool accept;
        bool pickChild; // the user picks the folder inside the preselected one
        std::optional<QByteArray> chosen;
    } cases[] = {
        {"confirmed", true, false, QFile::encodeName(folder)},
        {"a folder not named in UTF-8 confirmed", true, true, photo},
        {"cancelled", false, true, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<FolderChooserDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Копировать в папку");
            auto *tree = dialog->findChild<ShellTreeView *>();
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(tree->path().text(), folder);
            const QModelIndex current = tree->currentIndex();
            tree->model()->fetchMore(current);              // as the user opens it
            ASSERT_EQ(tree->model()->rowCount(current), 1); // the folder, not the file
            if (c.pickChild)
                tree->setCurrentIndex(tree->model()->index(0, 0, current));
            QMetaObject::invokeMethod(dialog, c.accept ? "accept" : "reject");
        });

        const auto chosen = dialogs.chooseFolder("Копировать в папку", folder);

        ASSERT_EQ(chosen.has_value(), c.chosen.has_value());
        if (chosen) {
            EXPECT_EQ(LocalPath(*chosen).bytes(), *c.chosen);
        }
    }
}

// With no folder to show (no destination remembered), the chooser starts at the desktop:
// the desktop folder, or the home folder when there is none. The computer, which is no
// folder on disk, cannot be confirmed.
TEST_F(QtDialogsTest, ChooseFolderWithoutAFolderStartsAtTheDesktop)
{
    TempDir home;
    const ScopedEnvironment homeVariable("HOME", QFile::encodeName(home.path()));
    for (const bool desktopThere : {false, true}) {
        const QString desktop = desktopThere ? home.createDir("Desktop") : home.path();
        QString shown;
        bool computerConfirmable = true;
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<FolderChooserDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            auto *tree = dialog->findChild<ShellTreeView *>();
            ASSERT_NE(tree, nullptr);
            shown = tree->path().text();
            const QModelIndex computer = tree->model()->index(1, 0, tree->currentIndex());
            ASSERT_EQ(computer.data().toString(), "Компьютер");
            tree->setCurrentIndex(computer);
            computerConfirmable =
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled();
            QMetaObject::invokeMethod(dialog, "reject");
        });

        EXPECT_FALSE(dialogs.chooseFolder("Переместить в папку", QString()).has_value());

        EXPECT_EQ(shown, desktop);
        EXPECT_FALSE(computerConfirmable);
    }
}

TEST_F(QtDialogsTest, OpenFileAcceptsANameThatDoesNotExist)
{
    TempDir dir;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Выберите программу");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
        dialog->selectFile("нет такой программы");
        QMetaObject::invokeMethod(dialog, "accept");
    });

    const auto chosen = dialogs.openFile("Выберите программу", dir.path());

    EXPECT_EQ(chosen, std::optional<QString>(dir.filePath("нет такой программы")));
}

TEST_F(QtDialogsTest, SaveFileOffersTheSuggestedNameAndKeepsTheSuffix)
{
    TempDir dir;
    for (const bool accept : {true, false}) {
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Сохранить как PDF");
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog->nameFilters(), QStringList{"PDF (*.pdf)"});
            EXPECT_EQ(dialog->selectedFiles(), QStringList{dir.filePath("страница.pdf")});
            dialog->selectFile("отчёт"); // typed without the suffix
            QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject");
        });

        const auto chosen =
            dialogs.saveFile("Сохранить как PDF", dir.filePath("страница.pdf"), "PDF (*.pdf)");

        EXPECT_EQ(chosen,
                  accept ? std::optional<QString>(dir.filePath("отчёт.pdf")) : std::nullopt);
    }
}

TEST_F(QtDialogsTest, ChoosePrinterIsTheSystemPrintDialog)
{
    for (const bool accept : {true, false}) {
        QString title;
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject");
        });
        QPrinter printer;

        EXPECT_EQ(QtPrinterDialog().choosePrinter(printer), accept);

        EXPECT_EQ(title, "Печать");
    }
}

// Qt's own dialog shows every byte that is not UTF-8 as U+FFFD: the chosen name is found
// again by its bytes when only one entry looks like it, and refused with a reason when not.
TEST_F(QtDialogsTest, AChosenNameThatIsNotUtf8IsFoundByItsBytesOrRefused)
{
    TempDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray photo = "\xD4\xEE\xF2\xEE"; // Фото in 1251
    const QByteArray music = "\xCC\xF3\xE7\xFB"; // Музы in 1251, shown the same way
    // A refusal comes as a message box once the dialog has closed.
    QString refusal;
    QTimer boxCloser;
    boxCloser.setInterval(10);
    QObject::connect(&boxCloser, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            refusal = box->text();
            box->accept();
        }
    });
    boxCloser.start();
    const auto chooseAsShown = [&] {
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // Typed as the dialog's list shows it.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QFile::decodeName(photo));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        return dialogs.openFile("Выберите программу", dir.path());
    };
    writeFile(folder + '/' + photo, {});

    const auto chosen = chooseAsShown();

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(LocalPath(*chosen).bytes(), folder + '/' + photo);
    EXPECT_EQ(refusal, QString());

    writeFile(folder + '/' + music, {});

    EXPECT_FALSE(chooseAsShown().has_value());
    EXPECT_TRUE(refusal.contains("не в UTF-8")) << refusal.toStdString();
}

TEST_F(QtDialogsTest, AskYesNoShowsItsTitleAndIsTrueForYesOnly)
{
    struct Case
    {
        QMessageBox::StandardButton button;
        bool answer;
    };
    for (const Case c : {Case{QMessageBox::Yes, true}, Case{QMessageBox::No, false}}) {
        QString title;
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            box->button(c.button)->click();
        });

        EXPECT_EQ(dialogs.askYesNo("Удалить все записи?", "Деинсталляция"), c.answer);

        EXPECT_EQ(title, "Деинсталляция");
    }
}

// A FIFO that nothing may read. Opening one to read waits for a writer, so a guard thread
// stands ready as that writer, again after each reader: a reader finds it empty at once
// instead of hanging the test, and the guard notes that one came.
class GuardedFifo
{
public:
    explicit GuardedFifo(const QString &path) : path_(QFile::encodeName(path))
    {
        if (::mkfifo(path_.constData(), 0600) != 0)
            throw std::runtime_error("mkfifo");
        writer_ = std::thread([this] {
            while (!releasing_) {
                const int fd = ::open(path_.constData(), O_WRONLY); // waits for a reader
                if (!releasing_)
                    read_ = true;
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~GuardedFifo()
    {
        // The guard's own reader, open until the writer has gone, lets it go.
        releasing_ = true;
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        ::close(fd);
    }
    bool wasRead() const { return read_; }

private:
    QByteArray path_;
    std::atomic<bool> releasing_{false}, read_{false};
    std::thread writer_;
};

// Looks at a dialog while it is shown.
using Inspect = std::function<void(QWidget *dialog)>;

// Every dialog that shows a text from outside (what a page says, a file's name, an error):
// how it is opened with a text, and the text it shows for it.
struct OutsideTextDialog
{
    const char *name;
    const char *shownAs; // %1 stands for the given text
    std::function<void(const QString &text, const Inspect &inspect)> show;
};

std::vector<OutsideTextDialog> outsideTextDialogs(QtDialogs &dialogs)
{
    // A modal dialog is looked at from its own event loop, then closed with Esc.
    const auto modal = [](std::function<void(const QString &)> open) {
        return [open](const QString &text, const Inspect &inspect) {
            whenModalShows([inspect](QWidget *dialog) {
                inspect(dialog);
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            open(text);
        };
    };
    return {
        {"confirm", "%1", modal([&](const QString &text) { dialogs.confirm(text); })},
        {"showMessage", "%1", modal([&](const QString &text) { dialogs.showMessage(text); })},
        {"inputQuery", "%1",
         modal([&](const QString &text) { dialogs.inputQuery("Листарь", text, text); })},
        {"askYesNo", "%1",
         modal([&](const QString &text) { dialogs.askYesNo(text, "Uninstall"); })},
        {"copy progress", "Копирование \"%1\"",
         [](const QString &text, const Inspect &inspect) {
             ScriptedDialogs scripted;
             QtFileOperationListener listener(scripted);
             listener.copyStarted(text, 1000);
             for (QWidget *widget : QApplication::topLevelWidgets())
                 if (auto *progress = qobject_cast<QProgressDialog *>(widget))
                     inspect(progress);
         }},
    };
}

// Markup in a text from outside is shown as the characters it is made of: no heading, no
// link, no picture read from disk (a FIFO would hold the program for good).
TEST_F(QtDialogsTest, OutsideTextIsShownAsPlainText)
{
    TempDir dir;
    int fifos = 0;
    for (const OutsideTextDialog &dialog : outsideTextDialogs(dialogs)) {
        const GuardedFifo fifo(dir.filePath(QStringLiteral("fifo%1").arg(++fifos)));
        const QString texts[] = {
            QStringLiteral("<h1 style=\"color:red\">BIG<br><a href=\"x\">LINK.htm"),
            QStringLiteral("<img src=\"%1\"> Tom & Jerry")
                .arg(dir.filePath(QStringLiteral("fifo%1").arg(fifos))),
            QStringLiteral("a &amp; b &lt;i&gt;c&lt;/i&gt;"),
        };
        for (const QString &text : texts) {
            SCOPED_TRACE(dialog.name + (": " + text.toStdString()));
            const QString expected = QString::fromUtf8(dialog.shownAs).arg(text);
            int inspected = 0;

            dialog.show(text, [&](QWidget *shown) {
                ++inspected;
                shown->grab(); // drawn as the user sees it
                QLabel *label = nullptr;
                for (QLabel *candidate : shown->findChildren<QLabel *>())
                    if (candidate->text() == expected)
                        label = candidate;
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                EXPECT_EQ(label->buddy(), nullptr); // a buddy takes '&' as a shortcut mark
                EXPECT_TRUE(label->pixmap().isNull());
            });

            EXPECT_EQ(inspected, 1);
            ASSERT_FALSE(fifo.wasRead());
        }
    }
}

// An address of thousands of characters, markup in it, shows whole and as text, in a box
// that wraps and scrolls it: the dialog stays within the screen, with its buttons.
TEST_F(QtDialogsTest, ConfirmAddressShowsTheWholeAddressAsPlainText)
{
    TempDir dir;
    const GuardedFifo fifo(dir.filePath("fifo"));
    const QString address = "http://example.invalid/?<img src=\"" + dir.filePath("fifo") + "\">" +
                            QString(4000, QLatin1Char('x'));
    struct Case
    {
        Qt::Key key;
        bool answer;
    };
    for (const Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
        whenModalShows([&](QWidget *dialog) {
            [&] {
                dialog->grab(); // drawn as the user sees it
                EXPECT_EQ(dialog->windowTitle(), "Листарь");
                auto *asked = dialog->findChild<QLabel *>();
                ASSERT_NE(asked, nullptr);
                EXPECT_EQ(asked->text(), "Открыть в браузере?");
                EXPECT_EQ(asked->textFormat(), Qt::PlainText);
                auto *shown = dialog->findChild<QPlainTextEdit *>();
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->toPlainText(), address);
                EXPECT_TRUE(shown->isReadOnly());
                const QRect screen = dialog->screen()->availableGeometry();
                EXPECT_LE(dialog->height(), screen.height());
                EXPECT_LE(dialog->width(), screen.width());
            }();
            QTest::keyClick(dialog, c.key);
        });

        EXPECT_EQ(dialogs.confirmAddress("Открыть в браузере?", address), c.answer);
    }
    EXPECT_FALSE(fifo.wasRead());
}

// A check box asked for stands under the text (under the field of the input dialog), and
// what the user leaves it at comes back; without one asked for there is none.
TEST_F(QtDialogsTest, CheckBoxIsShownWhenAskedForAndReportsTheChoice)
{
    const struct
    {
        const char *name;
        std::function<void(DialogCheckBox *)> open;
    } cases[] = {
        {"confirm", [&](DialogCheckBox *box) { dialogs.confirm("Вопрос страницы", box); }},
        {"showMessage", [&](DialogCheckBox *box) { dialogs.showMessage("Вопрос страницы", box); }},
        {"inputQuery",
         [&](DialogCheckBox *box) { dialogs.inputQuery("Листарь", "Вопрос страницы", "", box); }},
    };
    for (const auto &c : cases) {
        for (const bool tick : {true, false}) {
            SCOPED_TRACE(c.name + std::string(tick ? " ticked" : " left"));
            DialogCheckBox asked{QStringLiteral("Запретить этой странице новые сообщения")};
            asked.checked = !tick; // whatever it held before, the answer replaces it
            whenModalShows([&](QWidget *dialog) {
                // The dialog is answered whatever the looking finds.
                [&] {
                    const QList<QCheckBox *> boxes = dialog->findChildren<QCheckBox *>();
                    ASSERT_EQ(boxes.size(), 1);
                    QCheckBox *shown = boxes.first();
                    EXPECT_EQ(shown->text(), asked.text);
                    EXPECT_TRUE(shown->isVisible());
                    EXPECT_FALSE(shown->isChecked());
                    // Under the text, and under the field where there is one.
                    QWidget *above = dialog->findChild<QLineEdit *>();
                    for (QLabel *label : dialog->findChildren<QLabel *>())
                        if (!above && label->text() == "Вопрос страницы")
                            above = label;
                    ASSERT_NE(above, nullptr);
                    EXPECT_GE(shown->mapTo(dialog, QPoint()).y(),
                              above->mapTo(dialog, QPoint(0, above->height())).y());
                    if (tick)
                        shown->click();
                }();
                QTest::keyClick(dialog, Qt::Key_Return);
            });

            c.open(&asked);

            EXPECT_EQ(asked.checked, tick);
        }
        int boxes = -1;
        whenModalShows([&](QWidget *dialog) {
            boxes = int(dialog->findChildren<QCheckBox *>().size());
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        c.open(nullptr);
        EXPECT_EQ(boxes, 0) << c.name;
    }
}

} // namespace
