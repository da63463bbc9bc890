// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A key or value name as the store compares it: Unicode case folding, in UTF-8. Names of
// plain ASCII, the common case, fold on the stack without an allocation.
class FoldedName
{
public:
    explicit FoldedName(const QString &name)
    {
        if (name.size() <= qsizetype(sizeof ascii_) && foldAscii(name))
            view_ = QByteArrayView(ascii_, name.size());
        else
            view_ = utf8_ = name.toCaseFolded().toUtf8();
    }
    FoldedName(const FoldedName &) = delete;
    FoldedName &operator=(const FoldedName &) = delete;

    QByteArrayView bytes() const { return view_; }

private:
    // For ASCII, case folding is mapping A-Z to a-z.
    bool foldAscii(const QString &name)
    {
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            if (c >= 0x80)
                return false;
            ascii_[i] = char(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
        }
        return true;
    }

    char ascii_[64];
    QByteArray utf8_;
    QByteArrayView view_;
};
