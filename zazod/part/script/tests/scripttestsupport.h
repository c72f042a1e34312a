#ifndef SCRIPTTESTSUPPORT_H
#define SCRIPTTESTSUPPORT_H

// Helpers of the script tests: what a script writes to standard error,
// fixture files in the test's own data folder (XDG_DATA_HOME, searched
// before the shipped data), and a small language whose attributes carry
// every default style the script objects tell apart.

#include "hltestbuilder.h"
#include "orvikextendedattribute.h"
#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orviksyntaxmodelistitem.h"

#include "vexatest.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace ScriptTest
{
// Standard error goes to a file while the object exists.
class StderrCapture
{
public:
    StderrCapture()
    {
        std::fflush(stderr);
        m_file.open();
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { stop(); }

    // Everything written so far; standard error is given back.
    QByteArray text()
    {
        stop();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void stop()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

inline QString dataDir(const QString &folder)
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("revuvidur/script/") + folder);
}

// Writes a file below the test's revuvidur/script/<folder>; returns its path.
inline QString writeData(const QString &folder, const QString &name, const QByteArray &content)
{
    const QString path = QDir(dataDir(folder)).filePath(name);
    return VexaTest::writeFile(path, content) ? path : QString();
}

// Attributes by number with their default styles: 0 Normal, 1 String ("..."),
// 2 Comment ("//" to the line end), 3 Character ('...'), 4 Others (@),
// 5 Alert (!), 6 Function ($), 7 Region Marker (#).
class StyleHighlighting
{
public:
    StyleHighlighting()
    {
        item.name = QStringLiteral("ScriptStyles");
        item.translatedName = item.name;
        item.section = QStringLiteral("Sources");
        hl.reset(new ZazodHighlighting(&item));
        hl->use();
        HlTest::Builder b(hl.get());
        const int code = b.context(0);
        const int string = b.context(1);
        const int comment = b.context(2, HlTest::pop());
        const int character = b.context(3);
        b.rule<ZazodHlCharDetect>(code, 1, HlTest::push(string), 0, 0, QLatin1Char('"'));
        b.rule<ZazodHlStringDetect>(code, 2, HlTest::push(comment), 0, 0, QStringLiteral("//"));
        b.rule<ZazodHlCharDetect>(code, 3, HlTest::push(character), 0, 0, QLatin1Char('\''));
        b.rule<ZazodHlCharDetect>(code, 4, HlTest::stay(), 0, 0, QLatin1Char('@'));
        b.rule<ZazodHlCharDetect>(code, 5, HlTest::stay(), 0, 0, QLatin1Char('!'));
        b.rule<ZazodHlCharDetect>(code, 6, HlTest::stay(), 0, 0, QLatin1Char('$'));
        b.rule<ZazodHlCharDetect>(code, 7, HlTest::stay(), 0, 0, QLatin1Char('#'));
        b.rule<ZazodHlCharDetect>(string, 1, HlTest::pop(), 0, 0, QLatin1Char('"'));
        b.rule<ZazodHlCharDetect>(character, 3, HlTest::pop(), 0, 0, QLatin1Char('\''));
        ZazodHighlighting::HighlightPropertyBag *bag = b.bag(QStringLiteral("def"));
        bag->singleLineStart = QStringLiteral("//");
        bag->multiLineStart = QStringLiteral("/*");
        bag->multiLineEnd = QStringLiteral("*/");
        const struct {
            const char *name;
            int style;
        } styles[] = {{"Normal", 0}, {"String", 7}, {"Comment", 8},   {"Char", 6},
                      {"Others", 9}, {"Alert", 10}, {"Function", 11}, {"Region", 12}};
        for (const auto &s : styles) {
            ZazodExtendedAttribute::Ptr a(new ZazodExtendedAttribute(QString::fromLatin1(s.name), s.style));
            b.d->itemDataAttributes << a;
            b.d->builtItemStyles << *a;
        }
        b.finish();
    }

    ZazodHighlighting *get() const { return hl.get(); }

private:
    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
};
}

#endif
