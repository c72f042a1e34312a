#ifndef VTEXTEDIT_H
#define VTEXTEDIT_H

// The platform's rich-text edit widget.

#include <QTextEdit>

class QMenu;

class VTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit VTextEdit(QWidget *parent = nullptr);
    explicit VTextEdit(const QString &text, QWidget *parent = nullptr);
    ~VTextEdit() override;

    // Spell checking while typing is offered by the spell-checking layer; the
    // flag is kept for it.
    void setCheckSpellingEnabled(bool check);
    bool checkSpellingEnabled() const;
    void setClickMessage(const QString &message);
    QString clickMessage() const;

Q_SIGNALS:
    // The context menu is built and about to show; receivers may change it.
    void aboutToShowContextMenu(QMenu *menu);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool m_checkSpelling = false;
};

#endif
