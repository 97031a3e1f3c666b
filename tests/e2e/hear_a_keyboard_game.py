#!/usr/bin/python3
"""Plays a whole game of the running program with the keyboard alone, keys sent by xdotool, and
checks what a screen reader is told on the way, as it would speak it: the cursor's cell as the
focus after each move; each press's outcome as a notification (the placed cell and the ship's
progress, the shot's result and the player's score when it changes); the computer's shot and its
score; at the end the result as an alert and as news on the board, and the focus back on the cell
once Escape has closed the result window. The scoreboard's names must say the same. Started by
play_by_screen_reader.sh with "keys", which runs the program under a window manager.

Debian's pyatspi loads in /usr/bin/python3 only."""

import subprocess

import pyatspi

from play_by_screen_reader import COLUMNS, FLEET, Game, fail, find_application, shows, wait_for

# What the program told, in order: ("news", text) for a notification shown, ("alert", text), and
# ("focus", "Computer's fleet A8") for a cell that took the focus.
told = []


def on_showing(event):
    role = event.source.getRoleName()
    if event.detail1 == 1 and role in ("notification", "alert"):
        told.append(("news" if role == "notification" else "alert", event.source.name))


def on_focused(event):
    if event.detail1 == 1 and event.source.getRoleName() == "table cell":
        told.append(("focus", f"{event.source.parent.name} {event.source.name}"))


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "20", *names], check=True)


def keys_then_told(keys, what, expected):
    start = len(told)
    key(*keys)
    wait_for(f"{what}: {expected}", lambda: len(told) - start >= len(expected))
    if told[start:start + len(expected)] != expected:
        fail(f"{what}: told {told[start:]}, not {expected}")
    print(f"ok: {what}: {', '.join(text for _, text in expected)}")


def move_to(grid, here, there):
    """Moves the cursor from cell HERE to THERE, in the same row or at the start of a lower one, by
    Right, or by Down and Home; each key must make its cell the focus."""
    keys = ["Right"] * (COLUMNS.index(there[0]) - COLUMNS.index(here[0])) if here[1] == there[1] else \
        ["Down"] * (int(here[1]) - int(there[1])) + ["Home"]
    column, row = COLUMNS.index(here[0]), int(here[1])
    for name in keys:
        column, row = {"Right": (column + 1, row), "Down": (column, row - 1), "Home": (0, row)}[name]
        keys_then_told([name], f"{name} to {COLUMNS[column]}{row}", [("focus", f"{grid} {COLUMNS[column]}{row}")])


def placing_news(ship, index, cells):
    news = f"{cells[index]}, ship {ship}, cell {index + 1} of {len(cells)}"
    if index == len(cells) - 1:
        news += f", ship {ship} stored"
        if ship == len(FLEET):
            news += ", fleet complete, press FIGHT"
    return news


def place_fleet(game):
    keys_then_told(["space"], "FLEET by Space",
                   [("news", "new game: place your fleet on your grid, ship 1 of 2 cells")])
    keys_then_told(["Tab"] * 4, "Tab past FIGHT, RESTART and EXIT to the board", [("focus", "Your fleet A8")])
    cursor = "A8"
    for ship, cells in enumerate(FLEET, start=1):
        for index, name in enumerate(cells):
            move_to("Your fleet", cursor, name)
            cursor = name
            keys_then_told(["space"], f"Space on {name}", [("news", placing_news(ship, index, cells))])
        words = "part of a ship of two" if len(cells) == 2 else "part of a ship of three"
        if not all(words in shows(game.cell(game.left, name)) for name in cells):
            fail(f"the ship {cells} does not read {words!r}")


def the_computers_shot(game, shots):
    """The computer's shot as the scoreboard names it, once it is counted."""
    wait_for(f"the computer's shot {shots} to count",
             lambda: game.label("Cells the computer has fired at") == f"computer's shots fired: {shots}")
    named = game.label("The computer's last shot")
    named_too = game.label("The computer's last shot's result")
    if named_too != named:
        fail(f"the computer's last shot's cell and result are named {named!r} and {named_too!r}")
    name, result = named.removeprefix("computer's last shot: ").split(", ")
    return name, result


def fire(game):
    keys_then_told(["shift+Tab"] * 3 + ["space"], "Shift+Tab to FIGHT and Space",
                   [("news", "battle: fire at the computer's grid")])
    keys_then_told(["Tab"] * 3, "Tab to the board", [("focus", "Computer's fleet A8")])
    shots = hits = computer_hits = 0
    cursor = "A8"
    for row in "87654321":
        for column in COLUMNS:
            name = column + row
            move_to("Computer's fleet", cursor, name)
            cursor = name
            start = len(told)
            key("space")
            shots += 1
            wait_for(f"the news of shot {shots}", lambda: len(told) > start)
            hit = shows(game.cell(game.right, name)).endswith("hit")
            hits += hit
            expected = ("news", f"{name}, Hit!!!, your score: {hits} of 10" if hit else f"{name}, Splash!!!")
            if game.label("Your score") != f"your score: {hits} of 10":
                fail(f"after shot {shots} the score is named {game.label('Your score')!r}")
            if hits == 10:
                # The result window's alert shows with the press, before the news of either.
                won = [expected, ("news", "YOU WIN !!"), ("alert", "YOU WIN !!")]
                wait_for("the win to be told", lambda: len(told) >= start + len(won))
                if sorted(told[start:start + len(won)]) != sorted(won):
                    fail(f"the win: told {told[start:]}, not {won}")
                print(f"ok: shot {shots}: told {expected[1]!r}, then 'YOU WIN !!' as an alert and as news")
                return name
            if told[start] != expected:
                fail(f"shot {shots} at {name}: told {told[start:]}, not {expected}")
            print(f"ok: shot {shots}: told {expected[1]!r}")
            wait_for(f"the computer's reply to shot {shots}", lambda: len(told) > start + 1)
            reply = told[start + 1]
            target, result = the_computers_shot(game, shots)
            computer_hits += result == "hit"
            expected = f"computer fires at {target}: {result}"
            if result == "hit":
                expected += f", computer's score: {computer_hits} of 10"
            if reply != ("news", expected):
                fail(f"the computer's reply to shot {shots}: told {reply}, not {expected!r}")
            print(f"ok: the reply: told {reply[1]!r}")
    fail(f"64 shots hit {hits} cells, not the computer's 10")


def main():
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_focused, "object:state-changed:focused")
    # As a screen reader does: the client library then keeps the names it has read up to date.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name",
                                           "object:property-change:accessible-description")
    game = Game(find_application())
    wait_for("the window manager to make the game's window active",
             lambda: game.window.getState().contains(pyatspi.STATE_ACTIVE))
    place_fleet(game)
    last = fire(game)
    keys_then_told(["Escape"], "Escape on the result window", [("focus", f"Computer's fleet {last}")])
    key("shift+Tab", "space")
    print(f"PASS: a whole game won by keys alone, the last shot at {last}, and EXIT by keys")


if __name__ == "__main__":
    main()
