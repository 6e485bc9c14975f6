# Shared by the installer checks (sourced): a fresh Wine prefix for an
# installation, and the check that both installed programs work.
#   installed_prefix PREFIX: makes PREFIX afresh and exports the Wine
#   settings; sets wine and wineserver.
#   installed_programs DIR VARS WHEN: runs DIR's velmor-vars.exe (every
#   domain) and the Steel dialog's OK into VARS and compares the bytes with
#   the Linux fixtures under $source; calls fail on a difference.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

installed_prefix() {
    export WINEPREFIX="$1"
    export WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset WINEPATH QT_PLUGIN_PATH VELMOR_WINDIR
    rm -rf "$WINEPREFIX"
    DISPLAY= "$wine" wineboot --init >/dev/null 2>&1 || true
    "$wineserver" -w
}

installed_programs() {
    local dir=$1 vars=$2 when=$3 d="$source/tests/data/golden" file
    "$wine" "$dir/velmor-vars.exe" write all || fail "$when: velmor-vars.exe write all"
    for file in VAR_GENE.LSP VAR_ARM.LSP Var_prefa.lsp VAR_RIPA.LSP VAR_TREI.LSP VAR_MET.LSP VAR_MAPS.LSP; do
        cmp -s "$vars/$file" "$d/$file" && echo "ok   $when: velmor-vars wrote $file as on Linux" ||
            fail "$when: velmor-vars: $file differs"
    done
    rm -f "$vars/VAR_MET.LSP"
    QT_QPA_PLATFORM=windows VELMOR_CLICK=cmdOK timeout 180 "$wine" "$dir/velmor-variables.exe" VMetal ||
        fail "$when: velmor-variables.exe VMetal did not end well"
    cmp -s "$vars/VAR_MET.LSP" "$d/VAR_MET.LSP" &&
        echo "ok   $when: OK in the Steel dialog wrote VAR_MET.LSP" ||
        fail "$when: the Steel dialog's OK: VAR_MET.LSP differs"
}
