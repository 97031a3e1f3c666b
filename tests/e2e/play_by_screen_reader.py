#!/usr/bin/python3
"""Plays a whole game of the running program through the accessibility bus alone, as a screen
reader's user does: every press is an accessible action on a button or a cell, nothing is clicked or
typed. Each shot's result is read from the scoreboard labels and from the cells, and the result
window must be announced as an alert. Started by play_by_screen_reader.sh, which runs the program.

Debian's pyatspi loads in /usr/bin/python3 only."""

import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 30
COLUMNS = "ABCDEFGH"
# Ships of 2, 2, 3 and 3 cells; the last cell is entered twice, which the game takes, so the fleet
# covers nine cells: the computer can never reach ten hits and only the player can win.
FLEET = [["A8", "B8"], ["A6", "B6"], ["A4", "B4", "C4"], ["A2", "B2", "B2"]]

announced = []


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    """Polls CONDITION every 20 ms, letting the bus's events in, until it gives a true value."""
    deadline = time.monotonic() + TIMEOUT_S
    while True:
        pump_events()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"waited {TIMEOUT_S} s in vain for {what}")
        time.sleep(0.02)


def find_application():
    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((app for app in desktop if app is not None and app.name == "tidewar"), None)

    return wait_for("the game on the accessibility bus", application)


def descendants(root, role):
    return pyatspi.findAllDescendants(root, lambda node: node.getRoleName() == role)


def press(node):
    """Does the node's press action, the one a screen reader's command runs."""
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        fail(f"{node.getRoleName()} {node.name!r} has no press action, only {names}")
    action.doAction(names.index("press"))


def press_button(button):
    """Presses a button and waits for its click: Qt shows it held down for a moment first."""
    press(button)
    wait_for(f"{button.name} to be clicked", lambda: not button.getState().contains(pyatspi.STATE_PRESSED))


def on_showing(event):
    if event.detail1 == 1 and event.source.getRoleName() == "alert":
        announced.append(event.source.name)


def shows(cell):
    """What a cell says the picture shows there, "part of a ship of two, hit": its text after its name."""
    text = cell.queryText()
    return text.getText(0, text.characterCount).removeprefix(cell.name + " ")


class Game:
    def __init__(self, app):
        self.window = app[0]
        if self.window.getRoleName() != "frame":
            fail(f"the main window is a {self.window.getRoleName()}, not a frame")
        self.buttons = {node.name: node for node in descendants(self.window, "push button")}
        self.labels = {node.description: node for node in descendants(self.window, "label")}
        tables = {node.name: node for node in descendants(self.window, "table")}
        self.left = tables["Your fleet"]
        self.right = tables["Computer's fleet"]
        for table in (self.left, self.right):
            grid = table.queryTable()
            if (grid.nRows, grid.nColumns) != (8, 8):
                fail(f"{table.name} has {grid.nRows} x {grid.nColumns} cells")

    def label(self, description):
        return self.labels[description].name

    def cell(self, table, name):
        column, row = COLUMNS.index(name[0]), 8 - int(name[1])
        cell = table.queryTable().getAccessibleAt(row, column)
        if cell.name != name:
            fail(f"the cell at row {row}, column {column} of {table.name} is named {cell.name!r}")
        return cell

    def cells_reading(self, table, words):
        return [cell.name for cell in table if cell.getRoleName() == "table cell" and words in shows(cell)]


def place_fleet(game):
    press_button(game.buttons["FLEET"])
    for ship in FLEET:
        for name in ship:
            press(game.cell(game.left, name))
        words = "part of a ship of two" if len(ship) == 2 else "part of a ship of three"
        wait_for(f"the ship {ship} to read {words!r}",
                 lambda: all(words in shows(game.cell(game.left, name)) for name in ship))
        print(f"ok: the ship on {', '.join(ship)} reads {words!r}")


def shot_read(game, whose, part):
    """A part of a side's last shot as the scoreboard names it, "your last shot: E4, hit": the cell
    from the cell's label and the result from the result's label, each named afresh when it changes."""
    cell_label, result_label = {"your": ("Your last shot", "Your last shot's result"),
                                "computer's": ("The computer's last shot",
                                               "The computer's last shot's result")}[whose]
    label = cell_label if part == 0 else result_label
    shown = game.label(label)
    prefix = f"{whose} last shot: "
    pieces = shown[len(prefix):].split(", ") if shown.startswith(prefix) else []
    if len(pieces) != 2:
        fail(f"the scoreboard names {shown!r}")
    return pieces[part]


def check_player_shot(game, name, shots):
    wait_for(f"shot {shots} to count",
             lambda: game.label("Cells you have fired at") == f"your shots fired: {shots}")
    if shot_read(game, "your", 0) != name:
        fail(f"after the shot at {name} the scoreboard names {shot_read(game, 'your', 0)}")
    result = shot_read(game, "your", 1)
    cell = shows(game.cell(game.right, name))
    hit = result == "hit"
    if result not in ("hit", "splash") or cell.endswith("hit") != hit or cell.endswith("missed") == hit:
        fail(f"the shot at {name}: the scoreboard says {result!r}, the cell reads {cell!r}")
    return hit


def check_computer_shot(game, shots):
    wait_for(f"the computer's shot {shots}",
             lambda: game.label("Cells the computer has fired at") == f"computer's shots fired: {shots}")
    name = shot_read(game, "computer's", 0)
    result = shot_read(game, "computer's", 1)
    cell = shows(game.cell(game.left, name))
    if result not in ("hit", "splash") or cell.endswith("hit") != (result == "hit"):
        fail(f"the computer's shot at {name}: the scoreboard says {result!r}, the cell reads {cell!r}")
    marked = len(game.cells_reading(game.left, "hit")) + len(game.cells_reading(game.left, "missed"))
    if marked != shots:
        fail(f"after {shots} computer shots {marked} cells of the left grid read as fired at")


def play(game):
    press_button(game.buttons["FIGHT"])
    shots = hits = 0
    for row in "87654321":
        for column in COLUMNS:
            name = column + row
            if shows(game.cell(game.right, name)) != "not fired at":
                fail(f"{name} reads {shows(game.cell(game.right, name))!r} before any shot at it")
            press(game.cell(game.right, name))
            shots += 1
            hit = check_player_shot(game, name, shots)
            hits += hit
            print(f"shot {shots} at {name}: {'hit ' + str(hits) if hit else 'miss'}")
            if hits == 10:
                return shots
            check_computer_shot(game, shots)
    fail(f"64 shots hit {hits} cells, not the computer's 10")


def main():
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    # As a screen reader does: the client library then keeps the names and descriptions it has read
    # up to date with the changes the program tells.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name",
                                           "object:property-change:accessible-description")
    game = Game(find_application())
    print("ok: the main window is a frame, the board two tables of 8 x 8 cells")
    place_fleet(game)
    shots = play(game)
    wait_for("the result window to be announced", lambda: announced)
    if announced != ["YOU WIN !!"]:
        fail(f"the alerts announced: {announced}")
    print(f"ok: the alert {announced[0]!r} was announced")
    revealed = game.cells_reading(game.right, "part of a ship")
    if len(revealed) != 10 or any(not shows(game.cell(game.right, n)).endswith("hit") for n in revealed):
        fail(f"after the win the computer's ships read on {revealed}")
    print(f"ok: the computer's ten ship cells read as revealed and hit: {', '.join(revealed)}")
    press(game.buttons["EXIT"])
    print(f"PASS: a whole game won in {shots} shots by accessible actions alone")


if __name__ == "__main__":
    main()
