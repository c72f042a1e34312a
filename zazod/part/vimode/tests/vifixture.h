#ifndef VIFIXTURE_H
#define VIFIXTURE_H

// A document in a shown view with vi input mode on, keys typed in the key
// notation ("d2w", "<c-r>a", "<esc>") as real key presses through the text
// area, and readers for the text, the cursor, the mode and the registers.

#include "viewfixture.h"

#include "orvikkeyparser.h"
#include "orvikviglobal.h"
#include "orvikviinputmodemanager.h"
#include "orvikvimodebase.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace ViFixture
{
// The key press that types one encoded key.
inline QKeyEvent keyEventFor(QChar encoded)
{
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    if (encoded.unicode() < 0xE000) {
        const QChar upper = encoded.toUpper();
        const Qt::KeyboardModifiers mods = encoded.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        return QKeyEvent(QEvent::KeyPress, upper.unicode(), mods, QString(encoded));
    }
    const int bits = (encoded.unicode() - 0xE000) & 15;
    Qt::KeyboardModifiers mods;
    if (bits & 1)
        mods |= Qt::ShiftModifier;
    if (bits & 2)
        mods |= Qt::ControlModifier;
    if (bits & 4)
        mods |= Qt::AltModifier;
    if (bits & 8)
        mods |= Qt::MetaModifier;
    // "<s-c-name>": the name follows the last prefix.
    QString name = parser->decodeKeySequence(QString(encoded));
    name = name.mid(1, name.length() - 2);
    while (name.length() > 2 && name.at(1) == QLatin1Char('-') && QStringLiteral("scam").contains(name.at(0)))
        name = name.mid(2);
    const int special = parser->vi2qt(name);
    if (special != -1) {
        QString text;
        if (special == Qt::Key_Escape)
            text = QStringLiteral("\x1b");
        else if (special == Qt::Key_Return || special == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (special == Qt::Key_Tab)
            text = QStringLiteral("\t");
        else if (special == Qt::Key_Backspace)
            text = QStringLiteral("\b");
        return QKeyEvent(QEvent::KeyPress, special, mods, text);
    }
    if (name.length() != 1)
        return QKeyEvent(QEvent::KeyPress, 0, mods, QString());
    const QChar c = name.at(0);
    QString text(c);
    if ((mods & Qt::ControlModifier) && c.unicode() < 0x80 && c.isLetter())
        text = QChar(ushort(c.toUpper().unicode() & 0x1f));
    return QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), mods, text);
}

class Fixture : public ViewFixture::Fixture
{
public:
    explicit Fixture(const QStringList &lines, int width = 400)
        : ViewFixture::Fixture(lines, width)
    {
        view->config()->setViInputMode(true);
        // Insert mode's control keys (Ctrl+R, Ctrl+U, ...) would otherwise go
        // to the view's actions that share them, as they do for a user who
        // leaves "steal keys" off.
        view->config()->setViInputModeStealKeys(true);
        view->setFocus();
    }

    ZazodViInputModeManager *vi() const { return view->getViInputModeManager(); }
    ZazodViGlobal *viGlobal() const { return ZazodGlobal::self()->viInputModeGlobal(); }

    // Types keys in the key notation, one key press (and release) each.
    void type(const QString &notation)
    {
        const QString keys = ZazodViKeyParser::self()->encodeKeySequence(notation);
        for (const QChar c : keys) {
            QKeyEvent press = keyEventFor(c);
            QApplication::sendEvent(area(), &press);
            QKeyEvent release(QEvent::KeyRelease, press.key(), press.modifiers(), press.text());
            QApplication::sendEvent(area(), &release);
        }
    }

    QString text() const { return doc->text(); }
    Penna::Cursor cursor() const { return view->cursorPosition(); }
    void setCursor(int line, int column) { view->setCursorPosition(Penna::Cursor(line, column)); }
    ZazodViInputModeManager::ViMode mode() const { return vi()->getCurrentViMode(); }
    QString reg(QChar r) const { return viGlobal()->getRegisterContent(r); }
    OperationMode regFlag(QChar r) const { return viGlobal()->getRegisterFlag(r); }
};

// Two views of one document side by side in a shown window.
class SideBySide
{
public:
    SideBySide()
        : left(new ZazodView(&doc, &window))
        , right(new ZazodView(&doc, &window))
    {
        doc.setText(QStringLiteral("one\ntwo"));
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(left);
        layout->addWidget(right);
        window.resize(600, 300);
        window.show();
        QVERIFY2(QTest::qWaitForWindowExposed(&window), "the window was not exposed");
    }

    // The window's focus is in view.
    bool owns(ZazodView *view) const
    {
        QWidget *focused = window.focusWidget();
        return focused && (focused == view || view->isAncestorOf(focused));
    }

    ZazodDocument doc;
    QWidget window;
    ZazodView *left;
    ZazodView *right;
};

// A mode handler that takes no keys, with the base's state at hand.
class Probe : public ZazodViModeBase
{
public:
    explicit Probe(Fixture &f)
        : ZazodViModeBase(f.vi(), f.view, f.area())
    {
    }
    bool handleKeypress(const QKeyEvent *) override { return false; }
    void setCounts(int count, int countOverride)
    {
        m_count = count;
        m_oneTimeCountOverride = countOverride;
    }
    void setSticky(int column) { m_stickyColumn = column; }
    void setLastMotionByDisplayLine(bool b) { m_lastMotionWasVisualLineUpOrDown = b; }
    bool currentMotionByDisplayLine() const { return m_currentMotionWasVisualLineUpOrDown; }
};
}

#endif
