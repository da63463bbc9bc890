#include "platform/QtDialogs.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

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
    QtDialogs dialogs;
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

TEST_F(QtDialogsTest, InputQueryCancelGivesNothing)
{
    whenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });

    EXPECT_FALSE(dialogs.inputQuery("Переименовать", "Новое имя", "a.htm").has_value());
}

TEST_F(QtDialogsTest, ChooseFolderOpensOnThePreselectedFolderAndShowsFoldersOnly)
{
    TempDir dir;
    const QString folder = dir.createDir("Папка с файлами");
    for (const bool accept : {true, false}) {
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Копировать в папку");
            EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
            EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
            EXPECT_EQ(dialog->directory().absolutePath(), folder);
            QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject");
        });

        const auto chosen = dialogs.chooseFolder("Копировать в папку", folder);

        EXPECT_EQ(chosen, accept ? std::optional<QString>(folder) : std::nullopt);
    }
}

TEST_F(QtDialogsTest, OpenFileAcceptsANameThatDoesNotExist)
{
    TempDir dir;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Выберете программу");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
        dialog->selectFile("нет такой программы");
        QMetaObject::invokeMethod(dialog, "accept");
    });

    const auto chosen = dialogs.openFile("Выберете программу", dir.path());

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

        EXPECT_EQ(dialogs.choosePrinter(printer), accept);

        EXPECT_EQ(title, "Печать");
    }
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

} // namespace
