#pragma once

#include "symbols/SymbolPreview.h"

#include <QSize>
#include <QStringList>

class PictureSelector;
class QGroupBox;
class QLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// A tab where the user picks how a symbol looks (the Reinforcement, Prefab,
// Do-Rizo and Maps dialogs have them): the frame of the picture selector,
// the preview of the chosen symbol with its dimension fields, the note of
// their unit, and below it the symbol's colour. Built in the Tab key's
// order: the pictures, the dimension fields, the colour.
class SymbolTab
{
public:
    // The page and the selector in its frame; a valid design size (twips)
    // holds pictures placed in it, else the frame takes a layout of them.
    explicit SymbolTab(const char *frameName, QSize design = {});

    // The preview: its fields created in the order given, on a canvas just
    // large enough for the drawing and the fields.
    void addPreview(PreviewDrawing drawing, const QStringList &fieldOrder);

    // The layout: the preview at the left, the frame and the unit note at
    // its right, then the column returned for the colour. In a sizable
    // window the preview takes the room the window gives.
    QVBoxLayout *layOut(const char *unitFrame, const char *unitLabel, bool previewTakesRoom = false);

    // "Valeurs": the note of the unit of the sizes on a preview or in a frame.
    static QGroupBox *unitNote(QWidget *parent, const char *frameName, const char *labelName);

    // A label and its field on one row of the column (the label names the
    // field for screen readers); the row alone, for any layout.
    static QLineEdit *addLabelledField(QVBoxLayout *column, const char *labelName, const char *fieldName);
    static QLayout *labelledRow(QWidget *parent, const char *labelName, QLineEdit *field);
    // An entry field of a fixed width (twips).
    static QLineEdit *entryField(QWidget *parent, const char *name, int widthTwips);

    QWidget *page;
    QGroupBox *frame;
    PictureSelector *selector;

private:
    QWidget *m_canvas = nullptr;
};
