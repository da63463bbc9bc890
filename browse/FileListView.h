#pragma once

#include <QListView>
#include <QStringList>

class FileListModel;

// ListView1: the file list. Rows are a caption (a file name) and a picture index, kept
// sorted by caption with the locale's collation. Several rows can be selected; the item
// index is the first selected row.
class FileListView : public QListView
{
    Q_OBJECT

public:
    enum class ViewStyle { Report, SmallIcon, List };

    explicit FileListView(QWidget *parent = nullptr);
    ~FileListView() override;

    // Replaces every row at once by `captions`, each with picture -1, sorted.
    void setRows(QStringList captions);
    void clear();
    int count() const;
    QString caption(int row) const;
    // Sets a row's caption; the list re-sorts, so the row may move.
    void setCaption(int row, const QString &caption);
    int imageIndex(int row) const;
    void setImageIndex(int row, int image);

    // The first selected row, -1 with none.
    int itemIndex() const;
    // Selects `row`; -1 deselects the first selected row only.
    void setItemIndex(int row);

    ViewStyle viewStyle() const;
    void setViewStyle(ViewStyle style);

signals:
    void clicked();
    void doubleClicked();
    void keyDown(int key);
    void keyUp(int key);
};
