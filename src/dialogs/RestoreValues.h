#pragma once

#include "store/Domain.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class DomainBinding;
class FieldRules;
class QAction;
class QMenu;
class QTabBar;
class QTabWidget;
class QWidget;
class Session;

// Back to the default value or to the value at opening, for one control or
// for a whole tab: a context menu (right click or the keyboard's menu key) on
// every bound field, check box, option, picture and list, and on each tab
// bar. A restored value is put into its control as the user would put it
// there, an entry field's rule judging it as leaving the field does; only
// OK writes it. Rows the office locks are left as they are. A control whose
// value is not its default says so in its accessible description, for screen
// readers; its look stays as it is.
class RestoreValues : public QObject
{
    Q_OBJECT

public:
    RestoreValues(Session &session, DomainBinding &binding, FieldRules &rules, QWidget *dialog);

    // Once the dialog is filled: the values at opening are those it was
    // filled with; menus and descriptions go onto the controls it has.
    void attach();
    // The same for the controls of a page built after attach.
    void attachWithin(const QWidget *page);

    enum class Target { Default, Opening };
    // Restores rows (indexes into the table) to their default or opening values.
    void restore(const QList<qsizetype> &rows, Target target);
    // The rows a user can change whose controls lie on page (none the
    // office locks).
    QList<qsizetype> rowsOnPage(const QWidget *page) const;

    // Shows a menu at a global position and returns the action chosen (or
    // nullptr); tests replace it to choose without a popup.
    std::function<QAction *(QMenu &menu, const QPoint &at)> runMenu;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString text(int label) const;
    void describe(qsizetype row);
    void keepFocusOnTheChoice(qsizetype row);
    QString shownDefault(qsizetype row) const;
    void watch(QWidget *control, qsizetype row);
    // Adds the two entries to menu and shows it.
    void offer(QMenu &menu, const QPoint &at, const QList<qsizetype> &rows, int defaultLabel, int openingLabel);

    Session &m_session;
    DomainBinding &m_binding;
    FieldRules &m_rules;
    QWidget *m_dialog;
    DomainState m_defaults;
    QHash<QObject *, qsizetype> m_rowOf;           // a control (or a combo box's line edit) -> its row
    QHash<QObject *, QTabWidget *> m_pageTabs;      // a tab bar or rows of tabs -> its tab control (the dialog's)
    QHash<QWidget *, QString> m_ownDescription;    // what a control described before
};
