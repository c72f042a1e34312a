#ifndef EDITANNOTTOOLDIALOG_H
#define EDITANNOTTOOLDIALOG_H

// The modal dialog that creates or edits one annotation tool: a name, the
// kind of tool and the appearance panel of a stub annotation of that kind,
// with a live preview of the tool's icon. The stub and its property widget
// belong to the dialog and are replaced together when the kind changes.

#include <vdialog.h>

#include <QDomDocument>
#include <QDomElement>
#include <QMetaType>

class QGroupBox;
class QLabel;
class AnnotationWidget;
class VComboBox;
class VLineEdit;

namespace Perusa
{
class Annotation;
}

class EditAnnotToolDialog : public VDialog
{
    Q_OBJECT
public:
    // The numbers are stored as the type box's item data.
    enum ToolType {
        ToolNoteLinked = 0,
        ToolNoteInline = 1,
        ToolInk = 2,
        ToolStraightLine = 3,
        ToolPolygon = 4,
        ToolTextMarkup = 5,
        ToolGeometricalShape = 6,
        ToolStamp = 7,
    };

    // A null element creates a tool, any other edits that tool.
    EditAnnotToolDialog(QWidget *parent = nullptr, const QDomElement &initialState = QDomElement());
    ~EditAnnotToolDialog() override;

    // The name typed, possibly empty.
    QString name() const;
    // The tool as the dialog shows it now, without id, name or shortcut.
    QDomDocument toolXml() const;

private Q_SLOTS:
    void slotTypeChanged();
    void slotDataChanged();

private:
    ToolType currentKind() const;
    void createStubAnnotation();
    void rebuildAppearanceBox();
    void updateDefaultNameAndIcon();
    void setToolType(ToolType newType);
    void loadTool(const QDomElement &toolElement);

    VLineEdit *m_name;
    VComboBox *m_type;
    QLabel *m_toolIcon;
    QGroupBox *m_appearanceBox;

    Perusa::Annotation *m_stubann = nullptr;
    AnnotationWidget *m_annotationWidget = nullptr;
};

Q_DECLARE_METATYPE(EditAnnotToolDialog::ToolType)

#endif
