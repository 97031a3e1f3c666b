# The board as the end-to-end runs read it from the screen: ship fills and shot marks by cell.
# Sourced after desktop_session.sh, whose layout and screen readers it uses.

# Cell names as the game shows them: the column's letter and 8 minus the row.
cell_name() {
    echo "${columns[$1]}$((8 - $2))"
}

# Sets marks to the number of cells of the left grid that show a shot mark, at the mark's point or
# one screen pixel around it: scaled, a red stroke over a ship's fill blends with it at its edges.
count_left_marks() {
    local first offsets=() x y dy i cell_marks
    first=$(($(shown $((left_centre_x[0] - mark_offset))) - 1))
    for x in "${left_centre_x[@]}"; do
        x=$(($(shown $((x - mark_offset))) - first))
        offsets+=($((x - 1)) "$x" $((x + 1)))
    done
    marks=0
    for y in "${centre_y[@]}"; do
        cell_marks=(0 0 0 0 0 0 0 0)
        for dy in -1 0 1; do
            read_screen_row $((client_x + first)) $((client_y + $(shown $((y - mark_offset))) + dy)) \
                $((offsets[23] + 1)) "${offsets[@]}"
            for i in "${!row[@]}"; do
                if colour_is "${row[i]}" "$white" || colour_is "${row[i]}" "$red"; then
                    cell_marks[i / 3]=1
                fi
            done
        done
        for i in "${cell_marks[@]}"; do
            marks=$((marks + i))
        done
    done
}

computer_has_fired() {
    count_left_marks
    [ "$marks" -eq "$1" ]
}

# Whether the cells ("column,row") of the left grid show COLOUR at the point OFFSET pixels left of
# their centres: fill_offset, outside every shot mark, or the centre, inside the keyboard's focus mark.
cells_filled() {
    local offset=$1 colour=$2 cell
    shift 2
    for cell in "$@"; do
        pixel_is $((left_centre_x[${cell%,*}] - offset)) "${centre_y[${cell#*,}]}" "$colour" ||
            return 1
    done
}

# Sets mark to the colour of the mark on a cell of the right grid, white or red. The tenth hit
# shows the result window, which may lie over the cell: then the mark is a hit.
right_cell_marked_or_won() {
    right_cell_marked "$@" && return 0
    result_window_shown && mark=$red
}

right_cell_marked() {
    local x=$((right_centre_x[$1] - mark_offset)) y=$((centre_y[$2] - mark_offset))
    for mark in "$white" "$red"; do
        pixel_is "$x" "$y" "$mark" && return 0
    done
    return 1
}

# Fires at every cell of the right grid in turn, row by row, until the player has won: FIRE COLUMN
# ROW fires, the shot's mark is awaited and counted, LOOK COLUMN ROW may look at it more closely, and
# unless the shot won, the computer's reply is awaited on the left grid. Sets shots, hits, hit_cells
# ("column,row" each) and, for the winning shot, column and row_index.
fire_until_won() {
    local fire=$1 look=$2 name
    shots=0 hits=0 hit_cells=()
    for row_index in "${!centre_y[@]}"; do
        for column in "${!right_centre_x[@]}"; do
            name=$(cell_name "$column" "$row_index")
            "$fire" "$column" "$row_index"
            shots=$((shots + 1))
            wait_for "a mark on $name after shot $shots" right_cell_marked_or_won "$column" "$row_index"
            if [ "$mark" = "$red" ]; then
                hits=$((hits + 1))
                hit_cells+=("$column,$row_index")
                echo "shot $shots at $name: hit $hits"
            else
                echo "shot $shots at $name: miss"
            fi
            "$look" "$column" "$row_index"
            [ "$hits" -lt 10 ] || return 0
            wait_for "the computer's shot number $shots on the left grid" computer_has_fired "$shots"
        done
    done
    fail "64 shots hit $hits cells, not the computer's 10"
}
