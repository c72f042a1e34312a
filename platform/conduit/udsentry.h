#ifndef CONDUIT_UDSENTRY_H
#define CONDUIT_UDSENTRY_H

// What a stat or a listing knows about one file: named fields holding strings
// or numbers. An implicitly shared value.

#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>

namespace Conduit
{
class UDSEntryPrivate;

class UDSEntry
{
public:
    enum StandardFieldTypes {
        UDS_NAME = 1, // file name (string)
        UDS_DISPLAY_NAME, // name to show, when it differs (string)
        UDS_SIZE, // bytes (number)
        UDS_MODIFICATION_TIME, // seconds since the epoch (number)
        UDS_ACCESS, // permission bits, as chmod takes them (number)
        UDS_FILE_TYPE, // S_IFREG, S_IFDIR, ... (number)
        UDS_MIME_TYPE, // string
        UDS_LOCAL_PATH, // string
        UDS_LINK_DEST, // string
        UDS_URL, // string
        UDS_ICON_NAME, // string
        UDS_HIDDEN // 1 when hidden (number)
    };

    UDSEntry();
    UDSEntry(const UDSEntry &other);
    UDSEntry &operator=(const UDSEntry &other);
    ~UDSEntry();

    QString stringValue(uint field) const;
    long long numberValue(uint field, long long defaultValue = -1) const;
    void insert(uint field, const QString &value);
    void insert(uint field, long long value);
    bool contains(uint field) const;
    int count() const;
    QList<uint> listFields() const;
    void clear();

    bool isDir() const;
    bool isLink() const;

private:
    QSharedDataPointer<UDSEntryPrivate> d;
};

typedef QList<UDSEntry> UDSEntryList;
}

Q_DECLARE_METATYPE(Conduit::UDSEntry)

#endif
