#ifndef VURL_H
#define VURL_H

// A URL with the platform's conveniences over QUrl: local paths accepted
// where URLs are, the folder and file-name parts, display forms and
// trailing-slash handling.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUrl>

class QMimeData;

class VUrl : public QUrl
{
public:
    enum AdjustPathOption {
        RemoveTrailingSlash,
        LeaveTrailingSlash,
        AddTrailingSlash,
    };
    enum DirectoryOption {
        ObeyTrailingSlash = 0x02,
        AppendTrailingSlash = 0x04,
        IgnoreTrailingSlash = 0x01,
    };
    Q_DECLARE_FLAGS(DirectoryOptions, DirectoryOption)
    enum EqualsOption {
        CompareWithoutTrailingSlash = 0x01,
        CompareWithoutFragment = 0x02,
    };
    Q_DECLARE_FLAGS(EqualsOptions, EqualsOption)

    class List : public QList<VUrl>
    {
    public:
        List() = default;
        List(const QList<VUrl> &list);
        explicit List(const VUrl &url);
        explicit List(const QStringList &list);
        QStringList toStringList() const;
        operator QList<QUrl>() const;
        void populateMimeData(QMimeData *mimeData) const;
        static List fromMimeData(const QMimeData *mimeData);
        static bool canDecode(const QMimeData *mimeData);
    };

    VUrl();
    // A text starting with "/" or "~" is a local path; anything else is
    // read as a URL.
    VUrl(const QString &urlOrPath);
    VUrl(const char *urlOrPath);
    VUrl(const QUrl &url);
    VUrl(const VUrl &other) = default;
    VUrl &operator=(const VUrl &other) = default;
    // A relative URL or path resolved against base.
    VUrl(const VUrl &base, const QString &relative);

    static VUrl fromPath(const QString &path);
    static bool isRelativeUrl(const QString &url);

    bool isEmpty() const;
    QString protocol() const;
    void setProtocol(const QString &protocol);

    QString path(AdjustPathOption trailing = LeaveTrailingSlash) const;
    QString toLocalFile(AdjustPathOption trailing = LeaveTrailingSlash) const;
    void setPath(const QString &path);
    void adjustPath(AdjustPathOption trailing);
    void cleanPath();
    void addPath(const QString &text);

    QString fileName(const DirectoryOptions &options = IgnoreTrailingSlash) const;
    void setFileName(const QString &fileName);
    QString directory(const DirectoryOptions &options = IgnoreTrailingSlash) const;
    void setDirectory(const QString &dir);
    VUrl upUrl() const;

    QString url(AdjustPathOption trailing = LeaveTrailingSlash) const;
    // The form for people: decoded, without the password.
    QString prettyUrl(AdjustPathOption trailing = LeaveTrailingSlash) const;
    // The local path of a local file, otherwise prettyUrl().
    QString pathOrUrl() const;
    QString pathOrUrl(AdjustPathOption trailing) const;

    bool hasRef() const;
    QString ref() const;
    QString htmlRef() const;
    void setRef(const QString &ref);
    void setHTMLRef(const QString &ref);

    bool equals(const VUrl &other, const EqualsOptions &options = EqualsOptions()) const;
    bool isParentOf(const VUrl &child) const;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VUrl::DirectoryOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(VUrl::EqualsOptions)
Q_DECLARE_METATYPE(VUrl)
Q_DECLARE_METATYPE(VUrl::List)

#endif
