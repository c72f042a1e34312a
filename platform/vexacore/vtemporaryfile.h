#ifndef VTEMPORARYFILE_H
#define VTEMPORARYFILE_H

// A uniquely named file in the temporary folder, removed when the object goes
// unless auto-removal is turned off. Its name is prefix + a unique part +
// suffix; by default the prefix is the temporary folder and the name of the
// component (or else of the program).

#include <QTemporaryFile>

class VComponentData;

class VTemporaryFile : public QTemporaryFile
{
    Q_OBJECT
public:
    explicit VTemporaryFile(QObject *parent = nullptr);
    explicit VTemporaryFile(const VComponentData &componentData);
    ~VTemporaryFile() override;

    // A relative prefix is taken inside the temporary folder; an absolute one
    // as it is. Takes effect at the next open().
    void setPrefix(const QString &prefix);
    void setSuffix(const QString &suffix);
    QString prefix() const;
    QString suffix() const;

private:
    void updateTemplate();

    QString m_prefix;
    QString m_suffix;
};

#endif
