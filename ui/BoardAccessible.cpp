#include "ui/BoardAccessible.h"

#include "board/Geometry.h"
#include "board/PicturePoint.h"
#include "ui/BoardCursor.h"
#include "vcl/Image.h"
#include "vcl/Scale.h"

#include <QMetaObject>

namespace {

// The strip beside a grid where the board shows its column letters and row numbers.
constexpr int HeaderBand = 14;
constexpr int Cells = GridCells * GridCells;

QRect DesignCellRect(TGridSide side, int column, int row) {
    const TCellPoint origin = GridOrigin(side);
    const TCellRect cell = CellRect(origin.X, origin.Y, column, row);
    return QRect(QPoint(cell.X1, cell.Y1), QPoint(cell.X2 - 1, cell.Y2 - 1));
}

// A part of the board that is no widget of its own: a grid, a cell or a header.
class TBoardPart : public QAccessibleInterface {
public:
    TBoardPart(const TBoardAccessible& board, const QRect& design)
        : board(board)
        , design(design) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return board.OnScreen(design); }
    QAccessible::State state() const override {
        QAccessible::State shown;
        shown.invisible = board.state().invisible;
        return shown;
    }

protected:
    const TBoardAccessible& board;
    const QRect design;
};

class THeaderAccessible : public TBoardPart {
public:
    THeaderAccessible(const TBoardAccessible& board, QAccessibleInterface& grid, const QRect& design,
                      QAccessible::Role role, const QString& name)
        : TBoardPart(board, design)
        , grid(grid)
        , headerRole(role)
        , name(name) {}

    QAccessibleInterface* parent() const override { return &grid; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name : QString(); }
    QAccessible::Role role() const override { return headerRole; }

private:
    QAccessibleInterface& grid;
    const QAccessible::Role headerRole;
    const QString name;
};

} // namespace

// What the last press or the computer's shot did, as a notification that a screen reader speaks as
// it shows: Qt 6.4 tells a change of a name or description with no text that a screen reader could
// speak.
class TNewsAccessible : public TBoardPart {
public:
    explicit TNewsAccessible(const TBoardAccessible& board)
        : TBoardPart(board, QRect()) {}

    QAccessibleInterface* parent() const override { return const_cast<TBoardAccessible*>(&board); }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? News : QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }

    QString News;
};

// One cell: its location as its name, a press, and as its text both the location and what the
// picture shows there, "A8 empty". A screen reader reads a cell's text in place of its name, on the
// cursor, in a row read whole and in a review of the screen alike, so a line of the board still
// tells where each cell lies. It has no description: a screen reader says that after the text, and
// the player would hear "empty" twice.
class TCellAccessible : public TBoardPart,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface,
                        public QAccessibleTextInterface {
public:
    TCellAccessible(const TBoardAccessible& board, TGridAccessible& grid, TGridSide side, int column, int row)
        : TBoardPart(board, DesignCellRect(side, column, row))
        , grid(grid)
        , side(side)
        , column(column)
        , row(row)
        , told(Painted()) {}

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QLatin1String(NameOfCell(column, row).data()) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    // The keyboard's cursor is the focus while the board has it.
    QAccessible::State state() const override {
        QAccessible::State shown = TBoardPart::state();
        shown.focusable = true;
        shown.focused = board.IsCursorFocus(side, column, row);
        return shown;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column; }
    int rowIndex() const override { return row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction()}; }
    // Exactly what a mouse-down at the cell's centre does: the same handler, at the same pixel.
    void doAction(const QString& actionName) override {
        if (actionName != pressAction())
            return;
        const TCellPoint origin = GridOrigin(side);
        const QPoint centre = PicturePoint(CellCentre(origin.X, origin.Y, column, row));
        board.Press(centre);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Read-only text without a caret or selection; every character lies in the whole cell, so that a
    // click on any word of it lands in the cell.
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Shown().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // Sends the change of its text if the cell shows other than when it was last told: screen
    // readers keep what they read of a text until told it changed.
    void TellIfChanged() {
        if (Painted() == told)
            return;
        const QString before = Shown(told);
        told = Painted();
        QAccessibleTextUpdateEvent rewritten(this, 0, before, Shown(told));
        QAccessible::updateAccessibility(&rewritten);
    }

private:
    const TPaintedCell& Painted() const { return board.Painted().Cell(side, column, row); }
    QString Shown() const { return Shown(Painted()); }
    QString Shown(const TPaintedCell& cell) const {
        return text(QAccessible::Name) + ' ' + PaintedCellText(side, cell);
    }

    TGridAccessible& grid;
    const TGridSide side;
    const int column;
    const int row;
    TPaintedCell told;
};

