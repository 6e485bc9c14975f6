#pragma once

#include "store/FieldRule.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QLineEdit;
class Session;

// The behaviour of a dialog's entry fields: the whole text is selected when a
// field gains the focus (by Tab or by a click alike), and the field's rule
// runs when it loses the focus to another control of the dialog. A text the
// rule rejects stays in the field; the message of labels 790/791 follows and
// the focus goes back to the field, on its tab.
class FieldRules : public QObject
{
    Q_OBJECT

public:
    FieldRules(Session &session, QWidget *dialog);

    void bind(QLineEdit *field, const FieldRule &rule);
    // A control that leaves the dialog without saving (Annuler, the menu
    // button): clicking it does not judge the field left, so that
    // a rejected text cannot hold the way out back. OK still judges it.
    void leaveWithoutRule(QWidget *control);

    // Before OK saves: runs the rule of the field that has the focus (Enter
    // reaches the default button without the focus leaving the field), then
    // makes sure no field holds a text its rule rejects. False when one does:
    // the message is shown (once) and the focus goes to that field.
    bool settle();

    // Runs field's rule on a text the program put there, as leaving the
    // field does: a rejected text brings the message. False when rejected.
    bool judge(QLineEdit *field);

    // Makes current the tab of every tab control that holds control, so that
    // it shows; false, and no tab changed, when it stays hidden all the same
    // (hidden on purpose, or outside the visible area).
    static bool bringForward(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Bound
    {
        QPointer<QLineEdit> field;
        FieldRule rule;
        bool selectOnPress = false;
        bool hadFocus = false;
        bool rejected = false; // its rule rejected the text the user left in it
        bool unjudged = false; // left for a way out without its rule running
        bool returning = false; // the focus comes back after the message
    };

    Bound *find(QObject *field);
    // Applies the field's rule to its text; false when the text is rejected.
    bool apply(Bound &bound);
    QLineEdit *partner(const Bound &bound) const;
    void reject(QLineEdit *field);
    void showRejection(QLineEdit *field);

    Session &m_session;
    QWidget *m_dialog;
    QList<Bound> m_fields;
    QList<QPointer<QWidget>> m_waysOut;
    bool m_messagePending = false;
    bool m_returningFocus = false;
};
