#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QStyleOptionTab;
class QTabWidget;

// The tabs of a tab control with more tabs than one row holds, in rows of
// rowLength (the last row shorter) above it; the tab control's own bar is
// hidden and left out of what screen readers see. One widget, so one Tab
// stop: it paints the style's tabs (the row without the current tab shows
// all its tabs unselected, the current one its focus frame while the rows
// have the focus), takes clicks and keys as a tab bar does (Left and Right,
// Up and Down between the rows, Home, End), Ctrl+Tab and Ctrl+Shift+Tab in
// the whole window, and tells screen readers a page tab list of page tabs.
// A right click or the menu key asks the window for a context menu without
// changing the tab. The tab control stays the one place of the tabs' texts
// and current tab; the rows show every change of the current tab, and are
// measured anew for changed texts when the current tab changes or they show.
class TabRows : public QWidget
{
    Q_OBJECT

public:
    // Makes the tab control too, beside the rows in parent.
    TabRows(int rowLength, QWidget *parent);

    // The tab control whose tabs the rows show, to fill and lay out.
    QTabWidget *tabs() const { return m_tabs; }
    // Whether tabs is a tab control made by rows (its own bar hidden).
    static bool showsTabsOf(const QTabWidget *tabs);
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString tabText(int index) const;
    QRect tabRect(int index) const;
    // The tab at pos, or -1.
    int tabAt(const QPoint &pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int rowCount() const;
    int rowHeight(int row) const;
    QSize tabSizeHint(int index) const;
    QList<QRect> layOut() const;
    void initStyleOption(QStyleOptionTab *option, int index) const;
    // Next enabled tab from the current one by step, wrapping or not.
    int stepFrom(int index, int step, bool wrap) const;
    // The tab of the row above (-1) or below (+1) under the current one.
    int rowStep(int step) const;
    void shown(int current);
    void tellScreenReaders(int current);
    // Picks up new texts from the tab control: new measures, new names.
    void followTexts();
    void watchWindow();

    QTabWidget *m_tabs;
    int m_rowLength;
    QStringList m_texts;
    int m_hover = -1;
    QPointer<QWidget> m_window; // whose Ctrl+Tab the rows take
};
