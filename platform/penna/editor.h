#ifndef PENNA_EDITOR_H
#define PENNA_EDITOR_H

// The editor component as hosts see it: the factory of documents, its
// configuration pages and its global settings.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QScopedPointer>

class QWidget;
class VAboutData;
class VConfig;

namespace Penna
{
class ConfigPage;
class EditorPrivate;
class Document;

class Editor : public QObject
{
    Q_OBJECT
public:
    explicit Editor(QObject *parent = nullptr);
    ~Editor() override;

    // A new document, owned by parent (or by the caller when parent is null).
    virtual Document *createDocument(QObject *parent) = 0;
    // Every document of the editor, in creation order.
    virtual const QList<Document *> &documents() = 0;

    virtual const VAboutData *aboutData() const = 0;

    // Whether the editor should offer the reduced interface of an embedded text field.
    bool simpleMode() const;
    void setSimpleMode(bool on);
    // The encoding new documents start with; empty: the locale's.
    QString defaultEncoding() const;
    void setDefaultEncoding(const QString &encoding);

    virtual void readConfig(VConfig *config = nullptr) = 0;
    virtual void writeConfig(VConfig *config = nullptr) = 0;

    virtual bool configDialogSupported() const = 0;
    virtual void configDialog(QWidget *parent) = 0;
    virtual int configPages() const = 0;
    virtual ConfigPage *configPage(int number, QWidget *parent) = 0;
    virtual QString configPageName(int number) const = 0;
    virtual QString configPageFullName(int number) const = 0;
    virtual QIcon configPageIcon(int number) const = 0;

Q_SIGNALS:
    void documentCreated(Penna::Editor *editor, Penna::Document *document);

private:
    QScopedPointer<EditorPrivate> d;
};
}

#endif
