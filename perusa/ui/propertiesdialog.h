#ifndef PROPERTIESDIALOG_H
#define PROPERTIESDIALOG_H

// The properties of the open document: a page of its metadata and, for
// back-ends that list fonts, a page of the fonts it uses, read on the first
// showing of that page.

#include "vpagedialog.h"

class QLabel;
class QProgressBar;
class FontsListModel;
class VPageWidgetItem;

namespace Perusa
{
class Document;
}

class PropertiesDialog : public VPageDialog
{
    Q_OBJECT
public:
    PropertiesDialog(QWidget *parent, Perusa::Document *doc);
    ~PropertiesDialog() override;

    // The fonts page, or null when the back-end lists no fonts.
    VPageWidgetItem *fontPage() const { return m_fontPage; }
    FontsListModel *fontModel() const { return m_fontModel; }

private Q_SLOTS:
    void pageChanged(VPageWidgetItem *current, VPageWidgetItem *before);
    void slotFontReadingProgress(int page);
    void slotFontReadingEnded();
    void reallyStartFontReading();
    void showFontsMenu(const QPoint &pos);

private:
    int addFontsPage();

    Perusa::Document *m_document;
    VPageWidgetItem *m_fontPage = nullptr;
    FontsListModel *m_fontModel = nullptr;
    QLabel *m_fontInfo = nullptr;
    QProgressBar *m_fontProgressBar = nullptr;
    bool m_fontScanStarted = false;
};

#endif
