#pragma once

// What the Prefab and Do-Rizo dialog tests share besides the dialog fixture:
// the names screen readers find, the items of a list.

#include "dialogs/DialogTestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QTabWidget>

namespace pastilletest {

using namespace dialogtest;

using Fixture = DomainDialog;

// The name screen readers and UI automation find w by: its accessible name,
// or what its accessible interface makes of its text (the pictures).
inline QString accessibleName(QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

inline QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace pastilletest
