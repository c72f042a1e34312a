/*
 * Keeps the fonts of a document as a growing list of records and serves them to item views as a
 * three-column table. Rows enter only through addFont, which tells attached views about each new
 * row. From then on views pull what they need: data() picks the record by row and then answers by
 * role, handing the type column to typeName and the hover text to toolTip. Font names come from
 * the document and can be empty or contain markup, so the display and tooltip paths each
 * substitute for an empty name.
 */
#include "fontslistmodel.h"

#include "vlocalizedstring.h"

namespace
{

// A font name set in a CSS string between single quotes.
QString cssStringValue(const QString &name)
{
    // Two layers of escaping, innermost first: the rich text parser decodes the attribute before
    // the CSS is read, so the CSS backslashes go in first and the HTML entities over them. The
    // name a"b becomes a\"b and then a\&quot;b.
    QString escaped;
    escaped.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('"'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped.toHtmlEscaped();
}

}

FontsListModel::FontsListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Registers the record under its full name, which Qt needs to carry it as an argument of a
    // queued signal.
    qRegisterMetaType<Perusa::FontInfo>("Perusa::FontInfo");
}

FontsListModel::~FontsListModel() = default;

void FontsListModel::addFont(const Perusa::FontInfo &fi)
{
    // The new row's index is the count before the append, 0 for the first font. The list may
    // change only between the begin and end calls, or attached views lose track of the rows.
    const int row = m_fonts.size();
    beginInsertRows(QModelIndex(), row, row);
    m_fonts.append(fi);
    endInsertRows();
}

int FontsListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent gives 0; only the invisible root has the fonts
    // below it.
    return parent.isValid() ? 0 : m_fonts.size();
}

int FontsListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QString FontsListModel::typeName(Perusa::FontInfo::FontType type)
{
    // There is no default label, so a value outside the enumeration falls through to the empty
    // string at the end.
    switch (type) {
    case Perusa::FontInfo::Unknown:
        return i18nc("Unknown font type", "Unknown");
    case Perusa::FontInfo::Type1:
        return i18n("Type 1");
    case Perusa::FontInfo::Type1C:
        return i18n("Type 1C");
    case Perusa::FontInfo::Type1COT:
        return i18nc("OT means OpenType", "Type 1C (OT)");
    case Perusa::FontInfo::Type3:
        return i18n("Type 3");
    case Perusa::FontInfo::TrueType:
        return i18n("TrueType");
    case Perusa::FontInfo::TrueTypeOT:
        return i18nc("OT means OpenType", "TrueType (OT)");
    case Perusa::FontInfo::CIDType0:
        return i18n("CID Type 0");
    case Perusa::FontInfo::CIDType0C:
        return i18n("CID Type 0C");
    case Perusa::FontInfo::CIDType0COT:
        return i18nc("OT means OpenType", "CID Type 0C (OT)");
    case Perusa::FontInfo::CIDTrueType:
        return i18n("CID TrueType");
    case Perusa::FontInfo::CIDTrueTypeOT:
        return i18nc("OT means OpenType", "CID TrueType (OT)");
    case Perusa::FontInfo::TeXPK:
        return i18n("TeX PK");
    case Perusa::FontInfo::TeXVirtual:
        return i18n("TeX virtual");
    case Perusa::FontInfo::TeXFontMetric:
        return i18n("TeX Font Metric");
    case Perusa::FontInfo::TeXFreeTypeHandled:
        return i18n("TeX FreeType-handled");
    }
    return QString();
}

QString FontsListModel::toolTip(const Perusa::FontInfo &fi) const
{
    // The name comes from the document: it is escaped before it goes into
    // rich text or into the style attribute.
    const QString name = fi.name().isEmpty() ? i18n("Unknown font") : fi.name().toHtmlEscaped();
    QString tip = QStringLiteral("<html><b>") + name + QStringLiteral("</b>");
    if (fi.embedType() == Perusa::FontInfo::NotEmbedded) {
        // Both values go in with a single arg() call, which replaces the markers in one pass. With
        // two chained calls, a font name containing "%2" would have the second value put into it.
        tip += QStringLiteral(" (<span style=\"font-family: '%1'\">%2</span>)")
                   .arg(cssStringValue(fi.name()), fi.name().toHtmlEscaped());
    }
    QString embedded;
    switch (fi.embedType()) {
    case Perusa::FontInfo::FullyEmbedded:
        embedded = i18n("Yes");
        break;
    case Perusa::FontInfo::EmbeddedSubset:
        embedded = i18n("Yes (subset)");
        break;
    case Perusa::FontInfo::NotEmbedded:
        embedded = i18nc("Not embedded", "No");
        break;
    }
    tip += QStringLiteral("<br />") + i18n("Embedded: %1", embedded) + QStringLiteral("</html>");
    return tip;
}

QVariant FontsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_fonts.size())
        return QVariant();
    const Perusa::FontInfo &fi = m_fonts.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return fi.name().isEmpty() ? i18nc("font name not available (empty)", "[n/a]") : fi.name();
        case 1:
            return typeName(fi.type());
        case 2:
            switch (fi.embedType()) {
            case Perusa::FontInfo::FullyEmbedded:
                return i18n("Fully embedded");
            case Perusa::FontInfo::EmbeddedSubset:
                return i18n("Embedded (subset)");
            case Perusa::FontInfo::NotEmbedded:
                // With nothing embedded, the column names the file that stands for the font
                // instead of the kind of embedding.
                return fi.file();
            }
            return QString();
        }
        return QVariant();
    case Qt::ToolTipRole:
        return toolTip(fi);
    case CanBeExtractedRole:
        return fi.canBeExtracted();
    case FontInfoRole:
        return QVariant::fromValue(fi);
    }
    return QVariant();
}

QVariant FontsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers get no data at all, which also suppresses the row numbers the base class would
    // supply.
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return i18n("Name");
    case 1:
        return i18n("Type");
    case 2:
        return i18n("File");
    }
    return QVariant();
}
