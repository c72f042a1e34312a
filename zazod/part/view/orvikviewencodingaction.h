#ifndef ORVIK_VIEWENCODINGACTION_H
#define ORVIK_VIEWENCODINGACTION_H

// The view's "set_encoding" menu: every text encoding of the platform,
// grouped by script, with the document's encoding marked; choosing another
// one reloads the document with it. Owned by the view's action table.

#include <vselectaction.h>

#include <QScopedPointer>

class QTextCodec;
class ZazodDocument;
class ZazodView;

class ZazodViewEncodingAction : public VSelectAction
{
    Q_OBJECT
    Q_PROPERTY(QString codecName READ currentCodecName WRITE setCurrentCodec)
    Q_PROPERTY(int codecMib READ currentCodecMib)

public:
    ZazodViewEncodingAction(ZazodDocument *document, ZazodView *view, const QString &text, QObject *parent);
    ~ZazodViewEncodingAction() override;

    // The menu with every entry in it: the entries are made on the first
    // call, or when the menu first opens.
    QMenu *menu();

    // The MIB of the codec of a name (also of a descriptive name); 2, the
    // locale's codec, when no codec has that name.
    int mibForName(const QString &name, bool *ok = nullptr) const;
    // The locale's codec for 2, else the codec of that MIB.
    QTextCodec *codecForMib(int mib) const;

    // The entry that stands for the encoding in use; null, empty and 2
    // before one became current.
    QTextCodec *currentCodec() const;
    QString currentCodecName() const;
    int currentCodecMib() const;

    // Marks the entries of the codec (the last one in menu order becomes
    // current); the document is not touched. Always true.
    bool setCurrentCodec(QTextCodec *codec);
    bool setCurrentCodec(const QString &name);
    bool setCurrentCodec(int mib);

Q_SIGNALS:
    // The user picked an encoding.
    void triggered(QTextCodec *codec);

public Q_SLOTS:
    // The document gets the encoding as the user's choice and reloads.
    void setEncoding(const QString &name);
    // Marks the document's encoding each time the menu opens.
    void slotAboutToShow();

private Q_SLOTS:
    void _k_subActionTriggered(QAction *entry);

private:
    class Private;
    ZazodDocument *m_doc;
    ZazodView *m_view;
    QScopedPointer<Private> d;
};

#endif
