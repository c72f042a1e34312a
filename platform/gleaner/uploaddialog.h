#ifndef GLEANER3_UPLOADDIALOG_H
#define GLEANER3_UPLOADDIALOG_H

// The share-your-content dialog: shows the file and the name to be
// published. No content server is configured here, so it only says where
// the file lies. Run with exec(), which passes through the dialog responder.

#include <vdialog.h>
#include <vurl.h>

class QLabel;

namespace Gleaner3
{
class UploadDialog : public VDialog
{
    Q_OBJECT
public:
    explicit UploadDialog(const QString &configFile, QWidget *parent = nullptr);
    ~UploadDialog() override;

    void setUploadFile(const VUrl &file);
    void setUploadName(const QString &name);
    VUrl uploadFile() const { return m_file; }
    QString uploadName() const { return m_name; }
    QString configFile() const { return m_configFile; }

private:
    void updateText();

    QString m_configFile;
    VUrl m_file;
    QString m_name;
    QLabel *m_label;
};
}

#endif
