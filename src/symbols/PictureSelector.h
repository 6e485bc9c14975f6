#pragma once

// A choice shown as pictures: each value is a checkable button (named as the
// option's control in the domain table, e.g. "Image1") holding a pair of
// looks, "Image1(0)" the selected and "Image1(1)" the unselected one, exactly
// one of them visible. A click on a value's visible look selects it; the
// arrow keys move to the next value and select it, Space selects the focused
// one, as in a radio group.
//
// How a dialog uses it: create the frame, then one PictureSelector on it and
// addValue() per option at its place in twips (the button is named as the
// table names the option, so DomainBinding fills and collects it like an
// option button). Give each value its name with setText() or SetCaptions()
// (the button's text is its accessible name and tool tip; it is not drawn).
// Connect valueChanged() to a SymbolPreview::showValue (or call
// SymbolPreview::follow) to keep a preview in step; the binding's fill
// selects through the buttons, so the preview follows the loaded value too.
// A value outside the selector selects nothing: every value shows its
// unselected look and value() is kNoPicture.

#include "symbols/SymbolPictures.h"

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>

class QButtonGroup;

constexpr int kNoPicture = -1;

class PictureButton : public QAbstractButton
{
    Q_OBJECT

public:
    PictureButton(const QString &name, SymbolDrawing drawing, QWidget *parent);

    // The selected (true) or the unselected (false) look.
    QWidget *look(bool selected) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showLooks(bool checked);

    QWidget *m_looks[2];
};

class PictureSelector : public QObject
{
    Q_OBJECT

public:
    // lookSize: the size of every value's pictures, in twips.
    explicit PictureSelector(QWidget *frame, QSize lookSize = QSize(375, 375));

    // Adds a value (0 or more) at place (twips from the frame's top-left corner).
    PictureButton *addValue(int value, const QString &name, QPoint place, SymbolDrawing drawing);

    // Selects value; a value the selector does not have selects nothing.
    void select(int value);
    int value() const;

    PictureButton *button(int value) const;
    QList<int> values() const;

signals:
    // Whenever the selected value changes, whoever changed it.
    void valueChanged(int value);

private:
    void changed();

    QWidget *m_frame;
    QSize m_lookSize;
    QButtonGroup *m_group;
    int m_last = kNoPicture;
};
