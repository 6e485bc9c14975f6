# Sourced by the Windows tests that run the programs under Wine on a seat of
# their own: sets run (wine-run.sh), winprefix, windir and work (a temporary
# folder holding install/Lang, removed at the end with velmor.ini), and
# writes velmor.ini into the prefix's Windows directory.
#   wine_seat BUILD_DIR SOURCE_DIR
#   seat_ini VARIABLES [MORE_LINES...]   (VARIABLES as Windows names it)
#   native PATH                          (PATH as Wine's Z: drive names it)
wine_seat() {
    unset VELMOR_WINDIR # velmor.ini is the Windows directory's, as on a seat
    run="$1/wine-run.sh"
    winprefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$run")
    # Make the prefix before anything is put into its Windows directory.
    "$run" cmd /c exit >/dev/null 2>&1 || true
    windir="$winprefix/drive_c/windows"
    work=$(mktemp -d)
    trap 'rm -rf "$work"; rm -f "$windir/velmor.ini"' EXIT
    mkdir -p "$work/install/Lang"
    cp "$2"/data/lang/VelmorMsg*.txt "$work/install/Lang/"
}
native() { printf 'Z:%s' "${1//\//\\}"; }
seat_ini() {
    local variables=$1
    shift
    printf '%s\r\n' "[Chemins]" "Velmor=$(native "$work/install")" "Variables=$variables" \
        "[Users]" "actuel=Default" "$@" >"$windir/velmor.ini"
}