// One grid as a table of 8 x 8 cells, with the board's letters and numbers as its headers. Its
// children are the cells row by row, then the column headers, then the row headers.
class TGridAccessible : public TBoardPart, public QAccessibleTableInterface {
public:
    TGridAccessible(TBoardAccessible& board, TGridSide side)
        : TBoardPart(board, QRect(PicturePoint(GridOrigin(side)) - QPoint(HeaderBand, HeaderBand),
                                  QSize(GridExtent + HeaderBand, GridExtent + HeaderBand)))
        , side(side) {
        const QPoint origin = PicturePoint(GridOrigin(side));
        for (int i = 0; i < GridCells; ++i) {
            columnHeaders[i] = registered.Add(new THeaderAccessible(
                board, *this, QRect(origin.x() + i * CellSize, origin.y() - HeaderBand, CellSize, HeaderBand),
                QAccessible::ColumnHeader, QString(QLatin1Char(ColumnLetter(i)))));
            rowHeaders[i] = registered.Add(new THeaderAccessible(
                board, *this, QRect(origin.x() - HeaderBand, origin.y() + i * CellSize, HeaderBand, CellSize),
                QAccessible::RowHeader, QString(QLatin1Char(RowDigit(i)))));
        }
        for (int index = 0; index < Cells; ++index)
            cells[index] =
                registered.Add(new TCellAccessible(board, *this, side, index % GridCells, index / GridCells));
    }

    QAccessibleInterface* parent() const override { return const_cast<TBoardAccessible*>(&board); }
    int childCount() const override { return Cells + 2 * GridCells; }
    QAccessibleInterface* child(int index) const override {
        const std::array<QAccessibleInterface*, Cells + 2 * GridCells> parts = Parts();
        return index >= 0 && index < int(parts.size()) ? parts[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::array<QAccessibleInterface*, Cells + 2 * GridCells> parts = Parts();
        for (std::size_t index = 0; index < parts.size(); ++index)
            if (parts[index] == child)
                return int(index);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* part : Parts())
            if (part->rect().contains(x, y))
                return part;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return side == gsPlayer ? QStringLiteral("Your fleet") : QStringLiteral("Computer's fleet");
        if (t == QAccessible::Description)
            return side == gsPlayer ? QStringLiteral("Where you place your ships and the computer fires")
                                    : QStringLiteral("Where you fire; its ships show when the game ends");
        return QString();
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return InGrid(column, row) ? Cell(column, row) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        return columnHeaders[column]->text(QAccessible::Name);
    }
    QString rowDescription(int row) const override { return rowHeaders[row]->text(QAccessible::Name); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return GridCells; }
    int rowCount() const override { return GridCells; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    TCellAccessible* Cell(int column, int row) const { return cells[std::size_t(row * GridCells + column)]; }
    QAccessibleInterface* ColumnHeader(int column) const { return columnHeaders[std::size_t(column)]; }
    QAccessibleInterface* RowHeader(int row) const { return rowHeaders[std::size_t(row)]; }

    void TellChangedCells() {
        for (TCellAccessible* cell : cells)
            cell->TellIfChanged();
    }

private:
    std::array<QAccessibleInterface*, Cells + 2 * GridCells> Parts() const {
        std::array<QAccessibleInterface*, Cells + 2 * GridCells> parts{};
        std::copy(cells.begin(), cells.end(), parts.begin());
        std::copy(columnHeaders.begin(), columnHeaders.end(), parts.begin() + Cells);
        std::copy(rowHeaders.begin(), rowHeaders.end(), parts.begin() + Cells + GridCells);
        return parts;
    }

    const TGridSide side;
    TRegisteredParts registered;
    std::array<TCellAccessible*, Cells> cells{};
    std::array<QAccessibleInterface*, GridCells> columnHeaders{};
    std::array<QAccessibleInterface*, GridCells> rowHeaders{};
};

QAccessibleInterface* TCellAccessible::parent() const {
    return &grid;
}

QList<QAccessibleInterface*> TCellAccessible::columnHeaderCells() const {
    return {grid.ColumnHeader(column)};
}

QList<QAccessibleInterface*> TCellAccessible::rowHeaderCells() const {
    return {grid.RowHeader(row)};
}

TBoardAccessible::TBoardAccessible(TImage& picture, TPaintedBoard& painted, const TBoardCursor& cursor,
                                   TPress press)
    : QAccessibleWidget(&picture, QAccessible::Grouping)
    , picture(picture)
    , painted(painted)
    , cursor(cursor)
    , press(std::move(press)) {}

TRegisteredParts::~TRegisteredParts() {
    for (QAccessible::Id id : ids)
        QAccessible::deleteAccessibleInterface(id);
}

TBoardAccessible::~TBoardAccessible() {
    if (grids[gsPlayer])
        painted.SetListener(nullptr);
}

const std::array<TGridAccessible*, 2>& TBoardAccessible::Grids() const {
    if (!grids[gsPlayer]) {
        auto& board = const_cast<TBoardAccessible&>(*this);
        for (TGridSide side : {gsPlayer, gsComputer})
            grids[side] = registered.Add(new TGridAccessible(board, side));
        painted.SetListener(&board);
    }
    return grids;
}

// Named here rather than on the widget: naming a widget asks Qt for its interface at once.
QString TBoardAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return QStringLiteral("Game board");
    if (t == QAccessible::Description)
        return QStringLiteral("Your grid on the left, where you place your fleet and the computer fires; the "
                              "computer's grid on the right, where you fire");
    return QAccessibleWidget::text(t);
}

