#pragma once

#include "board/PaintedBoard.h"

#include <QAccessibleWidget>
#include <QObject>

#include <array>
#include <functional>
#include <vector>

class TBoardCursor;
class TGridAccessible;
class TImage;
class TNewsAccessible;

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
class TBoardAccessible : public QAccessibleWidget, private TPaintedBoardListener {
public:
    // A press at a picture pixel, as a mouse-down there would be.
    using TPress = std::function<void(QPoint position)>;

    TBoardAccessible(TImage& picture, TPaintedBoard& painted, const TBoardCursor& cursor, TPress press);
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

    const TPaintedBoard& Painted() const { return painted; }
    void Press(QPoint position) const { press(position); }
    // Whether a cell is the keyboard's cursor while the board has the focus.
    bool IsCursorFocus(TGridSide side, int column, int row) const;
    // Where a rectangle of picture pixels lies on the screen, at the factor the game is shown at.
    QRect OnScreen(const QRect& design) const;

private:
    void CellChanged(TGridSide side, int column, int row) override;
    void TellChangedCells();
    const std::array<TGridAccessible*, 2>& Grids() const;
    QAccessibleInterface* CursorCell() const;

    TImage& picture;
    TPaintedBoard& painted;
    const TBoardCursor& cursor;
    const TPress press;
    mutable TRegisteredParts registered;
    mutable std::array<TGridAccessible*, 2> grids{};
    bool tellingPending = false;
    std::array<TNewsAccessible*, 3> newsParts{};
    std::size_t lastNews = 0;
    // Receives the deferred telling; a telling still queued goes with it.
    QObject tellingContext;
};

// What a cell shows in a few plain words: "empty", "part of a ship of three, hit", "not fired at".
QString PaintedCellText(TGridSide side, const TPaintedCell& cell);

// Has a listening screen reader say news on the board of a picture, where a screen reader has made it.
void AnnounceOnBoard(TImage& picture, const QString& news);
