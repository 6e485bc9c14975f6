#pragma once

// An editable drop-down list of proposed texts with its Ajouter and Effacer
// buttons. The items are the list variable of the domain table: DomainBinding
// fills and collects the combo box by its name, this class only edits them.
//
// How a dialog uses it: create the combo box (named as the table's list
// variable, e.g. "LstModif1") and the two buttons, then
//     new CommentList(session, combo, addButton, eraseButton);
// with Number::Required for a list of numbers (the spacings). The combo box
// is made editable, unsorted, and never adds a text on Enter by itself.

#include <QList>
#include <QObject>

class QAbstractButton;
class QComboBox;
class Session;

class CommentList : public QObject
{
    Q_OBJECT

public:
    enum class Number { Any, Required };

    CommentList(Session &session, QComboBox *list, QAbstractButton *add, QAbstractButton *erase,
                Number number = Number::Any);

    // Appends the edit box's text as the last item, whatever it is, unless it
    // holds a ";" (the stored list would split it) or, for a number list, is
    // no number: then a message says why and nothing is added.
    void add();
    // Removes the selected item, then selects the first one left; Effacer
    // stays enabled exactly when an item is selected.
    void erase();

    // The buttons that edit the list.
    QList<QAbstractButton *> buttons() const { return {m_add, m_erase}; }

private:
    void refuse(int textLabel, int titleLabel);

    Session &m_session;
    QComboBox *m_list;
    QAbstractButton *m_add;
    QAbstractButton *m_erase;
    Number m_number;
};
