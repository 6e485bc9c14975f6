#pragma once

#include <QAccessible>

// What screen readers see of two-row tabs (see TabRows): the rows as a page
// tab list, and their tab control without its hidden bar. An accessibility
// factory, installed once by the first rows made.
QAccessibleInterface *AccessibleTabRows(const QString &className, QObject *object);
