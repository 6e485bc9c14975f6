#pragma once

// The pieces the General dialog's tabs are built of: its fields, frames and
// options, and the margins of its frames and pages.

#include "dialogs/FormKit.h"
#include "store/Domain.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace generalform {

// Widths of the entry fields.
constexpr int kNumberWidth = 690;
constexpr int kFontWidth = 1200;

// An entry field at least widthTwips wide; it may grow with its column.
inline QLineEdit *stretchField(QWidget *parent, const char *name, int widthTwips)
{
    return formkit::field(parent, name, widthTwips, formkit::Width::AtLeast);
}

// A field for a number: as wide as a few digits need, never stretched.
inline QLineEdit *numberField(QWidget *parent, const char *name)
{
    return formkit::field(parent, name, kNumberWidth);
}

inline QGroupBox *frame(QWidget *parent, const char *name, const QString &design)
{
    return formkit::make<QGroupBox>(parent, name, design);
}

inline QRadioButton *option(QWidget *parent, const char *name, const QString &design)
{
    return formkit::make<QRadioButton>(parent, name, design);
}

// The object name the General table gives the control of key.
QByteArray controlName(const QString &key);
// The row of the program's language (x_lang): its options in language order.
const VarDef &languageRow();

// The margins and spacing of every frame of the dialog.
template<typename L> L *framed(L *layout)
{
    layout->setContentsMargins(Twips(120), Twips(90), Twips(120), Twips(120));
    layout->setSpacing(Twips(90));
    return layout;
}

template<typename L> L *pageLayout(QWidget *page)
{
    auto *layout = new L(page);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(120));
    return layout;
}

} // namespace generalform
