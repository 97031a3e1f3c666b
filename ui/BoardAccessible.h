#pragma once

#include "board/DrawnBoard.h"

#include <QAccessibleWidget>
#include <QObject>

#include <array>
#include <vector>

class TForm1;
class TNewsAccessible;
class TGridAccessible;

// Interfaces registered with Qt's cache, which names them by id in events; they go when their
// owner does. Deleting by id does nothing where the cache has deleted one already.
class TRegisteredParts {
public:
    TRegisteredParts() = default;
    ~TRegisteredParts();
    TRegisteredParts(const TRegisteredParts&) = delete;
    TRegisteredParts& operator=(const TRegisteredParts&) = delete;

    template <typename TPart> TPart* Add(TPart* part) {
        ids.push_back(QAccessible::registerAccessibleInterface(part));
        return part;
    }

private:
    std::vector<QAccessible::Id> ids;
};

// The main picture as assistive technology sees it: the two grids as tables of cells, each cell
// reading what the picture shows there and pressed as a mouse-down at its centre. Qt makes this
// interface whenever the picture is shown, screen reader or not, so the grids and their cells are
// made only when something asks for the board's children; from then on it tells a listening screen
// reader of every cell that the painter changes, once the handler that drew it has returned.
class TBoardAccessible : public QAccessibleWidget, private TDrawnBoardListener {
public:
    explicit TBoardAccessible(TForm1& form);
    ~TBoardAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Tells a listening screen reader that the keyboard's cursor is the focus, where the board has it.
    void TellCursorCell();
    // Has a listening screen reader say what a press or the computer's shot did, once the handler
    // that made it has returned.
    void Announce(const QString& news);

    TForm1& Form() const { return form; }
    // Where a rectangle of picture pixels lies on the screen, at the factor the game is shown at.
    QRect OnScreen(const QRect& design) const;

private:
    void CellChanged(TGridSide side, int column, int row) override;
    void TellChangedCells();
    void ComputerTick();
    const std::array<TGridAccessible*, 2>& Grids() const;
    QAccessibleInterface* CursorCell() const;

    TForm1& form;
    mutable TRegisteredParts registered;
    mutable std::array<TGridAccessible*, 2> grids{};
    bool tellingPending = false;
    std::array<TNewsAccessible*, 2> newsParts{};
    std::size_t lastNews = 0;
    TCellMap toldComputerShots;
    // Receives the deferred telling; a telling still queued goes with it.
    QObject tellingContext;
};

// What a cell shows in a few plain words: "empty", "part of a ship of three, hit", "not fired at".
QString DrawnCellText(TGridSide side, const TDrawnCell& cell);
