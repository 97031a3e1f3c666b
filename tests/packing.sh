# What the package tests share; they source this file.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Packs the build that a CPack configuration describes into a folder and prints the .deb's path.
pack_deb() { # config folder
    cpack --config "$1" -G DEB -B "$2" >"$2.log" 2>&1 || {
        cat "$2.log" >&2
        fail "cpack could not make the package"
    }
    local deb
    deb=$(find "$2" -maxdepth 1 -name '*.deb')
    [ -n "$deb" ] || fail "cpack made no .deb"
    echo "$deb"
}
