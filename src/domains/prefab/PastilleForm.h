#pragma once

#include "dialogs/Captions.h"
#include "dialogs/DomainForm.h"
#include "symbols/SymbolPictures.h"
#include "symbols/SymbolTab.h"

#include <QList>

#include <functional>

class PictureButton;
class PictureSelector;
class QGridLayout;
class QGroupBox;
class QTabWidget;
class QVBoxLayout;

// The Prefab and Do-Rizo dialogs are built alike: tabs Général, Flèche,
// Raccord and Pastille above the button row. The field arrow tab, the
// connection tab, the comment list with the insertion factor and the buttons
// are built here once; each dialog adds its Général tab and whatever else its
// Pastille tab holds, then runs the load handler.
class PastilleForm : public DomainForm
{
    Q_OBJECT

protected:
    PastilleForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver, Loader loader);

    QWidget *generalPage() const;
    // What the dialog adds to the Pastille tab (page) as it is built: the
    // comment frame lies in (0, 0) of grid, the insertion factor in (1, 0);
    // column 1 is the dialog's own. Set before load.
    std::function<void(QWidget *page, QGridLayout *grid)> addToPastille;

    // The load handler, once the dialog's own controls exist: captions (with
    // the dialog's own ones of tab Général and tab Pastille), the installation
    // settings and the variables read again, tab Général current, the
    // controls filled, the window fixed at its design size (twips) or more.
    void load(const QList<Caption> &generalCaptions, const QList<Caption> &pastilleCaptions, QSize design);

    // A value of a picture selector, laid out in a grid cell of its frame.
    static PictureButton *addPicture(PictureSelector *selector, QGridLayout *grid, int value, const QString &name,
                                     int row, int column, SymbolDrawing drawing, QSize twips = QSize(375, 375));
    // A frame whose pictures stand in a grid; the grid of pictures on any holder.
    static QGroupBox *pictureFrame(QWidget *parent, const char *name, QGridLayout *&grid);
    static QGridLayout *pictureGrid(QWidget *holder);

private:
    QWidget *arrowPage();
    QWidget *connectionPage();
    QWidget *pastillePage();

    Loader m_loader;
    QTabWidget *m_tabs;
};
