#ifndef SNIPPET_H
#define SNIPPET_H

// One snippet: a child row of its repository in the snippet store, holding
// the template text it inserts and what completion shows around its name.

#include <QMetaType>
#include <QStandardItem>

class VAction;

class Snippet : public QStandardItem
{
public:
    Snippet();
    ~Snippet() override;

    QString snippet() const { return m_snippet; }
    void setSnippet(const QString &snippet) { m_snippet = snippet; }
    QString prefix() const { return m_prefix; }
    void setPrefix(const QString &prefix) { m_prefix = prefix; }
    QString postfix() const { return m_postfix; }
    void setPostfix(const QString &postfix) { m_postfix = postfix; }
    QString arguments() const { return m_arguments; }
    void setArguments(const QString &arguments) { m_arguments = arguments; }

    // The action that inserts this snippet, made on the first call; its
    // text follows the current name.
    VAction *action();

    QVariant data(int role = Qt::UserRole + 1) const override;

private:
    QString m_snippet;
    QString m_postfix;
    QString m_prefix;
    QString m_arguments;
    VAction *m_action = nullptr;
};

Q_DECLARE_METATYPE(Snippet *)

#endif
