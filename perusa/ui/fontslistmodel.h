#ifndef FONTSLISTMODEL_H
#define FONTSLISTMODEL_H

// The fonts of the open document as the properties dialog lists them: one
// row a font, in the order they arrive, with name, type and where the font
// comes from.

#include "fontinfo.h"

#include <QAbstractTableModel>
#include <QList>

class FontsListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Under these roles each row also gives whether its font can be
    // extracted and the whole font record; the numbers are the viewer's own
    // (its user roles count from 32), below the toolkit's user roles.
    enum Roles { CanBeExtractedRole = 32, FontInfoRole = 33 };

    explicit FontsListModel(QObject *parent = nullptr);
    ~FontsListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The translated name of the font type; empty for an unknown value.
    static QString typeName(Perusa::FontInfo::FontType type);

public Q_SLOTS:
    void addFont(const Perusa::FontInfo &fi);

private:
    QString toolTip(const Perusa::FontInfo &fi) const;

    QList<Perusa::FontInfo> m_fonts;
};

#endif
