#ifndef PIXMAPPREVIEWSELECTOR_H
#define PIXMAPPREVIEWSELECTOR_H

// A combo box of icon, stamp or symbol names with a preview of the chosen
// picture beside it. Each item shows a text and carries the name as its id.

#include <QWidget>

class QLabel;
class VComboBox;

class PixmapPreviewSelector : public QWidget
{
    Q_OBJECT
public:
    explicit PixmapPreviewSelector(QWidget *parent = nullptr);
    ~PixmapPreviewSelector() override;

    // Selects the item of that id or text (case-insensitive); an editable
    // selector adds an unknown name as an item of its own.
    void setIcon(const QString &icon);
    QString icon() const;
    void addItem(const QString &item, const QString &id);
    void setPreviewSize(int size);
    int previewSize() const;
    void setEditable(bool editable);

Q_SIGNALS:
    void iconChanged(const QString &icon);

private Q_SLOTS:
    void iconComboChanged(const QString &icon);

private:
    QString m_icon;
    QLabel *m_iconLabel;
    VComboBox *m_comboItems;
    int m_previewSize;
};

#endif
