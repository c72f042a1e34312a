#ifndef SNIPPETREPOSITORY_H
#define SNIPPETREPOSITORY_H

// One snippet repository file as a checkable top-level row of the snippet
// store; its snippets are its child rows. The store owns the row.

#include <QObject>
#include <QStandardItem>
#include <QStringList>

namespace Penna
{
class TemplateScript;
}

class SnippetRepository : public QObject, public QStandardItem
{
    Q_OBJECT

public:
    // Not yet parsed: the file (if there is one) is read once the event
    // loop runs. The caller appends the row to the store.
    explicit SnippetRepository(const QString &file);
    ~SnippetRepository() override;

    // A new, enabled, empty repository in the personal data folder, listed
    // in the store at once; its file is written by the first save().
    static SnippetRepository *createRepoFromName(const QString &name);

    QString file() const { return m_file; }
    QString authors() const { return m_authors; }
    void setAuthors(const QString &authors) { m_authors = authors; }
    QString license() const { return m_license; }
    void setLicense(const QString &license) { m_license = license; }
    QString completionNamespace() const { return m_namespace; }
    void setCompletionNamespace(const QString &completionNamespace) { m_namespace = completionNamespace; }
    QString script() const { return m_script; }
    // Registers the text again with the editor object.
    void setScript(const QString &script);
    QStringList fileTypes() const { return m_filetypes; }
    // A list holding "*" stands for all file types, as the empty list does.
    void setFileTypes(const QStringList &types);
    Penna::TemplateScript *registeredScript() const { return m_registeredScript; }

    // Why the file could not be read: not XML, empty, XML of another kind,
    // unreadable. Empty while it reads well or has not been read yet. Such a
    // repository is listed but never written, so that the user's file stays.
    QString parseError() const { return m_parseError; }
    // With a parse error: says so in a message box naming the file and the
    // error, and answers true; the caller then changes nothing.
    bool refuseBroken() const;

    // Writes the file (into the personal data folder) and the shortcuts;
    // false, with a message, when the file could not be written or failed
    // to read (it is kept as it is).
    bool save();
    // Deletes the file, drops the path from the enabled ones and removes the
    // row, which destroys this repository.
    void remove();

    QVariant data(int role = Qt::UserRole + 1) const override;
    void setData(const QVariant &value, int role = Qt::UserRole + 1) override;

    // Reads the file now if the event loop has not yet done so.
    void parseIfPending();

public Q_SLOTS:
    void slotParseFile();

private:
    // Lists the repository as broken for the reason.
    void setBroken(const QString &reason);

    QString m_file;
    QString m_license;
    QString m_authors;
    QStringList m_filetypes;
    QString m_namespace;
    QString m_script;
    QString m_parseError;
    Penna::TemplateScript *m_registeredScript = nullptr;
    // The file is to be read, and has not been yet.
    bool m_parsePending = false;
};

#endif
