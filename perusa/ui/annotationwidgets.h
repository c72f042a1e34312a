#ifndef ANNOTATIONWIDGETS_H
#define ANNOTATIONWIDGETS_H

// Property panels of the annotation types: colour, opacity and each type's
// own style controls. Nothing reaches the annotation before applyChanges();
// every edit is announced by dataChanged(). The panels are made without a
// parent: whoever asks for one places it and so owns it. The widget must
// not outlive the annotation it edits, which it does not own.

#include <annotations.h>

#include <QObject>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QWidget;
class PixmapPreviewSelector;
class VColorButton;
class VFontRequester;
class VIntNumInput;

class AnnotationWidget : public QObject
{
    Q_OBJECT
public:
    explicit AnnotationWidget(Perusa::Annotation *annotation);
    ~AnnotationWidget() override;

    virtual Perusa::Annotation::SubType annotationType() const;

    // Made on the first call, the same panel afterwards.
    QWidget *appearanceWidget();
    // Null for a type without an extra panel.
    QWidget *extraWidget();

    // Writes every control into the annotation.
    virtual void applyChanges();

Q_SIGNALS:
    void dataChanged();

protected:
    QWidget *createAppearanceWidget();
    virtual QWidget *createStyleWidget();
    virtual QWidget *createExtraWidget();

    Perusa::Annotation *m_ann;
    QWidget *m_appearanceWidget = nullptr;
    QWidget *m_extraWidget = nullptr;

private:
    VColorButton *m_colorBn = nullptr;
    VIntNumInput *m_opacity = nullptr;
};

class TextAnnotationWidget : public AnnotationWidget
{
    Q_OBJECT
public:
    explicit TextAnnotationWidget(Perusa::Annotation *annotation);
    void applyChanges() override;

protected:
    QWidget *createStyleWidget() override;

private:
    Perusa::TextAnnotation *m_textAnn;
    PixmapPreviewSelector *m_pixmapSelector = nullptr;
    VFontRequester *m_fontReq = nullptr;
    QComboBox *m_textAlign = nullptr;
};

class StampAnnotationWidget : public AnnotationWidget
{
    Q_OBJECT
public:
    explicit StampAnnotationWidget(Perusa::Annotation *annotation);
    void applyChanges() override;

protected:
    QWidget *createStyleWidget() override;

private:
    Perusa::StampAnnotation *m_stampAnn;
    PixmapPreviewSelector *m_pixmapSelector = nullptr;
};

class LineAnnotationWidget : public AnnotationWidget
{
    Q_OBJECT
public:
    explicit LineAnnotationWidget(Perusa::Annotation *annotation);
    void applyChanges() override;

protected:
    QWidget *createStyleWidget() override;

private:
    Perusa::LineAnnotation *m_lineAnn;
    // 0 straight line, 1 polygon, 2 open polyline; fixed at construction.
    int m_lineType;
    QDoubleSpinBox *m_spinLL = nullptr;
    QDoubleSpinBox *m_spinLLE = nullptr;
    QCheckBox *m_useColor = nullptr;
    VColorButton *m_innerColor = nullptr;
    QDoubleSpinBox *m_spinSize = nullptr;
};

class HighlightAnnotationWidget : public AnnotationWidget
{
    Q_OBJECT
public:
    explicit HighlightAnnotationWidget(Perusa::Annotation *annotation);
    void applyChanges() override;

protected:
    QWidget *createStyleWidget() override;

private:
    Perusa::HighlightAnnotation *m_hlAnn;
    QComboBox *m_typeCombo = nullptr;
};

class GeomAnnotationWidget : public AnnotationWidget
{
    Q_OBJECT
public:
    explicit GeomAnnotationWidget(Perusa::Annotation *annotation);
    void applyChanges() override;

protected:
    QWidget *createStyleWidget() override;

private:
    Perusa::GeomAnnotation *m_geomAnn;
    QComboBox *m_typeCombo = nullptr;
    QCheckBox *m_useColor = nullptr;
    VColorButton *m_innerColor = nullptr;
    QDoubleSpinBox *m_spinSize = nullptr;
};

class InkAnnotationWidget : public AnnotationWidget
{
    Q_OBJECT
public:
    explicit InkAnnotationWidget(Perusa::Annotation *annotation);
    void applyChanges() override;

protected:
    QWidget *createStyleWidget() override;

private:
    Perusa::InkAnnotation *m_inkAnn;
    QDoubleSpinBox *m_spinSize = nullptr;
};

class FileAttachmentAnnotationWidget : public AnnotationWidget
{
    Q_OBJECT
public:
    explicit FileAttachmentAnnotationWidget(Perusa::Annotation *annotation);
    void applyChanges() override;

protected:
    QWidget *createStyleWidget() override;
    // The attached file's name, size, type and description; edits nothing.
    QWidget *createExtraWidget() override;

private:
    Perusa::FileAttachmentAnnotation *m_attachAnn;
    PixmapPreviewSelector *m_pixmapSelector = nullptr;
};

class CaretAnnotationWidget : public AnnotationWidget
{
    Q_OBJECT
public:
    explicit CaretAnnotationWidget(Perusa::Annotation *annotation);
    void applyChanges() override;

protected:
    QWidget *createStyleWidget() override;

private:
    Perusa::CaretAnnotation *m_caretAnn;
    PixmapPreviewSelector *m_pixmapSelector = nullptr;
};

class AnnotationWidgetFactory
{
public:
    // A new property widget for the annotation's type, owned by the caller.
    static AnnotationWidget *widgetFor(Perusa::Annotation *annotation);
};

#endif
