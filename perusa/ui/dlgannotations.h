#ifndef DLGANNOTATIONS_H
#define DLGANNOTATIONS_H

// The Annotations page of the viewer preferences: the reviewer's name and
// the annotation tool list.

#include <QWidget>

class DlgAnnotations : public QWidget
{
    Q_OBJECT
public:
    explicit DlgAnnotations(QWidget *parent = nullptr);
    ~DlgAnnotations() override;
};

#endif