int TBoardAccessible::childCount() const {
    return int(grids.size());
}

QAccessibleInterface* TBoardAccessible::child(int index) const {
    return index >= 0 && index < childCount() ? Grids()[std::size_t(index)] : nullptr;
}

int TBoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t index = 0; index < grids.size(); ++index)
        if (Grids()[index] == child)
            return int(index);
    return -1;
}

QAccessibleInterface* TBoardAccessible::focusChild() const {
    return picture.hasFocus() ? CursorCell() : nullptr;
}

bool TBoardAccessible::IsCursorFocus(TGridSide side, int column, int row) const {
    return picture.hasFocus() && cursor.Side() == side && cursor.Column() == column && cursor.Row() == row;
}

QAccessibleInterface* TBoardAccessible::CursorCell() const {
    return Grids()[cursor.Side()]->Cell(cursor.Column(), cursor.Row());
}

void TBoardAccessible::Announce(const QString& news) {
    if (news.isEmpty() || !QAccessible::isActive())
        return;
    // Orca reads a notification's text when it comes to the event, maybe a second later, and drops an
    // event that a newer one of the same object follows closely. A turn gives at most three pieces of
    // news in a burst (the player's shot, the opponent's, the result), so each shows on a notification
    // of its own, in turn.
    lastNews = (lastNews + 1) % newsParts.size();
    TNewsAccessible*& part = newsParts[lastNews];
    if (!part)
        part = registered.Add(new TNewsAccessible(*this));
    QMetaObject::invokeMethod(
        &tellingContext,
        [part, news] {
            part->News = news;
            QAccessibleEvent shown(part, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        },
        Qt::QueuedConnection);
}

// Once Qt has told of the board taking the focus, so that the cell is the last focus told.
void TBoardAccessible::TellCursorCell() {
    if (!QAccessible::isActive() || !picture.hasFocus())
        return;
    QMetaObject::invokeMethod(
        &tellingContext,
        [this, cell = CursorCell()] {
            if (!picture.hasFocus())
                return;
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

QAccessibleInterface* TBoardAccessible::childAt(int x, int y) const {
    for (TGridAccessible* grid : Grids())
        if (grid->rect().contains(x, y))
            return grid;
    return nullptr;
}

QRect TBoardAccessible::OnScreen(const QRect& design) const {
    const QRect shown = ScaledRect(design, ViewOf(picture));
    return QRect(picture.window()->mapToGlobal(shown.topLeft()), shown.size());
}

// Only with an assistive technology listening; the cells are told once the drawing handler has
// returned, so that a grid drawn empty and its ships drawn again tell only what changed.
void TBoardAccessible::CellChanged(TGridSide, int, int) {
    if (tellingPending || !QAccessible::isActive())
        return;
    tellingPending = true;
    QMetaObject::invokeMethod(
        &tellingContext, [this] { TellChangedCells(); }, Qt::QueuedConnection);
}

void TBoardAccessible::TellChangedCells() {
    tellingPending = false;
    for (TGridAccessible* grid : Grids())
        grid->TellChangedCells();
}

QString PaintedCellText(TGridSide side, const TPaintedCell& cell) {
    QStringList words;
    if (cell.ShipLength == 2)
        words << QStringLiteral("part of a ship of two");
    else if (cell.ShipLength != 0)
        words << QStringLiteral("part of a ship of three");
    else if (side == gsPlayer)
        words << QStringLiteral("empty");
    if (cell.Marks & dmCross)
        words << QStringLiteral("hit");
    else if (cell.Marks & dmRing)
        words << QStringLiteral("missed");
    else if (side == gsComputer)
        words << QStringLiteral("not fired at");
    return words.join(QStringLiteral(", "));
}

void AnnounceOnBoard(TImage& picture, const QString& news) {
    if (auto* board = dynamic_cast<TBoardAccessible*>(QAccessible::queryAccessibleInterface(&picture)))
        board->Announce(news);
}
